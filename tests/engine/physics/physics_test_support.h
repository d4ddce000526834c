// Small builders shared by the physics tests.
#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world.h"

namespace engine::physics::testing {

// Positive angles follow the right-hand rule: aboutY(90) turns local +Z to world +X.
inline glm::quat aboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}
// aboutZ(90) turns local +Y to world -X, which lays an upright capsule along the X axis.
inline glm::quat aboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}
inline glm::quat aboutX(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// glm's quaternion constructor takes w first, so the default rotation (1, 0, 0, 0) is the
// identity.
inline BodyDesc solid(Shape shape, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0),
                      glm::vec3 scale = glm::vec3(1.0f)) {
  BodyDesc desc;
  desc.shape = std::move(shape);
  desc.pose = {position, rotation, scale};
  return desc;
}

inline BodyDesc trigger(Shape shape, glm::vec3 position,
                        glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  BodyDesc desc = solid(std::move(shape), position, rotation);
  desc.trigger = true;
  return desc;
}

inline BodyDesc mover(Shape shape, glm::vec3 position) {
  BodyDesc desc = solid(std::move(shape), position);
  desc.moving = true;
  return desc;
}

// A box whose top face is at y = top, spanning the given half size in X and Z.
inline BodyDesc floorBox(float top = 0.0f, float halfSize = 100.0f) {
  // The box is 1 high, so its centre sits 0.5 below the top: top = 2 puts the centre at y = 1.5
  // and the underside at y = 1.
  return solid(Shape::box({halfSize, 0.5f, halfSize}), {0.0f, top - 0.5f, 0.0f});
}

inline std::shared_ptr<HeightField> makeField(int columns, int rows, float cellSize,
                                              const std::function<float(float, float)>& height) {
  auto field = std::make_shared<HeightField>();
  field->columns = columns;
  field->rows = rows;
  field->cellSize = cellSize;
  // Rows are the outer loop, so sample (c, r) lands at index r * columns + c. With 11 samples and
  // a cell size of 1 the field spans 0 to 10, not 11.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      field->heights.push_back(
          height(static_cast<float>(c) * cellSize, static_cast<float>(r) * cellSize));
    }
  }
  return field;
}

}  // namespace engine::physics::testing
