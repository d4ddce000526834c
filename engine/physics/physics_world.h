// Physics world: colliders, raycasts, trigger entries and a character controller.
//
// A World is a standalone set of bodies that knows nothing of scene objects. Collider
// components create bodies, push their poses each frame with setPose (pushing an unchanged pose
// costs almost nothing), and ask once per frame for trigger entries:
//
//   World world;
//   BodyId ground = world.create({.shape = Shape::heightField(field)});
//   BodyId carrot = world.create({.shape = Shape::sphere(0.5f), .pose = {.position = p},
//                                 .trigger = true});
//   BodyId horse = world.create({.shape = Shape::capsule(0.5f, 2.0f, {0, 1, 0}), .moving = true});
//   auto moved = world.moveCharacter(horse, {}, feet, velocity * dt);
//   world.setPose(horse, {.position = moved.position});
//   world.findTriggerEntries([](BodyId trigger, BodyId other) { ... });
//
// Errors: a shape that cannot be built (non-positive sizes, a height field whose heights do not
// match its grid) makes create return an invalid id and setShape keep the old shape, each with
// one error in the log. Calls with stale or invalid ids do nothing (logged once). Non-finite
// poses or moves are ignored with a logged warning. Nothing throws.
//
// Costs: bodies sit in a uniform grid over the ground plane (X and Z), so a query touches only
// the bodies near it; bodies too large for the grid (terrain, big floors) are kept in a short
// list that every query tests. The world is single-threaded: const queries use scratch memory.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/physics/body.h"

namespace engine::physics {

struct WorldSettings {
  float cellSize = 4.0f;     // edge of a broad-phase grid cell, world units
  int maxCellsPerBody = 64;  // bodies covering more cells go to the always-tested list
};

class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(World&&) noexcept;
  World& operator=(World&&) noexcept;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  BodyId create(const BodyDesc& desc);
  void destroy(BodyId body);
  bool alive(BodyId body) const;

  void setPose(BodyId body, const Pose& pose);
  void setEnabled(BodyId body, bool enabled);
  void setShape(BodyId body, const Shape& shape);

  // The nearest body whose surface the ray enters within maxDistance (infinity allowed).
  // direction need not be normalised; the hit distance is in world units. A ray that starts
  // inside a shape does not hit that shape. Triggers are skipped unless hitTriggers; a body is
  // tested when bit (1 << layer) of layerMask is set.
  std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask = ~0u, bool hitTriggers = false) const;

  // An upright capsule whose feet are at `position` (the capsule is centred at
  // position + center). Lengths in world units, slopeLimit in degrees: ground steeper than it
  // blocks like a wall. Contacts closer than skinWidth count as touching.
  struct Character {
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.02f;
    glm::vec3 center{0.0f, 1.0f, 0.0f};
  };
  struct MoveResult {
    glm::vec3 position{0.0f};
    bool grounded = false;  // standing on walkable ground after the move
    bool hitSides = false;  // blocked by a wall or a too-steep slope during the move
    bool hitAbove = false;  // blocked by a ceiling during the move
  };
  // Moves the character by displacement, sliding along what it hits (every enabled non-trigger
  // body except capsuleBody and the bodies of its group). It climbs steps up to stepOffset (rolling
  // its rounded bottom over their edge, or lifting over them when the step is taller than the
  // radius), and when it started on the ground and is not rising, it follows the ground down by up
  // to stepOffset. The move is cut into substeps no longer than half the radius (at most 1024), so
  // it cannot pass through thin walls.
  MoveResult moveCharacter(BodyId capsuleBody, const Character& character, glm::vec3 position,
                           glm::vec3 displacement) const;

  // Calls onEnter(trigger, other) for each pair of an enabled trigger and an enabled moving body
  // that overlap now and did not at the previous call. A pair that stops overlapping (or whose
  // body is disabled or destroyed) and overlaps again is reported again. The callback may
  // create, destroy or disable bodies; pairs whose bodies died earlier in the same call are
  // skipped.
  void findTriggerEntries(const std::function<void(BodyId trigger, BodyId other)>& onEnter);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
