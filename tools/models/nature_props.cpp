#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tools/models/prop_kit.h"
#include "tools/models/props.h"

namespace tools::props {
namespace {

using namespace palette;

constexpr float kPi = 3.14159265358979f;

// Deterministic jitter in [-1, 1] for vertex i of shape `seed`.
float jitter(std::uint32_t i, std::uint32_t seed) {
  std::uint32_t h = i * 0x9E3779B9u ^ seed * 0x85EBCA6Bu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// An icosphere with each point pushed in or out a little: lumpy foliage, rough stone.
Solid lumpySphere(int level, float roughness, std::uint32_t seed) {
  Solid s = icosphereSolid(level);
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    s.points[i] *= 1.0f + roughness * jitter(static_cast<std::uint32_t>(i), seed);
  }
  return s;
}

glm::quat tilt(float degreesAboutX, float headingDegrees) {
  return glm::angleAxis(headingDegrees * kPi / 180.0f, glm::vec3(0, 1, 0)) *
         glm::angleAxis(degreesAboutX * kPi / 180.0f, glm::vec3(1, 0, 0));
}

}  // namespace

ModelFile carrot() {
  PropKit kit;
  // A big, chunky root, tip down, in bands of two oranges, so it reads from across a field
  // (at 30 units from the riding camera it stands well over 16 pixels tall at 960x640).
  const float ys[] = {0.0f, 0.16f, 0.32f, 0.48f, 0.62f, 0.72f};
  const float rs[] = {0.0f, 0.08f, 0.14f, 0.19f, 0.21f, 0.16f};
  for (int i = 0; i + 1 < 6; ++i) {
    kit.solid(prismSolid(10, rs[i], rs[i + 1], ys[i], ys[i + 1]), glm::mat4(1.0f),
              i % 2 ? CarrotDark : CarrotOrange);
  }
  // Leaves: three broad blades fanning out of the top, and a short stalk.
  kit.solid(prismSolid(6, 0.07f, 0.055f, 0.7f, 0.78f), glm::mat4(1.0f), LeafDark);
  for (int i = 0; i < 3; ++i) {
    const glm::quat q = tilt(22.0f, 120.0f * static_cast<float>(i) + 15.0f);
    kit.solid(prismSolid(4, 0.09f, 0.0f, 0.0f, 0.34f),
              placed(glm::vec3(0.0f, 0.74f, 0.0f), glm::vec3(1.0f, 1.0f, 0.4f), q),
              i == 1 ? LeafDark : LeafGreen);
  }
  return rigidProp("Carrot", kit.take());
}

namespace {

// The crown's lumps: centre, radius and shade, each a lumpy sphere this rough.
constexpr float kCrownRoughness = 0.12f;
struct Blob {
  glm::vec3 centre;
  float radius;
  Swatch colour;
};

const Blob kCrown[] = {
    {{0.0f, 3.2f, 0.0f}, 1.35f, CrownMid},     {{0.85f, 2.75f, 0.3f}, 0.95f, CrownLight},
    {{-0.8f, 2.85f, -0.35f}, 1.0f, CrownDark}, {{0.15f, 3.95f, -0.2f}, 0.9f, CrownLight},
    {{-0.25f, 2.65f, 0.85f}, 0.85f, CrownMid}, {{0.3f, 2.7f, -0.9f}, 0.8f, CrownDark},
};

void addCrown(PropKit& kit) {
  std::uint32_t seed = 1;
  for (const Blob& b : kCrown) {
    kit.solid(lumpySphere(1, kCrownRoughness, seed++), placed(b.centre, glm::vec3(b.radius)),
              b.colour);
  }
}

// How far `lump` placed at `centre` can be scaled before a point leaves lo..hi, a little short.
float scaleWithin(const Solid& lump, const glm::vec3& centre, const glm::vec3& lo,
                  const glm::vec3& hi) {
  float most = INFINITY;
  for (const glm::vec3& p : lump.points) {
    for (int a = 0; a < 3; ++a) {
      if (p[a] > 0.0f) most = std::min(most, (hi[a] - centre[a]) / p[a]);
      if (p[a] < 0.0f) most = std::min(most, (lo[a] - centre[a]) / p[a]);
    }
  }
  return most * 0.999f;
}

// The same lumps one subdivision coarser (level 0's points are level 1's first twelve, jittered
// alike). The coarse faces cut inside the fine ones, so each lump grows back toward the near
// crown's outline, though never past the near tree's bounds lo..hi, by which the renderer culls.
void addFarCrown(PropKit& kit, const glm::vec3& lo, const glm::vec3& hi) {
  constexpr float kGrow = 1.1f;
  std::uint32_t seed = 1;
  for (const Blob& b : kCrown) {
    const Solid lump = lumpySphere(0, kCrownRoughness, seed++);
    const float scale = std::min(b.radius * kGrow, scaleWithin(lump, b.centre, lo, hi));
    kit.solid(lump, placed(b.centre, glm::vec3(scale)), b.colour);
  }
}

}  // namespace

ModelFile broadleafTree() {
  PropKit kit;
  kit.solid(prismSolid(7, 0.24f, 0.15f, 0.0f, 2.1f), glm::mat4(1.0f), Trunk);
  kit.beam({0.0f, 1.5f, 0.0f}, {0.6f, 2.3f, 0.15f}, 0.12f, 0.12f, TrunkDark);
  kit.beam({0.0f, 1.7f, 0.0f}, {-0.55f, 2.4f, -0.2f}, 0.11f, 0.11f, TrunkDark);
  addCrown(kit);
  ModelFile model = rigidProp("TreeBroadleaf", kit.take());

  // Far: a five-sided trunk under the coarse crown; the branches hide in it from afar.
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& p : model.meshes[0].primitives[0].geometry.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  PropKit far;
  far.solid(prismSolid(5, 0.24f, 0.15f, 0.0f, 2.1f), glm::mat4(1.0f), Trunk);
  addFarCrown(far, lo, hi);
  // Its height is 0.71 of its bounds' diagonal: far below a sixth of the view's height, where
  // in the game the coarser crown does not show.
  model.addFarDetail(0, {far.take()}, /*screenHeight=*/0.25f);
  return model;
}

ModelFile pineTree() {
  PropKit kit;
  kit.solid(prismSolid(6, 0.2f, 0.1f, 0.0f, 1.4f), glm::mat4(1.0f), Trunk);
  struct Tier {
    float bottom, top, radius;
  };
  const Tier tiers[] = {
      {0.8f, 2.5f, 1.35f}, {1.75f, 3.3f, 1.1f}, {2.6f, 4.1f, 0.82f}, {3.4f, 5.0f, 0.52f}};
  for (int i = 0; i < 4; ++i) {
    const Tier& t = tiers[i];
    // Each tier turned a little so the facets do not line up.
    kit.solid(prismSolid(9, t.radius, 0.0f, t.bottom, t.top),
              placed(glm::vec3(0.0f), glm::vec3(1.0f), tilt(0.0f, 17.0f * static_cast<float>(i))),
              i % 2 ? PineLight : PineDark);
  }
  return rigidProp("TreePine", kit.take());
}

ModelFile rock() {
  PropKit kit;
  // Sunk a little so it sits in the ground rather than on it.
  kit.solid(lumpySphere(1, 0.16f, 7), placed({0.0f, 0.3f, 0.0f}, {0.7f, 0.46f, 0.58f}), RockLight);
  kit.solid(lumpySphere(0, 0.12f, 8), placed({0.55f, 0.12f, 0.3f}, {0.32f, 0.24f, 0.3f}), RockDark);
  return rigidProp("Rock", kit.take());
}

ModelFile hayBale() {
  PropKit kit;
  const glm::quat sideways = glm::angleAxis(kPi / 2.0f, glm::vec3(0, 0, 1));  // axis along X
  kit.solid(prismSolid(14, 0.6f, 0.6f, -0.6f, 0.6f),
            placed({0.0f, 0.6f, 0.0f}, glm::vec3(1.0f), sideways), Hay);
  for (float x : {-0.605f, 0.605f}) {  // the rolled ends show darker
    kit.solid(prismSolid(14, 0.5f, 0.5f, -0.006f, 0.006f),
              placed({x, 0.6f, 0.0f}, glm::vec3(1.0f), sideways), HayDark);
  }
  for (float x : {-0.3f, 0.3f}) {  // twine
    kit.solid(prismSolid(14, 0.61f, 0.61f, -0.02f, 0.02f),
              placed({x, 0.6f, 0.0f}, glm::vec3(1.0f), sideways), HayDark);
  }
  return rigidProp("HayBale", kit.take());
}

ModelFile hill() {
  // A smooth mound in rings; UVs are world X and Z over 8 units, the ground texture's tiling,
  // so the hill's grass matches the field around it.
  MeshGeometry g;
  MeshBuilder b(g);
  const float radius = 12.0f, height = 2.5f;
  const int rings = 7, segments = 18;
  auto heightAt = [&](float r) {
    return -0.05f + (height + 0.05f) * 0.5f * (1.0f + std::cos(kPi * std::min(r / radius, 1.0f)));
  };
  auto point = [&](int ring, int seg) {
    const float r = radius * static_cast<float>(ring) / rings;
    const float a = 2.0f * kPi * static_cast<float>(seg % segments) / segments;
    const float wobble =
        ring == 0 || ring == rings
            ? 0.0f
            : 0.35f * jitter(static_cast<std::uint32_t>(ring * 100 + seg % segments), 3);
    return glm::vec3((r + wobble) * std::cos(a), heightAt(r), (r + wobble) * std::sin(a));
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      const glm::vec3 p[4] = {point(ring, seg), point(ring, seg + 1), point(ring + 1, seg),
                              point(ring + 1, seg + 1)};
      std::uint32_t id[4];
      for (int k = 0; k < 4; ++k) {
        id[k] = b.addVertex(p[k], glm::vec3(0, 1, 0), glm::vec2(p[k].x, p[k].z) / 8.0f);
      }
      const glm::vec3 below(0.0f, -100.0f, 0.0f);  // every face looks up and out
      if (ring > 0) b.addTriangle(id[0], id[1], id[2], below);
      b.addTriangle(id[1], id[3], id[2], below);
    }
  }
  b.smoothNormals(0);
  return rigidProp("Hill", std::move(g), "../textures/ground_grass.png");
}

}  // namespace tools::props
