// Collider components: box, sphere, capsule and terrain colliders on scene objects, the
// character controller, and the physics system that keeps the scene's physics world in step.
//
// Colliders follow their object's world pose; a disabled collider, or one on an inactive
// object, takes part in nothing. Colliders that move with a character controller (on its
// object or below it), and any collider marked `moving`, enter triggers: every component on
// both objects that overrides onTriggerEnter hears of it, in the simulation step of the frame.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Scene;
class CharacterController;

class Collider : public Component {
 public:
  bool isTrigger = false;
  bool moving = false;
  Vec3 center{0.0f};

  ~Collider() override;
  void onCreate() override;
  // Brings the body in line with the object (creating it on first use).
  void sync(physics::World& world);
  // Whether the body already matches the object, so sync would do nothing.
  bool inStep(const physics::World& world) const;
  physics::BodyId body() const { return body_; }
  // The character controller this collider moves with (on its object or above), if any.
  const CharacterController* carrier() const;

 protected:
  virtual physics::Shape shape() const = 0;

 private:
  // The object's world pose, noting which change of its transform it is.
  physics::Pose pose();
  void createBody(physics::World& world);

  physics::World* world_ = nullptr;
  physics::BodyId body_;
  std::uint32_t poseChanges_ = 0;
  bool bodyEnabled_ = true;
  physics::Shape lastShape_;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};

 protected:
  physics::Shape shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  physics::Shape shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

 protected:
  physics::Shape shape() const override;
};

// Rolling ground: a height field of `size` (x by z, from the object's position), with round
// hills given as (x, z, height) and a common radius, and a rim of raised ground at its edge.
// Within flatRadius of the field's centre the ground stays level; hills rise beyond it over
// one hill radius, so what stands on that level ground (a ring of fences) is never buried.
class TerrainCollider : public Collider {
 public:
  Vec3 size{100.0f, 0.0f, 100.0f};
  float cellSize = 2.0f;
  std::vector<Vec3> hills;
  float hillRadius = 12.0f;
  float rimHeight = 0.0f;
  float flatRadius = 0.0f;

  const physics::HeightField& field() const;

 protected:
  physics::Shape shape() const override;

 private:
  mutable std::shared_ptr<physics::HeightField> field_;
};

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;
  float skinWidth = 0.02f;
  float gravity = 0.0f;  // units per second squared pulling down between moves; 0 for none

  // Moves by the displacement in world units, sliding along what it meets.
  void move(Vec3 displacement);
  bool isGrounded() const { return grounded_; }
  void fall(float dt);
  // Sends the character up at `upSpeed` units per second; gravity brings it down along an arc,
  // so the way across it stays the mover's.
  void launch(float upSpeed);
  // Puts the character at a place at rest: the fall it was in is forgotten.
  void placeAt(Vec3 position);

 protected:
  physics::Shape shape() const override;

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0.0f;
};

struct RaycastHit {
  Collider* collider;
  Vec3 point;
  float distance;
};

// The first collider hit along the ray within the distance, in the current scene.
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = ~0u);

class PhysicsSystem : public System {
 public:
  void run(Engine& engine) override;
};

void registerPhysics();

}  // namespace engine
