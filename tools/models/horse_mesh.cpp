/*
 * Lofts the horse's skin as a set of separate tubes. Each part function lists cross-sections along
 * a centre line, in rest-pose coordinates, with the joint weights for each. addPart turns such a
 * list into rings through ringsAlong, fits them to the part's atlas rectangle and appends the tube
 * to the one MeshBuilder that buildBodyMesh passes around. Parts are not stitched together:
 * neighbours overlap and carry similar weights where they meet, so moving a section or changing
 * its weights can open a gap once the horse is posed.
 */
#include "tools/models/horse_mesh.h"

#include <cmath>

#include "tools/models/horse_atlas.h"
#include "tools/models/horse_rig.h"
#include "tools/models/mesh_builder.h"

namespace tools::horse {
namespace {

using horse_atlas::Region;

// One cross-section. The radii are half extents measured in the ring's own plane, so on a roughly
// vertical part such as a leg radiusUp is the fore-and-aft depth, not a height.
struct PathPoint {
  glm::vec3 centre;
  float radiusSide;
  float radiusUp;
  SkinWeights skin;
};

// Pulls each edge in by kInset, 2 / 512 or about 0.0039, so kHoof's u range 0.75 to 0.875 becomes
// about 0.7539 to 0.8711.
UvRect rectOf(const Region& r) {
  const float e = horse_atlas::kInset;
  return {r.u0 + e, r.v0 + e, r.u1 - e, r.v1 - e};
}

// Rings along the points, framed by the path's direction with +X kept as the side, and v
// spread by arc length so the coat is not stretched along the part.
std::vector<TubeRing> ringsAlong(const std::vector<PathPoint>& path, const glm::vec3& side) {
  // Running distance from the first point. The hoof's steps of about 0.056 and 0.057 put its
  // middle ring at v of about 0.495.
  std::vector<float> length(path.size(), 0.0f);
  for (std::size_t i = 1; i < path.size(); ++i) {
    length[i] = length[i - 1] + glm::distance(path[i].centre, path[i - 1].centre);
  }
  std::vector<TubeRing> rings;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // An inner ring faces along the line between its two neighbours, which halves the bend there;
    // an end ring has one neighbour and uses its own centre for the other. Those two centres must
    // differ, or the direction is zero.
    const glm::vec3 before = path[i == 0 ? 0 : i - 1].centre;
    const glm::vec3 after = path[i + 1 < path.size() ? i + 1 : i].centre;
    TubeRing ring;
    ring.centre = path[i].centre;
    frameAlong(after - before, side, ring.side, ring.up);
    ring.radiusSide = path[i].radiusSide;
    ring.radiusUp = path[i].radiusUp;
    // The test avoids dividing by zero when all points coincide.
    ring.v = length.back() > 0.0f ? length[i] / length.back() : 0.0f;
    ring.skin = path[i].skin;
    rings.push_back(ring);
  }
  return rings;
}

void addPart(MeshBuilder& b, const std::vector<PathPoint>& path, const Region& region, int segments,
             float exponent = 2.0f, const glm::vec3& side = {1.0f, 0.0f, 0.0f}) {
  TubeStyle style;
  style.segments = segments;
  style.exponent = exponent;
  style.uv = rectOf(region);
  const std::uint32_t first = b.addTube(ringsAlong(path, side), style);
  b.smoothNormals(first);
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

void addBarrel(MeshBuilder& b) {
  // z, top, bottom, half width: croup, back, withers, chest.
  struct Section {
    float z, top, bottom, halfWidth;
  };
  // Ordered rump to chest because v 0 of kBody is the rump. The small first and last sections draw
  // the ends nearly shut.
  const Section sections[] = {
      {-0.97f, 1.40f, 1.26f, 0.07f},  {-0.93f, 1.49f, 1.10f, 0.19f},
      {-0.84f, 1.55f, 0.99f, 0.28f},  {-0.70f, 1.57f, 0.95f, 0.315f},
      {-0.50f, 1.56f, 0.93f, 0.325f}, {-0.25f, 1.52f, 0.90f, 0.335f},
      {0.02f, 1.51f, 0.89f, 0.335f},  {0.28f, 1.55f, 0.91f, 0.32f},
      {0.48f, 1.60f, 0.95f, 0.285f},  {0.66f, 1.56f, 1.00f, 0.25f},
      {0.80f, 1.47f, 1.05f, 0.21f},   {0.90f, 1.37f, 1.11f, 0.14f},
      {0.95f, 1.29f, 1.17f, 0.05f},
  };
  std::vector<PathPoint> path;
  for (const Section& s : sections) {
    // Top 1.51 and bottom 0.89 become centre 1.20 and radius 0.31. Rings tilt with the centre
    // line, so these heights are met exactly only where that line runs level.
    path.push_back({{0.0f, (s.top + s.bottom) * 0.5f, s.z},
                    s.halfWidth,
                    (s.top - s.bottom) * 0.5f,
                    spineAt(s.z)});
  }
  addPart(b, path, horse_atlas::kBody, 24, 2.3f);
}

void addNeckAndMane(MeshBuilder& b) {
  // The first ring lies within the barrel and moves wholly with Spine2, as the barrel does there,
  // so the neck's root stays put in the chest.
  const std::vector<PathPoint> neck = {
      {{0.0f, 1.28f, 0.45f}, 0.21f, 0.31f, SkinWeights::single(Spine2)},
      {{0.0f, 1.42f, 0.64f}, 0.19f, 0.28f, along(Spine2, Neck0, 0.5f)},
      {{0.0f, 1.58f, 0.80f}, 0.165f, 0.235f, SkinWeights::single(Neck0)},
      {{0.0f, 1.74f, 0.93f}, 0.14f, 0.19f, along(Neck0, Neck1, 0.5f)},
      {{0.0f, 1.89f, 1.02f}, 0.12f, 0.15f, SkinWeights::single(Neck1)},
      {{0.0f, 2.00f, 1.07f}, 0.105f, 0.13f, along(Neck1, Head, 0.5f)},
  };
  addPart(b, neck, horse_atlas::kNeck, 16);

  // The mane stands on the crest: a thin fin along the neck's top line, tallest midway.
  const std::vector<TubeRing> rings = ringsAlong(neck, {1.0f, 0.0f, 0.0f});
  // One entry per neck point, so a point added to the neck needs a height here too. The loop
  // starts at 1, leaving the first entry unused.
  const float heights[] = {0.0f, 0.07f, 0.10f, 0.11f, 0.10f, 0.08f};
  std::vector<PathPoint> mane;
  for (std::size_t i = 1; i < rings.size(); ++i) {
    const TubeRing& r = rings[i];
    const float h = heights[i];
    // The fin reaches h + 0.02 above the crest and 0.4h + 0.02 below it: for h = 0.11, 0.13 above
    // and 0.064 sunk into the neck. Reusing the neck's weights makes the mane bend with it.
    mane.push_back({r.centre + r.up * (r.radiusUp + h * 0.3f), 0.045f, h * 0.7f + 0.02f, r.skin});
  }
  addPart(b, mane, horse_atlas::kMane, 6);
}

void addHead(MeshBuilder& b) {
  const SkinWeights head = SkinWeights::single(Head);
  const std::vector<PathPoint> path = {
      {{0.0f, 2.03f, 1.03f}, 0.08f, 0.09f, along(Neck1, Head, 0.7f)},
      {{0.0f, 1.97f, 1.11f}, 0.10f, 0.15f, head},   // cheeks and jaw
      {{0.0f, 1.87f, 1.20f}, 0.095f, 0.14f, head},  // eyes
      {{0.0f, 1.76f, 1.29f}, 0.08f, 0.10f, head},
      {{0.0f, 1.65f, 1.36f}, 0.072f, 0.085f, head},
      {{0.0f, 1.56f, 1.42f}, 0.078f, 0.088f, head},  // muzzle
      {{0.0f, 1.50f, 1.455f}, 0.066f, 0.072f, head},
      {{0.0f, 1.465f, 1.47f}, 0.04f, 0.045f, head},
  };
  addPart(b, path, horse_atlas::kHead, 16);

  for (int side : {-1, 1}) {
    const int ear = side < 0 ? EarL : EarR;
    // Ears start from the joint's rest position, so they follow the rig if it moves. The first
    // ring sits 0.03 below the joint, and both ears share one atlas rectangle.
    const glm::vec3 base = joint(ear).rest;
    const glm::vec3 up = glm::normalize(glm::vec3(0.25f * side, 1.0f, -0.2f));
    const SkinWeights w = SkinWeights::single(ear);
    const std::vector<PathPoint> earPath = {
        {base - up * 0.03f, 0.035f, 0.03f, w},
        {base + up * 0.05f, 0.036f, 0.026f, w},
        {base + up * 0.11f, 0.022f, 0.016f, w},
        {base + up * 0.155f, 0.004f, 0.004f, w},
    };
    addPart(b, earPath, horse_atlas::kEar, 6);
  }

  const std::vector<PathPoint> forelock = {
      {{0.0f, 2.1f, 1.05f}, 0.035f, 0.02f, head},
      {{0.0f, 2.06f, 1.12f}, 0.045f, 0.02f, head},
      {{0.0f, 1.98f, 1.185f}, 0.025f, 0.012f, head},
  };
  addPart(b, forelock, horse_atlas::kForelock, 6);
}

void addTail(MeshBuilder& b) {
  // Weights pass down the chain from Spine0 to Tail2, starting half on Spine0 to match the rump
  // around the root.
  const std::vector<PathPoint> path = {
      {{0.0f, 1.52f, -0.86f}, 0.05f, 0.05f, along(Spine0, Tail0, 0.5f)},
      {{0.0f, 1.48f, -0.95f}, 0.06f, 0.06f, SkinWeights::single(Tail0)},
      {{0.0f, 1.33f, -1.02f}, 0.085f, 0.07f, along(Tail0, Tail1, 0.7f)},
      {{0.0f, 1.12f, -1.05f}, 0.10f, 0.08f, along(Tail1, Tail2, 0.4f)},
      {{0.0f, 0.88f, -1.05f}, 0.095f, 0.075f, SkinWeights::single(Tail2)},
      {{0.0f, 0.68f, -1.02f}, 0.06f, 0.05f, SkinWeights::single(Tail2)},
      {{0.0f, 0.56f, -1.0f}, 0.015f, 0.015f, SkinWeights::single(Tail2)},
  };
  addPart(b, path, horse_atlas::kTail, 10);
}

// Weighted to the hoof joint alone, so it stays rigid. It rises from the ground to 0.11, past the
// leg's last ring at 0.09, which hides the joint between the two tubes.
void addHoof(MeshBuilder& b, const Leg& leg) {
  const SkinWeights w = SkinWeights::single(leg.hoof);
  const float x = leg.ground.x, z = leg.ground.z;
  // Built upward so the tube's "up" points forward: the front wall slopes, the heel is steep.
  const std::vector<PathPoint> path = {
      {{x, 0.0f, z + 0.005f}, 0.074f, 0.084f, w},
      {{x, 0.055f, z - 0.005f}, 0.066f, 0.074f, w},
      {{x, 0.11f, z - 0.02f}, 0.055f, 0.06f, w},
  };
  addPart(b, path, horse_atlas::kHoof, 10);
}

void addFrontLeg(MeshBuilder& b, const Leg& leg) {
  const float x = leg.ground.x;
  const int up = leg.upper, low = leg.lower, hoof = leg.hoof;
  // Only x comes from the rig; heights and z are fixed here, while addHoof also takes z from
  // leg.ground, so a changed ground z moves the hoof but not the leg. The knee's bend is spread
  // over three rings, with lower-joint weights 0.15, 0.5 and 0.85.
  const std::vector<PathPoint> path = {
      {{x, 1.22f, 0.50f}, 0.10f, 0.15f, along(Spine2, up, 0.5f)},
      {{x, 1.0f, 0.51f}, 0.085f, 0.12f, along(Spine2, up, 0.85f)},
      {{x, 0.8f, 0.52f}, 0.08f, 0.095f, SkinWeights::single(up)},
      {{x, 0.62f, 0.53f}, 0.062f, 0.072f, along(up, low, 0.15f)},
      {{x, 0.53f, 0.535f}, 0.066f, 0.076f, along(up, low, 0.5f)},
      {{x, 0.45f, 0.535f}, 0.05f, 0.056f, along(up, low, 0.85f)},
      {{x, 0.25f, 0.54f}, 0.046f, 0.05f, SkinWeights::single(low)},
      {{x, 0.17f, 0.545f}, 0.056f, 0.062f, along(low, hoof, 0.5f)},
      {{x, 0.12f, 0.565f}, 0.048f, 0.052f, SkinWeights::single(hoof)},
      {{x, 0.09f, 0.575f}, 0.052f, 0.056f, SkinWeights::single(hoof)},
  };
  addPart(b, path, horse_atlas::kFrontLeg, 12);
  addHoof(b, leg);
}

void addHindLeg(MeshBuilder& b, const Leg& leg) {
  const float x = leg.ground.x;
  const int up = leg.upper, low = leg.lower, hoof = leg.hoof;
  // The top rings keep part of their weight on Spine0, 0.6 then 0.25, so the thigh stretches out
  // of the rump when the leg swings instead of turning as a rigid piece.
  const std::vector<PathPoint> path = {
      {{x, 1.34f, -0.52f}, 0.13f, 0.2f, along(Spine0, up, 0.4f)},
      {{x, 1.12f, -0.48f}, 0.145f, 0.21f, along(Spine0, up, 0.75f)},  // thigh, stifle in front
      {{x, 0.95f, -0.51f}, 0.115f, 0.16f, SkinWeights::single(up)},
      {{x, 0.8f, -0.61f}, 0.08f, 0.11f, SkinWeights::single(up)},  // gaskin
      {{x, 0.67f, -0.70f}, 0.06f, 0.085f, along(up, low, 0.3f)},
      {{x, 0.6f, -0.735f}, 0.06f, 0.08f, along(up, low, 0.6f)},  // hock
      {{x, 0.5f, -0.715f}, 0.05f, 0.06f, along(up, low, 0.85f)},
      {{x, 0.27f, -0.695f}, 0.046f, 0.052f, SkinWeights::single(low)},
      {{x, 0.17f, -0.685f}, 0.056f, 0.062f, along(low, hoof, 0.5f)},
      {{x, 0.12f, -0.66f}, 0.048f, 0.052f, SkinWeights::single(hoof)},
      {{x, 0.09f, -0.65f}, 0.052f, 0.056f, SkinWeights::single(hoof)},
  };
  addPart(b, path, horse_atlas::kHindLeg, 12);
  addHoof(b, leg);
}

}  // namespace

MeshGeometry buildBodyMesh() {
  MeshGeometry g;
  // The builder works on g, which is returned once all parts are in.
  MeshBuilder b(g, /*skinned=*/true);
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
