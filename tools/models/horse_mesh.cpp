#include "tools/models/horse_mesh.h"

#include <cmath>

#include "tools/models/horse_atlas.h"
#include "tools/models/horse_rig.h"
#include "tools/models/mesh_builder.h"

namespace tools::horse {
namespace {

using horse_atlas::Region;

constexpr float kPi = 3.14159265358979f;

struct PathPoint {
  glm::vec3 centre;
  float radiusSide;
  float radiusUp;
  SkinWeights skin;
  float taper = 0.0f;
};

// Pulls each edge in by kInset, 2 / 512 or about 0.0039, so kHoof's u range 0.75 to 0.875 becomes
// about 0.7539 to 0.8711.
UvRect rectOf(const Region& r) {
  const float e = horse_atlas::kInset;
  return {r.u0 + e, r.v0 + e, r.u1 - e, r.v1 - e};
}

// Rings along the points, framed by the path's direction (or by `fixedDirection` when it is
// not zero) with `side` kept as the side, and v spread by arc length so the coat is not
// stretched along the part.
std::vector<TubeRing> ringsAlong(const std::vector<PathPoint>& path, const glm::vec3& side,
                                 const glm::vec3& fixedDirection = glm::vec3(0.0f)) {
  std::vector<float> length(path.size(), 0.0f);
  for (std::size_t i = 1; i < path.size(); ++i) {
    length[i] = length[i - 1] + glm::distance(path[i].centre, path[i - 1].centre);
  }
  std::vector<TubeRing> rings;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const glm::vec3 before = path[i == 0 ? 0 : i - 1].centre;
    const glm::vec3 after = path[i + 1 < path.size() ? i + 1 : i].centre;
    TubeRing ring;
    ring.centre = path[i].centre;
    const bool fixed = fixedDirection != glm::vec3(0.0f);
    frameAlong(fixed ? fixedDirection : after - before, side, ring.side, ring.up);
    ring.radiusSide = path[i].radiusSide;
    ring.radiusUp = path[i].radiusUp;
    ring.taper = path[i].taper;
    ring.v = length.back() > 0.0f ? length[i] / length.back() : 0.0f;
    ring.skin = path[i].skin;
    rings.push_back(ring);
  }
  return rings;
}

// How finely a part is lofted: segments round it at each detail, and which of its rings the
// far mesh keeps besides its first and last (those that hold the outline and, at each joint, the
// middle of the weight crossover and the rings either side, so the joint still bends there).
struct Fineness {
  int nearSegments, farSegments;
  std::vector<std::size_t> farRings;
};

// The builder and the detail every part is lofted at.
struct Body {
  MeshBuilder& builder;
  Detail detail;
};

std::vector<TubeRing> farSelection(const std::vector<TubeRing>& rings,
                                   const std::vector<std::size_t>& kept) {
  std::vector<TubeRing> out = {rings.front()};
  for (std::size_t i : kept) out.push_back(rings.at(i));
  out.push_back(rings.back());
  return out;
}

// Returns the part's rings at full detail, for placing details on it. The far mesh takes its
// rings from the full set, so their frames and coat coordinates are the near mesh's own and its
// vertices lie on the near surface.
std::vector<TubeRing> addPart(Body& b, const std::vector<PathPoint>& path, const Region& region,
                              const Fineness& fineness, float exponent = 2.0f,
                              const glm::vec3& side = {1.0f, 0.0f, 0.0f},
                              const glm::vec3& fixedDirection = glm::vec3(0.0f)) {
  const bool far = b.detail == Detail::Far;
  TubeStyle style;
  style.segments = far ? fineness.farSegments : fineness.nearSegments;
  style.exponent = exponent;
  style.uv = rectOf(region);
  const std::vector<TubeRing> rings = ringsAlong(path, side, fixedDirection);
  const std::uint32_t first =
      b.builder.addTube(far ? farSelection(rings, fineness.farRings) : rings, style);
  b.builder.smoothNormals(first);
  return rings;
}

// The point of a tube's surface at (s around, t along), for placing details on a part.
glm::vec3 surfacePoint(const std::vector<TubeRing>& rings, float s, float t) {
  std::size_t i = 0;
  while (i + 2 < rings.size() && rings[i + 1].v < t) ++i;
  const TubeRing &a = rings[i], &b = rings[i + 1];
  const float f = glm::clamp((t - a.v) / std::max(b.v - a.v, 1e-5f), 0.0f, 1.0f);
  const float angle = -0.5f * kPi + 2.0f * kPi * s;
  const float x = std::cos(angle), y = std::sin(angle);
  auto at = [&](const TubeRing& r) {
    return r.centre + r.side * (x * r.radiusSide * (1.0f + r.taper * y)) + r.up * (y * r.radiusUp);
  };
  return glm::mix(at(a), at(b), f);
}

// Weights sum to 1 by construction: t = 0.85 gives 0.15 to a and 0.85 to bJoint. Keep t within
// 0..1, as a value outside makes one weight negative.
SkinWeights along(int a, int bJoint, float t) {
  return SkinWeights::mix({{a, 1.0f - t}, {bJoint, t}});
}

// The spine joints share the barrel by distance along it.
SkinWeights spineAt(float z) {
  // The pieces agree where they meet: pure Spine0 at -0.5, pure Spine1 at 0, pure Spine2 at 0.45.
  // In between, z = -0.25 is half Spine0 and half Spine1.
  if (z <= -0.5f) return SkinWeights::single(Spine0);
  if (z <= 0.0f) return along(Spine0, Spine1, (z + 0.5f) / 0.5f);
  if (z <= 0.45f) return along(Spine1, Spine2, z / 0.45f);
  return SkinWeights::single(Spine2);
}

void addBarrel(Body& b) {
  // Buttocks to breast. The hindquarters stay broad and round to the back (what the rider's
  // camera sees most of), the croup sits level with the withers and the belly is slimmer than
  // the back (taper).
  struct Section {
    float z, top, bottom, halfWidth, taper;
  };
  const Section sections[] = {
      {-1.035f, 1.44f, 1.26f, 0.067f, 0.0f},  {-1.02f, 1.50f, 1.18f, 0.19f, 0.15f},
      {-0.99f, 1.545f, 1.12f, 0.28f, 0.2f},   {-0.94f, 1.575f, 1.08f, 0.347f, 0.2f},
      {-0.86f, 1.595f, 1.06f, 0.392f, 0.16f}, {-0.75f, 1.605f, 1.03f, 0.414f, 0.12f},
      {-0.62f, 1.60f, 0.98f, 0.414f, 0.08f},  {-0.48f, 1.58f, 0.93f, 0.403f, 0.03f},
      {-0.33f, 1.555f, 0.89f, 0.409f, 0.0f},  {-0.16f, 1.54f, 0.855f, 0.42f, -0.04f},
      {0.02f, 1.535f, 0.85f, 0.426f, -0.06f}, {0.18f, 1.545f, 0.86f, 0.414f, -0.05f},
      {0.33f, 1.575f, 0.88f, 0.386f, -0.02f}, {0.46f, 1.62f, 0.905f, 0.347f, 0.0f},
      {0.59f, 1.60f, 0.95f, 0.302f, 0.02f},   {0.70f, 1.54f, 1.0f, 0.276f, 0.0f},
      {0.80f, 1.46f, 1.03f, 0.249f, -0.06f},  {0.88f, 1.37f, 1.04f, 0.212f, -0.1f},
      {0.935f, 1.29f, 1.09f, 0.159f, -0.1f},  {0.965f, 1.23f, 1.13f, 0.085f, 0.0f},
  };
  std::vector<PathPoint> path;
  for (const Section& s : sections) {
    path.push_back({{0.0f, (s.top + s.bottom) * 0.5f, s.z},
                    s.halfWidth,
                    (s.top - s.bottom) * 0.5f,
                    spineAt(s.z),
                    s.taper});
  }
  // Upright rings: the short steps at the ends would tilt and fold them otherwise.
  addPart(b, path, horse_atlas::kBody, {36, 12, {2, 4, 6, 8, 10, 12, 14, 16, 18}}, 2.25f,
          {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
}

// Hands a neck joint's share of a mane ring to the mane joints resting on that neck joint, by
// where the hair's root lies along the line through them, a lock's lead behind.
void handToMane(int neckJoint, float weight, const glm::vec3& root,
                std::vector<std::pair<int, float>>& parts) {
  std::vector<int> on;
  for (int m = Mane0; m <= Mane3; ++m) {
    if (joint(m).parent == neckJoint) on.push_back(m);
  }
  if (on.empty()) {
    parts.push_back({neckJoint, weight});
    return;
  }
  // Between the first pair whose far joint lies ahead of the root, else the last pair.
  for (std::size_t k = 0; k + 1 < on.size(); ++k) {
    const glm::vec3 a = joint(on[k]).rest, span = joint(on[k + 1]).rest - a;
    const float length = glm::length(span);
    const float t = (glm::dot(root - a, span) / length - kManeLead) / length;
    if (t < 1.0f || k + 2 == on.size()) {
      const float s = glm::clamp(t, 0.0f, 1.0f);
      parts.push_back({on[k], weight * (1.0f - s)});
      parts.push_back({on[k + 1], weight * s});
      return;
    }
  }
  parts.push_back({on.front(), weight});  // the one mane joint there takes it all
}

// The mane keeps the neck's weights, but what the neck joints carry goes through the mane
// joints on them: left alone the hair moves exactly as the neck, and the withers' and poll's
// shares keep its ends on the body and the head while the springs swing the rest.
SkinWeights maneSkin(const SkinWeights& neck, const glm::vec3& root) {
  std::vector<std::pair<int, float>> parts;
  for (std::size_t i = 0; i < neck.joints.size(); ++i) {
    if (neck.weights[i] <= 0.0f) continue;
    handToMane(neck.joints[i], neck.weights[i], root, parts);
  }
  return SkinWeights::mix(parts);
}

// The neck arches a little along its crest; the mane falls to the horse's right from it, as
// most manes are trained to lie.
void addNeckAndMane(Body& b) {
  const std::vector<PathPoint> neck = {
      {{0.0f, 1.27f, 0.44f}, 0.259f, 0.34f, SkinWeights::single(Spine2)},
      {{0.0f, 1.38f, 0.58f}, 0.237f, 0.315f, along(Spine2, Neck0, 0.35f)},
      {{0.0f, 1.5f, 0.69f}, 0.209f, 0.28f, along(Spine2, Neck0, 0.8f)},
      {{0.0f, 1.62f, 0.785f}, 0.185f, 0.24f, SkinWeights::single(Neck0)},
      {{0.0f, 1.735f, 0.87f}, 0.163f, 0.205f, along(Neck0, Neck1, 0.4f)},
      {{0.0f, 1.835f, 0.945f}, 0.145f, 0.175f, along(Neck0, Neck1, 0.8f)},
      {{0.0f, 1.915f, 1.005f}, 0.132f, 0.15f, SkinWeights::single(Neck1)},
      {{0.0f, 1.975f, 1.05f}, 0.121f, 0.135f, along(Neck1, Head, 0.4f)},
      {{0.0f, 2.02f, 1.07f}, 0.11f, 0.12f, along(Neck1, Head, 0.75f)},
  };
  const std::vector<TubeRing> rings = addPart(b, neck, horse_atlas::kNeck, {22, 10, {2, 4, 6}});

  // Along the crest: how far the hair stands out and how far it hangs down the right side.
  const float stand[] = {0.05f, 0.075f, 0.09f, 0.1f, 0.1f, 0.095f, 0.085f, 0.07f};
  std::vector<PathPoint> mane;
  for (std::size_t i = 1; i < rings.size(); ++i) {
    const TubeRing& r = rings[i];
    const float h = stand[i - 1];
    const glm::vec3 crest = r.centre + r.up * (r.radiusUp * 0.92f);
    mane.push_back({crest + r.side * (0.05f + h * 0.35f) + r.up * (h * 0.15f), 0.045f + h * 0.2f,
                    h * 0.75f, maneSkin(r.skin, crest)});
  }
  addPart(b, mane, horse_atlas::kMane, {10, 6, {2, 5}}, 2.4f,
          glm::normalize(glm::vec3(1.0f, -0.9f, 0.0f)));
}

void addEye(MeshBuilder& b, const std::vector<TubeRing>& head, float s) {
  // A small dark dome sunk into the head where the coat paints the eye, so it catches light.
  const glm::vec3 p = surfacePoint(head, s, horse_atlas::kEyeV);
  const glm::vec3 axis = glm::normalize(glm::vec3(p.x, 0.0f, 0.0f));
  const glm::vec3 centre = p - axis * 0.012f;
  glm::mat4 place(1.0f);
  place[0] = glm::vec4(0.024f, 0.0f, 0.0f, 0.0f);
  place[1] = glm::vec4(0.0f, 0.026f, 0.0f, 0.0f);
  place[2] = glm::vec4(0.0f, 0.0f, 0.032f, 0.0f);
  place[3] = glm::vec4(centre, 1.0f);
  const glm::vec2 uv = rectOf(horse_atlas::kHead).at(s, horse_atlas::kEyeV);
  b.addSolid(icosphereSolid(1), place, uv, SkinWeights::single(Head));
}

void addHead(Body& b) {
  const SkinWeights head = SkinWeights::single(Head);
  // Poll to lips: a wide forehead and round jowls, a slimmer face, then the soft muzzle.
  const std::vector<PathPoint> path = {
      {{0.0f, 2.06f, 1.02f}, 0.075f, 0.07f, along(Neck1, Head, 0.8f)},
      {{0.0f, 2.03f, 1.07f}, 0.105f, 0.13f, head, -0.1f},
      {{0.0f, 1.98f, 1.12f}, 0.115f, 0.165f, head, 0.05f},  // jowls
      {{0.0f, 1.91f, 1.18f}, 0.108f, 0.155f, head, 0.12f},  // eyes
      {{0.0f, 1.83f, 1.24f}, 0.092f, 0.125f, head, 0.08f},
      {{0.0f, 1.75f, 1.295f}, 0.08f, 0.1f, head},
      {{0.0f, 1.67f, 1.345f}, 0.074f, 0.088f, head},
      {{0.0f, 1.6f, 1.39f}, 0.078f, 0.09f, head},  // muzzle
      {{0.0f, 1.545f, 1.425f}, 0.08f, 0.088f, head},
      {{0.0f, 1.5f, 1.45f}, 0.07f, 0.072f, head},
      {{0.0f, 1.47f, 1.462f}, 0.045f, 0.045f, head},
  };
  const std::vector<TubeRing> rings = addPart(b, path, horse_atlas::kHead, {22, 10, {2, 4, 6, 8}});
  if (b.detail == Detail::Near) {  // from afar the painted eyes are enough
    addEye(b.builder, rings, horse_atlas::kEyeU);
    addEye(b.builder, rings, 1.0f - horse_atlas::kEyeU);
  }

  for (int side : {-1, 1}) {
    const int ear = side < 0 ? EarL : EarR;
    const glm::vec3 base = joint(ear).rest;
    const glm::vec3 up = glm::normalize(glm::vec3(0.22f * static_cast<float>(side), 1.0f, -0.15f));
    const SkinWeights w = SkinWeights::single(ear);
    const std::vector<PathPoint> earPath = {
        {base - up * 0.03f, 0.036f, 0.03f, w},  {base + up * 0.03f, 0.042f, 0.03f, w},
        {base + up * 0.08f, 0.036f, 0.024f, w}, {base + up * 0.125f, 0.02f, 0.014f, w},
        {base + up * 0.16f, 0.004f, 0.004f, w},
    };
    addPart(b, earPath, horse_atlas::kEar, {8, 4, {1}});
  }

  const std::vector<PathPoint> forelock = {
      {{0.0f, 2.1f, 1.04f}, 0.04f, 0.022f, head},
      {{0.0f, 2.075f, 1.1f}, 0.055f, 0.024f, head},
      {{0.0f, 2.02f, 1.165f}, 0.045f, 0.018f, head},
      {{0.0f, 1.97f, 1.205f}, 0.02f, 0.01f, head},
  };
  addPart(b, forelock, horse_atlas::kForelock, {8, 4, {1}});
}

void addTail(Body& b) {
  // A full dock that flares into long hair and thins to a tip, each stretch on the tail joint
  // that carries it.
  const std::vector<PathPoint> path = {
      {{0.0f, 1.53f, -0.85f}, 0.055f, 0.055f, along(Spine0, Tail0, 0.5f)},
      {{0.0f, 1.5f, -0.94f}, 0.065f, 0.065f, SkinWeights::single(Tail0)},
      {{0.0f, 1.41f, -1.0f}, 0.08f, 0.07f, along(Tail0, Tail1, 0.4f)},
      {{0.0f, 1.28f, -1.03f}, 0.1f, 0.08f, along(Tail0, Tail1, 0.85f)},
      {{0.0f, 1.14f, -1.05f}, 0.115f, 0.085f, along(Tail1, Tail2, 0.35f)},
      {{0.0f, 0.98f, -1.06f}, 0.12f, 0.085f, along(Tail1, Tail2, 0.8f)},
      {{0.0f, 0.82f, -1.055f}, 0.115f, 0.08f, SkinWeights::single(Tail2)},
      {{0.0f, 0.68f, -1.04f}, 0.095f, 0.065f, SkinWeights::single(Tail2)},
      {{0.0f, 0.57f, -1.025f}, 0.06f, 0.04f, SkinWeights::single(Tail2)},
      {{0.0f, 0.5f, -1.015f}, 0.015f, 0.012f, SkinWeights::single(Tail2)},
  };
  addPart(b, path, horse_atlas::kTail, {14, 8, {1, 3, 5, 7}}, 2.6f);
}

void addHoof(Body& b, const Leg& leg) {
  const SkinWeights w = SkinWeights::single(leg.hoof);
  const float x = leg.ground.x, z = leg.ground.z;
  // Built upward so the tube's "up" points forward: the front wall slopes, the heel is steep.
  const std::vector<PathPoint> path = {
      {{x, 0.0f, z + 0.01f}, 0.068f, 0.08f, w},
      {{x, 0.012f, z + 0.008f}, 0.072f, 0.084f, w},
      {{x, 0.06f, z - 0.006f}, 0.064f, 0.072f, w},
      {{x, 0.105f, z - 0.02f}, 0.054f, 0.058f, w},
  };
  addPart(b, path, horse_atlas::kHoof, {14, 6, {1}});
}

// One ring of a leg: its centre, half width, half depth (front to back) and which joints hold
// it. The weights cross over within a few centimetres of each joint's pivot, so the skin folds
// at the knee, hock and fetlock instead of bending the whole tube.
struct LegRing {
  float y, z, halfWidth, halfDepth;
  int from, to;
  float t;
};

void addLeg(Body& b, const Leg& leg, const std::vector<LegRing>& rings, float outward,
            const Region& region, const std::vector<std::size_t>& farRings) {
  const float side = leg.ground.x < 0.0f ? -1.0f : 1.0f;
  std::vector<PathPoint> path;
  for (const LegRing& r : rings) {
    // The top of the leg sits a little outside its joint, where shoulder and thigh bulge.
    const float bulge = outward * glm::clamp((r.y - 0.75f) / 0.6f, 0.0f, 1.0f);
    path.push_back({{leg.ground.x + side * bulge, r.y, r.z},
                    r.halfWidth,
                    r.halfDepth,
                    along(r.from, r.to, r.t)});
  }
  // Level rings: the thick thigh and shoulder rings would fold into each other if they
  // tilted with the leg's bends.
  addPart(b, path, region, {14, 6, farRings}, 2.0f, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
  addHoof(b, leg);
}

void addFrontLeg(Body& b, const Leg& leg) {
  const int up = leg.upper, low = leg.lower, hoof = leg.hoof;
  const std::vector<LegRing> rings = {
      {1.36f, 0.52f, 0.125f, 0.17f, Spine2, up, 0.15f},  // shoulder, inside the body
      {1.2f, 0.55f, 0.125f, 0.15f, Spine2, up, 0.45f},   // point of shoulder
      {1.04f, 0.535f, 0.11f, 0.145f, Spine2, up, 0.8f},  // elbow behind
      {0.9f, 0.53f, 0.095f, 0.125f, Spine2, up, 1.0f},   // forearm
      {0.74f, 0.525f, 0.072f, 0.09f, up, low, 0.0f},
      {0.61f, 0.53f, 0.056f, 0.068f, up, low, 0.0f},
      {0.57f, 0.533f, 0.062f, 0.074f, up, low, 0.2f},  // knee
      {0.53f, 0.535f, 0.063f, 0.072f, up, low, 0.5f},
      {0.49f, 0.537f, 0.052f, 0.062f, up, low, 0.85f},
      {0.42f, 0.538f, 0.044f, 0.056f, low, low, 0.0f},  // cannon: narrow side to side
      {0.28f, 0.54f, 0.042f, 0.054f, low, low, 0.0f},
      {0.215f, 0.542f, 0.046f, 0.058f, low, hoof, 0.15f},  // fetlock
      {0.17f, 0.547f, 0.052f, 0.062f, low, hoof, 0.5f},
      {0.135f, 0.56f, 0.043f, 0.05f, low, hoof, 0.9f},  // pastern
      {0.1f, 0.575f, 0.047f, 0.054f, hoof, hoof, 0.0f},
  };
  // Far: the forearm, the knee's crossover and the fetlock's (the shoulder is inside the body).
  addLeg(b, leg, rings, 0.035f, horse_atlas::kFrontLeg, {3, 5, 7, 10, 12});
}

void addHindLeg(Body& b, const Leg& leg) {
  const int up = leg.upper, low = leg.lower, hoof = leg.hoof;
  const std::vector<LegRing> rings = {
      {1.44f, -0.7f, 0.17f, 0.27f, Spine0, up, 0.2f},  // hip and buttock
      {1.22f, -0.62f, 0.19f, 0.3f, Spine0, up, 0.5f},  // thigh, stifle in front
      {1.02f, -0.56f, 0.16f, 0.235f, Spine0, up, 0.85f},
      {0.88f, -0.6f, 0.105f, 0.165f, Spine0, up, 1.0f},  // gaskin
      {0.77f, -0.665f, 0.078f, 0.12f, up, up, 0.0f},
      {0.67f, -0.715f, 0.058f, 0.092f, up, low, 0.1f},
      {0.63f, -0.735f, 0.062f, 0.1f, up, low, 0.3f},  // hock point
      {0.59f, -0.74f, 0.062f, 0.094f, up, low, 0.6f},
      {0.54f, -0.728f, 0.052f, 0.072f, up, low, 0.9f},
      {0.45f, -0.714f, 0.046f, 0.062f, low, low, 0.0f},
      {0.3f, -0.7f, 0.043f, 0.056f, low, low, 0.0f},
      {0.215f, -0.69f, 0.046f, 0.058f, low, hoof, 0.15f},  // fetlock
      {0.17f, -0.685f, 0.052f, 0.062f, low, hoof, 0.5f},
      {0.135f, -0.668f, 0.043f, 0.05f, low, hoof, 0.9f},
      {0.1f, -0.655f, 0.047f, 0.054f, hoof, hoof, 0.0f},
  };
  // Far: thigh and stifle (they shape the quarters), the gaskin, the hock and the fetlock.
  addLeg(b, leg, rings, 0.06f, horse_atlas::kHindLeg, {1, 2, 3, 4, 7, 10, 12});
}

}  // namespace

MeshGeometry buildBodyMesh(Detail detail) {
  MeshGeometry g;
  MeshBuilder builder(g, /*skinned=*/true);
  Body b{builder, detail};
  addBarrel(b);
  addNeckAndMane(b);
  addHead(b);
  addTail(b);
  for (const Leg& leg : legs()) {
    if (leg.front) {
      addFrontLeg(b, leg);
    } else {
      addHindLeg(b, leg);
    }
  }
  return g;
}

}  // namespace tools::horse
