#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tools/models/prop_kit.h"
#include "tools/models/props.h"

namespace tools::props {
namespace {

using namespace palette;

// A post with a shallow pyramid cap, standing on the ground at (x, z).
void post(PropKit& kit, float x, float z, float height, float width, Swatch colour) {
  kit.box({x, height * 0.5f, z}, {width, height, width}, colour);
  kit.solid(
      prismSolid(4, width * 0.72f, 0.0f, height, height + width * 0.6f),
      placed({x, 0.0f, z}, glm::vec3(1.0f), glm::angleAxis(0.785398f, glm::vec3(0.0f, 1.0f, 0.0f))),
      colour);
}

// A white-framed opening on a wall facing +Z (or -Z with facing = -1).
void framedPanel(PropKit& kit, glm::vec3 centre, glm::vec2 size, float facing, Swatch fill) {
  const float depth = 0.06f;
  kit.box(centre + glm::vec3(0.0f, 0.0f, facing * depth * 0.5f), {size.x, size.y, depth}, fill);
  const float t = 0.14f, z = centre.z + facing * depth;
  kit.box({centre.x, centre.y + size.y * 0.5f, z}, {size.x + t, t, depth}, Trim);
  kit.box({centre.x, centre.y - size.y * 0.5f, z}, {size.x + t, t, depth}, Trim);
  kit.box({centre.x - size.x * 0.5f, centre.y, z}, {t, size.y, depth}, Trim);
  kit.box({centre.x + size.x * 0.5f, centre.y, z}, {t, size.y, depth}, Trim);
}

// The same on a side wall facing +X or -X.
void sideWindow(PropKit& kit, float x, float y, float z, float facing) {
  const float depth = 0.06f, w = 0.9f, h = 0.8f, t = 0.12f;
  const float fx = x + facing * depth * 0.5f, tx = x + facing * depth;
  kit.box({fx, y, z}, {depth, h, w}, Window);
  kit.box({tx, y + h * 0.5f, z}, {depth, t, w + t}, Trim);
  kit.box({tx, y - h * 0.5f, z}, {depth, t, w + t}, Trim);
  kit.box({tx, y, z - w * 0.5f}, {depth, h, t}, Trim);
  kit.box({tx, y, z + w * 0.5f}, {depth, h, t}, Trim);
  kit.box({tx, y, z}, {depth, h, t * 0.6f}, Trim);
  kit.box({tx, y, z}, {depth, t * 0.6f, w}, Trim);
}

}  // namespace

ModelFile horseshoe() {
  PropKit kit;
  // Standing on its heels, open end down, in the XY plane: its U reads from any side as it
  // spins. Short beams round an arc, thick enough to be seen across a field.
  constexpr int kPieces = 10;
  constexpr float kRadius = 0.3f, kFrom = -35.0f, kTo = 215.0f;
  const glm::vec3 centre(0.0f, 0.38f, 0.0f);
  auto at = [&](float degrees) {
    const float a = glm::radians(degrees);
    return centre + glm::vec3(kRadius * std::cos(a), kRadius * std::sin(a), 0.0f);
  };
  for (int i = 0; i < kPieces; ++i) {
    const float a0 = kFrom + (kTo - kFrom) * static_cast<float>(i) / kPieces;
    const float a1 = kFrom + (kTo - kFrom) * static_cast<float>(i + 1) / kPieces;
    kit.beam(at(a0), at(a1), 0.13f, 0.09f, Gold, {0.0f, 0.0f, 1.0f});
  }
  // Nail heads along the arc, a darker gold.
  for (float a : {20.0f, 60.0f, 120.0f, 160.0f}) {
    kit.box(at(a) + glm::vec3(0.0f, 0.0f, 0.05f), glm::vec3(0.04f), Trim);
  }
  return rigidProp("Horseshoe", kit.take());
}

ModelFile fence() {
  PropKit kit;
  // Posts at both ends and the middle: sections placed 4 units apart share their end posts.
  for (float x : {-2.0f, 0.0f, 2.0f}) post(kit, x, 0.0f, 1.15f, 0.14f, WoodDark);
  for (float y : {0.45f, 0.9f}) kit.box({0.0f, y, 0.09f}, {4.0f, 0.13f, 0.05f}, Wood);
  return rigidProp("Fence", kit.take());
}

ModelFile rail() {
  PropKit kit;
  // White wings at the ends; the top pole, striped red and white, and a plain ground pole.
  for (float x : {-2.05f, 2.05f}) post(kit, x, 0.0f, 0.85f, 0.12f, PoleWhite);
  const int stripes = 8;
  const float length = 4.0f / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    const float x = -2.0f + length * (static_cast<float>(i) + 0.5f);
    kit.box({x, 0.62f, 0.0f}, {length, 0.1f, 0.1f}, i % 2 ? PoleWhite : FlagRed);
  }
  kit.box({0.0f, 0.22f, 0.0f}, {4.0f, 0.09f, 0.09f}, PoleWhite);
  return rigidProp("Rail", kit.take());
}

ModelFile barn() {
  PropKit kit;
  const float halfX = 4.0f, halfZ = 5.0f, wall = 3.6f;
  kit.box({0.0f, 0.12f, 0.0f}, {2.0f * halfX + 0.2f, 0.24f, 2.0f * halfZ + 0.2f}, RockDark);
  kit.box({0.0f, wall * 0.5f, 0.0f}, {2.0f * halfX, wall, 2.0f * halfZ}, BarnRed);
  // Gambrel gables front and back, and the roof in four planes overhanging them.
  const std::vector<glm::vec2> gable = {
      {-halfX, wall}, {halfX, wall}, {3.1f, 4.95f}, {0.0f, 5.85f}, {-3.1f, 4.95f}};
  kit.solid(extrudedSolid(gable, -halfZ, halfZ), glm::mat4(1.0f), BarnRed);
  const glm::vec3 roofLine[] = {{-4.35f, 3.45f, 0.0f},
                                {-3.2f, 5.05f, 0.0f},
                                {0.0f, 6.0f, 0.0f},
                                {3.2f, 5.05f, 0.0f},
                                {4.35f, 3.45f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = roofLine[i], b = roofLine[i + 1];
    const glm::vec3 mid = (a + b) * 0.5f;
    const glm::vec3 along = glm::normalize(b - a);
    const glm::vec3 normal = glm::normalize(glm::vec3(-along.y, along.x, 0.0f));
    const float length = glm::length(b - a) + 0.12f;
    kit.solid(boxSolid(glm::vec3(0.5f)),
              beamPlacement(mid - glm::vec3(0, 0, halfZ + 0.3f),
                            mid + glm::vec3(0, 0, halfZ + 0.3f), length, 0.16f, normal),
              i == 1 || i == 2 ? Roof : RoofDark);
  }
  // White corner boards.
  for (float x : {-halfX, halfX}) {
    for (float z : {-halfZ, halfZ}) kit.box({x, wall * 0.5f, z}, {0.2f, wall, 0.2f}, Trim);
  }
  for (float facing : {1.0f, -1.0f}) {
    const float z = facing * halfZ;
    // The big door: dark red with a white frame and cross braces; the hay loft above it.
    framedPanel(kit, {0.0f, 1.5f, z}, {3.0f, 2.9f}, facing, BarnRedDark);
    const float bz = z + facing * 0.1f;
    kit.beam({-1.45f, 0.08f, bz}, {1.45f, 2.92f, bz}, 0.14f, 0.05f, Trim, {0, 0, 1});
    kit.beam({1.45f, 0.08f, bz}, {-1.45f, 2.92f, bz}, 0.14f, 0.05f, Trim, {0, 0, 1});
    framedPanel(kit, {0.0f, 4.45f, z}, {1.5f, 1.1f}, facing, Window);
  }
  for (float facing : {1.0f, -1.0f}) {
    for (float z : {-2.6f, 2.6f}) sideWindow(kit, facing * halfX, 2.3f, z, facing);
  }
  return rigidProp("Barn", kit.take());
}

}  // namespace tools::props
