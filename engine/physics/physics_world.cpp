/*
 * Keeps bodies in reusable slots and mirrors their world bounds in the grid, which hands raycasts
 * and trigger queries their candidates. An id pairs a slot index with a generation, and destroy,
 * alive and the setters resolve it through find. A change of pose or shape must be stored first,
 * then placed, then moved in the grid. findTriggerEntries compares its pairs with those of its
 * previous call, so what it reports depends on when it last ran.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/detail/overlap.h"
#include "engine/physics/detail/ray_tests.h"
#include "engine/physics/detail/world_impl.h"

namespace engine::physics {
namespace {

using detail::Body;

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const Pose& pose) {
  return finite(pose.position) && finite(pose.scale) && std::isfinite(pose.rotation.w) &&
         std::isfinite(pose.rotation.x) && std::isfinite(pose.rotation.y) &&
         std::isfinite(pose.rotation.z);
}

// A quaternion too short to divide by becomes the identity rotation, so a zero-filled one still
// gives a usable pose.
Pose normalised(Pose pose) {
  float length = glm::length(pose.rotation);
  pose.rotation = length > 1e-6f ? pose.rotation / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return pose;
}

// The key contains the call's name, so each kind of call has its own once-only warning.
void warnStale(const char* call) {
  logOnce(LogLevel::Warning, std::string("physics.stale.") + call,
          std::string("physics: ") + call + " called with a destroyed or invalid body id; ignored");
}

// Height fields are static ground: they cannot be triggers nor moving bodies.
bool fieldRolesOk(const Shape& shape, bool trigger, bool moving) {
  if (shape.type != ShapeType::HeightField || (!trigger && !moving)) return true;
  logWarning("physics: a height field cannot be a trigger or a moving body");
  return false;
}

// Reads shape, pose and fieldRange, so all three must be current. The grid is not told; callers
// pass it the new bounds next.
void place(Body& body) {
  body.placed = detail::placeShape(body.shape, body.pose, body.fieldRange);
}

}  // namespace

// A reused slot has another generation, so an old id fails instead of reaching the new occupant:
// once {3, 1} is destroyed, the next body in slot 3 is {3, 2}.
Body* World::Impl::find(BodyId id) {
  if (id.index >= bodies.size()) return nullptr;
  Body& body = bodies[id.index];
  return body.alive && body.generation == id.generation ? &body : nullptr;
}

const Body* World::Impl::find(BodyId id) const {
  // The non-const overload changes nothing, so the const one can share its lookup.
  return const_cast<Impl*>(this)->find(id);
}

World::World(WorldSettings settings) : impl_(std::make_unique<Impl>(settings)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it; move assignment does too.
World::~World() = default;
World::World(World&&) noexcept = default;
World& World::operator=(World&&) noexcept = default;

BodyId World::create(const BodyDesc& desc) {
  // Checked before a slot is taken, so a rejected shape leaves the world unchanged.
  if (auto problem = detail::shapeProblem(desc.shape)) {
    logError("physics: body not created: " + *problem);
    return {};
  }
  Pose pose = desc.pose;
  if (!finite(pose)) {
    logWarning("physics: body created with a pose that is not finite; using the identity pose");
    pose = Pose{};
  }
  std::uint32_t layer = desc.layer;
  // raycast shifts a 32-bit mask by this value, and a shift by 32 or more is undefined.
  if (layer >= 32) {
    logWarning("physics: layer " + std::to_string(layer) + " is outside 0..31; using 0");
    layer = 0;
  }
  // A height field asking for either role is still created, but with both flags off.
  bool roles = fieldRolesOk(desc.shape, desc.trigger, desc.moving);

  std::uint32_t index;
  if (!impl_->freeIndices.empty()) {
    // The slot keeps the generation destroy gave it, so the id returned below differs from the
    // previous occupant's.
    index = impl_->freeIndices.back();
    impl_->freeIndices.pop_back();
  } else {
    index = static_cast<std::uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  Body& body = impl_->bodies[index];
  body.alive = true;
  body.shape = desc.shape;
  body.pose = normalised(pose);
  body.trigger = roles && desc.trigger;
  body.enabled = desc.enabled;
  body.moving = roles && desc.moving;
  body.layer = layer;
  body.user = desc.user;
  body.group = desc.group;
  body.fieldRange =
      body.shape.field ? detail::heightRange(*body.shape.field) : detail::HeightRange{};
  place(body);
  impl_->grid.insert(index, body.placed.bounds);
  if (body.moving) impl_->movingBodies.push_back(index);
  return {index, body.generation};
}

void World::destroy(BodyId id) {
  Body* body = impl_->find(id);
  if (body == nullptr) {
    warnStale("destroy");
    return;
  }
  impl_->grid.remove(id.index);
  // create lists a slot here exactly when moving is set, so the search finds it; erasing end()
  // would be undefined.
  if (body->moving) {
    auto& moving = impl_->movingBodies;
    moving.erase(std::find(moving.begin(), moving.end(), id.index));
  }
  // Read before the reset below wipes it. The reset also lets go of the shape's shared height
  // field.
  std::uint32_t next = body->generation + 1;
  *body = Body{};
  // A reused slot is never given generation 0: after 4294967295 the sum wraps to 0 and 1 is
  // stored.
  body->generation = next == 0 ? 1 : next;
  impl_->freeIndices.push_back(id.index);
}

bool World::alive(BodyId id) const {
  return impl_->find(id) != nullptr;
}

void World::setPose(BodyId id, const Pose& pose) {
  Body* body = impl_->find(id);
  if (body == nullptr) {
    warnStale("setPose");
    return;
  }
  if (!finite(pose)) {
    logOnce(LogLevel::Warning, "physics.pose.nonfinite",
            "physics: setPose with a pose that is not finite; ignored");
    return;
  }
  Pose next = normalised(pose);
  // The stored pose is normalised, so the comparison must be too; a caller repeating a quaternion
  // of length 2 would otherwise never match and would be placed again each time.
  if (next == body->pose) return;
  body->pose = next;
  place(*body);
  impl_->grid.move(id.index, body->placed.bounds);
}

void World::setEnabled(BodyId id, bool enabled) {
  Body* body = impl_->find(id);
  if (body == nullptr) {
    warnStale("setEnabled");
    return;
  }
  // The body stays in the grid and in movingBodies; queries test the flag instead.
  body->enabled = enabled;
}

void World::setShape(BodyId id, const Shape& shape) {
  Body* body = impl_->find(id);
  if (body == nullptr) {
    warnStale("setShape");
    return;
  }
  if (auto problem = detail::shapeProblem(shape)) {
    logError("physics: shape not changed: " + *problem);
    return;
  }
  // Roles are fixed at creation, so the field is refused here instead of losing its roles as in
  // create. All checks come before the first write, so a refused shape leaves the body as it was.
  if (!fieldRolesOk(shape, body->trigger, body->moving)) return;
  body->shape = shape;
  body->fieldRange = shape.field ? detail::heightRange(*shape.field) : detail::HeightRange{};
  place(*body);
  impl_->grid.move(id.index, body->placed.bounds);
}

std::optional<RayHit> World::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     std::uint32_t layerMask, bool hitTriggers) const {
  float length = glm::length(direction);
  // NaN needs its own test because NaN < 0 is false.
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f ||
      length < 1e-12f) {
    return std::nullopt;
  }
  glm::vec3 unit = direction / length;
  // A ray parallel to an axis gets infinite components here, which hitByRay has to cope with.
  glm::vec3 inverse = 1.0f / unit;
  std::optional<RayHit> nearest;
  // Shrinks with each nearer hit and goes back to walkRay after each visit: with a limit of 100
  // and a hit at 12, later bodies are tested only up to 12.
  float best = maxDistance;
  impl_->grid.walkRay(origin, unit, maxDistance, [&](std::uint32_t index) {
    const Body& body = impl_->bodies[index];
    if (!body.enabled || (body.trigger && !hitTriggers) || ((layerMask >> body.layer) & 1u) == 0 ||
        !body.placed.bounds.hitByRay(origin, inverse, best)) {
      return best;
    }
    // The first hit may lie exactly at maxDistance; later ones must be strictly nearer, so on a
    // tie the body visited first wins.
    if (auto hit = detail::rayShape(body.placed, origin, unit, best);
        hit && (!nearest || hit->t < best)) {
      best = hit->t;
      nearest = RayHit{impl_->idOf(index), body.user, origin + unit * hit->t, hit->normal, hit->t};
    }
    return best;
  });
  return nearest;
}

void World::findTriggerEntries(const std::function<void(BodyId trigger, BodyId other)>& onEnter) {
  Impl& w = *impl_;
  w.currentPairs.clear();
  for (std::uint32_t movingIndex : w.movingBodies) {
    const Body& mover = w.bodies[movingIndex];
    if (!mover.enabled) continue;
    w.grid.query(mover.placed.bounds, [&](std::uint32_t index) {
      const Body& trigger = w.bodies[index];
      // Cheap tests come first, the exact shape test last. Two overlapping triggers that both move
      // yield two pairs, one in each direction.
      if (index == movingIndex || !trigger.trigger || !trigger.enabled ||
          !trigger.placed.bounds.overlaps(mover.placed.bounds) ||
          !detail::shapesOverlap(trigger.placed, mover.placed)) {
        return;
      }
      w.currentPairs.push_back({w.idOf(index), w.idOf(movingIndex)});
    });
  }
  // set_difference needs both lists sorted; previousPairs already is, being an earlier call's
  // sorted list. With {A} before and {A, B} now, only B is entered.
  std::sort(w.currentPairs.begin(), w.currentPairs.end());
  std::vector<detail::TriggerPair> entered;
  std::set_difference(w.currentPairs.begin(), w.currentPairs.end(), w.previousPairs.begin(),
                      w.previousPairs.end(), std::back_inserter(entered));
  // Swapped before any callback runs, so a pair counts as seen even if its callback is skipped
  // below. The old list is cleared at the next call.
  std::swap(w.previousPairs, w.currentPairs);
  // Callbacks may destroy or disable bodies; later pairs with those bodies are dropped.
  for (const detail::TriggerPair& pair : entered) {
    // Looked up again for each pair, since an earlier callback may have changed the bodies.
    const Body* trigger = w.find(pair.trigger);
    const Body* other = w.find(pair.other);
    if (trigger && other && trigger->enabled && other->enabled) onEnter(pair.trigger, pair.other);
  }
}

}  // namespace engine::physics
