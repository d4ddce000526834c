// Physics bodies: the value types a World is fed with and answers in.
//
// A body is one shape placed by a pose. Shapes live in the body's local space; the pose scales
// them (boxes and height fields per axis; sphere and capsule radii by the largest relevant axis,
// capsule height by Y), rotates and then translates them. Bodies are named by BodyId, an index
// plus a generation, so an id kept after its body was destroyed is recognised as stale and every
// call with it does nothing instead of touching another body.
#pragma once
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

struct BodyId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  friend auto operator<=>(const BodyId&, const BodyId&) = default;
};

enum class ShapeType { Box, Sphere, Capsule, HeightField };

// Terrain heights on a regular grid of columns x rows samples (columns along local X, rows along
// local Z), stored row-major: heights[row * columns + column]. The local origin is the corner of
// sample (0, 0); sample (c, r) sits at (c * cellSize, height, r * cellSize). Each cell is split
// into two triangles along its diagonal from (c, r) to (c + 1, r + 1); collisions and heightAt
// use the same triangles. The ground is solid below the surface: rays hit it from above only.
struct HeightField {
  int columns = 0;
  int rows = 0;
  float cellSize = 1.0f;
  std::vector<float> heights;

  // Surface height at local (x, z); points outside the field take the height of its nearest edge.
  float heightAt(float x, float z) const;
  float sizeX() const { return static_cast<float>(columns - 1) * cellSize; }
  float sizeZ() const { return static_cast<float>(rows - 1) * cellSize; }
};

struct Shape {
  ShapeType type = ShapeType::Box;
  glm::vec3 center{0.0f};                    // offset of the shape in the body's local space
  glm::vec3 halfExtents{0.5f};               // box
  float radius = 0.5f;                       // sphere, capsule
  float height = 2.0f;                       // capsule: total height along local Y, caps included
  std::shared_ptr<const HeightField> field;  // height field

  static Shape box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f));
  static Shape sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
  static Shape capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
  static Shape heightField(std::shared_ptr<const HeightField> field);
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  friend bool operator==(const Pose&, const Pose&) = default;
};

struct BodyDesc {
  Shape shape;
  Pose pose;
  bool trigger = false;     // reports entries instead of blocking; raycasts skip it unless asked
  bool enabled = true;      // a disabled body takes part in nothing
  bool moving = false;      // moving bodies are the ones tested against triggers
  std::uint32_t layer = 0;  // 0..31, matched against raycast layer masks
  std::uint64_t user = 0;   // handed back in ray hits, e.g. the owning component
  // Bodies of one non-zero group move together (a character and the colliders it carries):
  // a character controller never collides with its own group.
  std::uint64_t group = 0;
};

struct RayHit {
  BodyId body;
  std::uint64_t user = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine::physics
