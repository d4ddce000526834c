/*
 * Builds three props to one pattern: a kit for the fixed post or pole in ground coordinates, a
 * second for the moving part with its hanging point at the origin, and swingingProp() to join them
 * at the pivot. Changing a pivot carries the moving part along, but the arm or hook it hangs from
 * must be moved to match. take() moves the mesh out, so it is the last call on each kit.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tools/models/prop_kit.h"
#include "tools/models/props.h"

namespace tools::props {

using namespace palette;

ModelFile sign() {
  PropKit post;
  post.box({0.0f, 1.2f, 0.0f}, {0.16f, 2.4f, 0.16f}, WoodDark);
  post.beam({-0.08f, 2.28f, 0.0f}, {1.05f, 2.28f, 0.0f}, 0.1f, 0.1f, WoodDark);
  post.beam({0.0f, 1.8f, 0.0f}, {0.5f, 2.28f, 0.0f}, 0.08f, 0.08f, WoodDark, {0, 0, 1});
  // The arm's underside is at 2.28 - 0.05 = 2.23. The hook box below reaches 0.02 above the pivot,
  // to 2.24, so it overlaps the arm and leaves no gap.
  const glm::vec3 pivot(0.85f, 2.22f, 0.0f);

  // Hanging from one hook by two chains, so it can swing in its own plane.
  PropKit board;
  board.box({0.0f, -0.02f, 0.0f}, {0.06f, 0.08f, 0.06f}, Metal);
  board.beam({0.0f, -0.04f, 0.0f}, {-0.36f, -0.38f, 0.0f}, 0.025f, 0.025f, Metal, {0, 0, 1});
  board.beam({0.0f, -0.04f, 0.0f}, {0.36f, -0.38f, 0.0f}, 0.025f, 0.025f, Metal, {0, 0, 1});
  board.box({0.0f, -0.67f, 0.0f}, {0.9f, 0.56f, 0.06f}, SignBoard);
  // The frame bars are 0.08 deep against the board's 0.06, so they stand out 0.01 on each face
  // while covering its edges.
  board.box({0.0f, -0.38f, 0.0f}, {0.98f, 0.07f, 0.08f}, WoodDark);
  board.box({0.0f, -0.96f, 0.0f}, {0.98f, 0.07f, 0.08f}, WoodDark);
  board.box({-0.46f, -0.67f, 0.0f}, {0.07f, 0.6f, 0.08f}, WoodDark);
  board.box({0.46f, -0.67f, 0.0f}, {0.07f, 0.6f, 0.08f}, WoodDark);
  // A horseshoe on both faces: seven short bars round an arch, open at the bottom.
  for (float side : {-1.0f, 1.0f}) {
    // The board's face is at 0.03, so bars 0.02 thick centred at 0.035 are partly sunk into it.
    const float z = side * 0.035f;
    for (int i = 0; i < 7; ++i) {
      // Each bar spans 3.84 / 7, about 0.55 radians, and ends at the angle where the next begins,
      // so the arch has no gaps.
      const float a0 = -0.35f + 3.84f * static_cast<float>(i) / 7.0f;
      const float a1 = -0.35f + 3.84f * static_cast<float>(i + 1) / 7.0f;
      const glm::vec3 p0(0.17f * std::cos(a0 - 0.2f), -0.66f + 0.17f * std::sin(a0 - 0.2f), z);
      const glm::vec3 p1(0.17f * std::cos(a1 - 0.2f), -0.66f + 0.17f * std::sin(a1 - 0.2f), z);
      board.beam(p0, p1, 0.06f, 0.02f, Gold, {0, 0, 1});
    }
  }
  return swingingProp("Sign", post.take(), pivot, board.take());
}

ModelFile lantern() {
  PropKit post;
  post.box({0.0f, 1.3f, 0.0f}, {0.14f, 2.6f, 0.14f}, Metal);
  post.box({0.0f, 0.06f, 0.0f}, {0.3f, 0.12f, 0.3f}, Metal);
  post.beam({-0.07f, 2.55f, 0.0f}, {0.62f, 2.55f, 0.0f}, 0.07f, 0.07f, Metal);
  // This beam is vertical, so the default up of +Y would run along it and give no sideways
  // direction; +Z is square to it. Its lower end is the pivot.
  post.beam({0.62f, 2.59f, 0.0f}, {0.62f, 2.47f, 0.0f}, 0.04f, 0.04f, Metal, {0, 0, 1});
  const glm::vec3 pivot(0.62f, 2.47f, 0.0f);

  PropKit lamp;
  lamp.beam({0.0f, 0.0f, 0.0f}, {0.0f, -0.2f, 0.0f}, 0.025f, 0.025f, Metal, {0, 0, 1});
  // 0.785398 radians is an eighth of a turn, which brings the corners of a four-sided solid to
  // where the middles of its sides were.
  lamp.solid(prismSolid(4, 0.17f, 0.03f, -0.34f, -0.2f),
             placed(glm::vec3(0.0f), glm::vec3(1.0f),
                    glm::angleAxis(0.785398f, glm::vec3(0.0f, 1.0f, 0.0f))),
             Metal);
  lamp.box({0.0f, -0.52f, 0.0f}, {0.2f, 0.34f, 0.2f}, LanternGlow);
  for (float x : {-0.11f, 0.11f}) {
    for (float z : {-0.11f, 0.11f}) lamp.box({x, -0.52f, z}, {0.035f, 0.36f, 0.035f}, Metal);
  }
  lamp.box({0.0f, -0.72f, 0.0f}, {0.26f, 0.06f, 0.26f}, Metal);
  return swingingProp("Lantern", post.take(), pivot, lamp.take());
}

ModelFile flag() {
  PropKit pole;
  pole.solid(prismSolid(8, 0.06f, 0.045f, 0.0f, 3.6f), glm::mat4(1.0f), PoleWhite);
  pole.solid(icosphereSolid(1), placed({0.0f, 3.68f, 0.0f}, glm::vec3(0.1f)), Gold);
  const glm::vec3 pivot(0.05f, 3.5f, 0.0f);

  // The cloth in four panels with a slight zigzag, red above a yellow stripe.
  PropKit cloth;
  // Five edges bound four panels; neighbours share an edge, so the cloth stays joined.
  const float xs[] = {0.0f, 0.34f, 0.68f, 1.02f, 1.36f};
  const float zs[] = {0.0f, 0.06f, -0.04f, 0.07f, -0.02f};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a(xs[i], 0.0f, zs[i]), b(xs[i + 1], 0.0f, zs[i + 1]);
    // Beams are placed by their centre line: red covers 0 down to -0.54, and yellow carries on
    // from there to -0.8.
    cloth.beam(a + glm::vec3(0, -0.27f, 0), b + glm::vec3(0, -0.27f, 0), 0.025f, 0.54f, FlagRed);
    cloth.beam(a + glm::vec3(0, -0.67f, 0), b + glm::vec3(0, -0.67f, 0), 0.025f, 0.26f, FlagYellow);
  }
  return swingingProp("Flag", pole.take(), pivot, cloth.take());
}

}  // namespace tools::props
