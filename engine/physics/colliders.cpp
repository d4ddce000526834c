/*
 * Keeps one physics world per scene in step with the scene's transforms, and reports raycast hits
 * and trigger entries in terms of colliders. Bodies are created lazily: a new collider only joins
 * the scene's list, and its body appears at the first sync while it is active. Each body carries
 * its collider's address, which is how a raycast hit finds its way back. A frame's step syncs
 * every collider, lets the controllers fall, then gathers trigger entries and notifies both sides.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"

namespace engine {
namespace {

struct PhysicsScene {
  physics::World world;
  std::vector<Collider*> colliders;  // every collider created in the scene, in creation order
  std::vector<CharacterController*> controllers;  // the character controllers among them
  std::uint64_t syncedAt = 0;  // the scene's changes() when every collider was last in step
};

// Creates the scene's physics data on first use. The raw pointer outlives the local shared_ptr
// because the scene keeps its own reference.
PhysicsScene& physicsOf(Scene& scene) {
  auto* data = scene.moduleData<PhysicsScene>("physics");
  if (!data) {
    auto created = std::make_shared<PhysicsScene>();
    data = created.get();
    scene.setModuleData("physics", created);
  }
  return *data;
}

// Brings every collider's body in line with its object. Every raycast does this too: nothing
// to do when the scene saw no change a collider could follow, and otherwise the still colliders
// (nearly all of them) are passed over with an inline check.
void syncAll(Scene& scene) {
  PhysicsScene& p = physicsOf(scene);
  if (p.syncedAt == scene.changes()) return;
  for (Collider* c : p.colliders) {
    if (!c->inStep(p.world)) c->sync(p.world);
  }
  p.syncedAt = scene.changes();
}

// Linear search by body id; null when no listed collider owns the body, and the caller drops such
// pairs.
Collider* colliderOf(physics::World& world, physics::BodyId id, const PhysicsScene& p) {
  for (Collider* c : p.colliders) {
    if (c->body() == id) return c;
  }
  (void)world;
  return nullptr;
}

void notify(GameObject& object, Collider& other) {
  Scene& scene = object.scene();
  // Copy: a handler may add components.
  std::vector<Component*> receivers;
  for (const auto& c : object.components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    // An earlier handler in this loop may have ended a later component, so each is checked just
    // before its turn.
    if (c->alive()) scene.sendTriggerEnter(*c, other);
  }
}

}  // namespace

void Collider::onCreate() {
  PhysicsScene& p = physicsOf(gameObject().scene());
  p.colliders.push_back(this);
  transform().watch();
  // The new collider has no body yet. Noting a change keeps syncAll from taking its early return
  // and passing it over.
  gameObject().scene().noteChange();
  if (auto* controller = dynamic_cast<CharacterController*>(this)) {
    p.controllers.push_back(controller);
  }
}

Collider::~Collider() {
  if (world_) world_->destroy(body_);
  // Looks the data up directly rather than through physicsOf, which would create a fresh
  // PhysicsScene during destruction.
  if (auto* p = gameObject().scene().moduleData<PhysicsScene>("physics")) {
    p->colliders.erase(std::remove(p->colliders.begin(), p->colliders.end(), this),
                       p->colliders.end());
    // Only the Collider part is left here, so controllers are matched by address.
    std::erase_if(p->controllers, [this](const Collider* c) { return c == this; });
  }
}

// Walks from the collider's own object upward, so the nearest controller wins and a
// CharacterController finds a controller on its own object first.
const CharacterController* Collider::carrier() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().findComponent<CharacterController>()) return c;
  }
  return nullptr;
}

physics::Pose Collider::pose() {
  const Transform& t = transform();
  physics::Pose pose{t.position(), t.rotation(), t.lossyScale()};
  poseChanges_ = t.worldChanges();
  return pose;
}

// Shape, trigger flag, moving, group and layer are read only here. Later syncs push just the pose
// and the enabled state, so changing those fields afterwards does not reach an existing body.
void Collider::createBody(physics::World& world) {
  world_ = &world;
  lastShape_ = shape();
  physics::BodyDesc desc;
  desc.shape = lastShape_;
  desc.pose = pose();
  desc.trigger = isTrigger;
  const CharacterController* carrying = carrier();
  desc.moving = moving || carrying;
  // The controller's address serves as a group id: all colliders carried by one controller share
  // it, and uncarried ones get 0.
  desc.group = reinterpret_cast<std::uintptr_t>(carrying);
  desc.layer = static_cast<std::uint32_t>(gameObject().layer());
  desc.user = reinterpret_cast<std::uintptr_t>(this);
  body_ = world.create(desc);
  bodyEnabled_ = true;
}

bool Collider::inStep(const physics::World& world) const {
  const bool active = enabledAndLive();
  // The pose is not compared while inactive, so a disabled collider may move without being synced;
  // sync catches up once it is active again.
  return body_.valid() && world_ == &world && active == bodyEnabled_ &&
         (!active || gameObject().transform().worldChanges() == poseChanges_);
}

void Collider::sync(physics::World& world) {
  const GameObject& object = gameObject();
  const bool active = enabledAndLive();
  if (!body_.valid() || world_ != &world) {
    // An inactive collider gets no body until it becomes active. createBody already reads the
    // current pose, so nothing is left to push.
    if (active) createBody(world);
    return;
  }
  // Handled before the pose check so that a collider just switched on goes on to receive any
  // movement it missed.
  if (active != bodyEnabled_) {
    world.setEnabled(body_, active);
    bodyEnabled_ = active;
  }
  // Most colliders stand still: only a transform that moved since the last push is read.
  if (!active || object.transform().worldChanges() == poseChanges_) return;
  world.setPose(body_, pose());
}

physics::Shape BoxCollider::shape() const {
  return physics::Shape::box(size * 0.5f, center);
}

physics::Shape SphereCollider::shape() const {
  return physics::Shape::sphere(radius, center);
}

physics::Shape CapsuleCollider::shape() const {
  return physics::Shape::capsule(radius, height, center);
}

// Builds the heights on first call and caches them, so later edits to size, hills or the other
// fields do not change the ground.
const physics::HeightField& TerrainCollider::field() const {
  if (field_) return *field_;
  auto f = std::make_shared<physics::HeightField>();
  f->cellSize = std::max(0.25f, cellSize);
  // Columns count samples, one more than the cells: size 100 with cells of 2 gives 51. Rounding up
  // means the grid can be wider than size, which is why the half extents below come from the
  // field.
  f->columns = std::max(2, static_cast<int>(std::ceil(size.x / f->cellSize)) + 1);
  f->rows = std::max(2, static_cast<int>(std::ceil(size.z / f->cellSize)) + 1);
  f->heights.resize(static_cast<std::size_t>(f->columns) * static_cast<std::size_t>(f->rows));
  const float halfX = f->sizeX() * 0.5f, halfZ = f->sizeZ() * 0.5f;
  for (int r = 0; r < f->rows; ++r) {
    for (int c = 0; c < f->columns; ++c) {
      const float x = c * f->cellSize - halfX, z = r * f->cellSize - halfZ;
      float h = 0.0f;
      for (const Vec3& hill : hills) {
        // A hill stores its ground position in x and y and its height in z, so hill.y is compared
        // with the world's z axis.
        const float dx = x - hill.x, dz = z - hill.y;
        h += hill.z * std::exp(-(dx * dx + dz * dz) / (hillRadius * hillRadius));
      }
      if (flatRadius > 0.0f) {
        // Smoothstep from 0 at flatRadius to 1 one hillRadius further out. With flatRadius 10 and
        // hillRadius 12, a point 16 from the centre has t = 0.5 and keeps half its height. The rim
        // is added afterwards and is not flattened.
        const float t =
            std::clamp((std::hypot(x, z) - flatRadius) / std::max(hillRadius, 1e-3f), 0.0f, 1.0f);
        h *= t * t * (3.0f - 2.0f * t);
      }
      if (rimHeight > 0.0f) {
        // The ground rises toward the edge so the world ends in a bank, not a cliff.
        const float edge = std::min(halfX - std::abs(x), halfZ - std::abs(z));
        const float band = 12.0f;
        // Squared falloff: at the border the full rimHeight is added, 6 units inside a quarter of
        // it, and from 12 units inward nothing.
        if (edge < band) h += rimHeight * (1.0f - edge / band) * (1.0f - edge / band);
      }
      f->heights[static_cast<std::size_t>(r * f->columns + c)] = h;
    }
  }
  field_ = f;
  return *field_;
}

physics::Shape TerrainCollider::shape() const {
  // Must come first: this call fills field_, which the next line hands to the shape.
  const physics::HeightField& f = field();
  physics::Shape s = physics::Shape::heightField(field_);
  s.center = center + Vec3(-f.sizeX() * 0.5f, 0.0f, -f.sizeZ() * 0.5f);
  return s;
}

physics::Shape CharacterController::shape() const {
  return physics::Shape::capsule(radius, height, center);
}

void CharacterController::move(Vec3 displacement) {
  PhysicsScene& p = physicsOf(gameObject().scene());
  // Gives moveCharacter an up-to-date body to work with, creating it if this is the first use.
  sync(p.world);
  physics::World::Character character{radius, height, stepOffset, slopeLimit, skinWidth, center};
  const auto result =
      p.world.moveCharacter(body(), character, transform().position(), displacement);
  transform().setPosition(result.position);
  grounded_ = result.grounded;
  // Pushes the new position at once, so controllers moved later in the same frame meet this one
  // where it now stands.
  sync(p.world);
}

void CharacterController::fall(float dt) {
  if (gravity <= 0.0f) return;
  // On the ground the speed restarts at one step's worth instead of building up, yet still presses
  // down so that move refreshes grounded_. With gravity 10 and dt 0.1, a grounded character tries
  // to sink 0.1; in the air the speed goes 1, 2, 3.
  fallSpeed_ = grounded_ ? gravity * dt : fallSpeed_ + gravity * dt;
  move({0.0f, -fallSpeed_ * dt, 0.0f});
  if (grounded_) fallSpeed_ = 0.0f;
}

void CharacterController::launch(float upSpeed) {
  fallSpeed_ = -upSpeed;
  // Without this, fall would take its grounded branch and overwrite the upward speed. After
  // launch(5) with gravity 10 and dt 0.1, the first fall has speed -4 and rises 0.4.
  grounded_ = false;
}

void CharacterController::placeAt(Vec3 position) {
  transform().setPosition(position);
  fallSpeed_ = 0.0f;
  grounded_ = false;
  sync(physicsOf(gameObject().scene()).world);
}

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  std::uint32_t layerMask) {
  Scene& scene = Engine::current().scene();
  // Transforms may have moved since the last step, so bodies are brought in line before the ray is
  // cast.
  syncAll(scene);
  PhysicsScene& p = physicsOf(scene);
  auto hit = p.world.raycast(origin, direction, maxDistance, layerMask, false);
  if (!hit) return std::nullopt;
  return RaycastHit{reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(hit->user)), hit->point,
                    hit->distance};
}

void PhysicsSystem::run(Engine& engine) {
  if (!engine.hasScene()) return;
  Scene& scene = engine.scene();
  PhysicsScene& p = physicsOf(scene);
  syncAll(scene);
  const float dt = engine.time().delta;
  // Iterates over a copy, so a change to the controller list cannot invalidate the loop.
  for (CharacterController* controller : std::vector<CharacterController*>(p.controllers)) {
    if (controller->isActiveAndEnabled()) controller->fall(dt);
  }
  // Entries are collected first and handlers run afterwards, because a handler may create or
  // destroy colliders while the world is still being searched.
  std::vector<std::pair<Collider*, Collider*>> entries;
  p.world.findTriggerEntries([&](physics::BodyId trigger, physics::BodyId other) {
    Collider* t = colliderOf(p.world, trigger, p);
    Collider* o = colliderOf(p.world, other, p);
    if (t && o) entries.emplace_back(t, o);
  });
  for (auto [trigger, other] : entries) {
    // Both liveness records are taken before the first notify, so the check after it reads them
    // without going through colliders the handler may have destroyed.
    const auto triggerLife = trigger->liveness(), otherLife = other->liveness();
    if (!triggerLife->alive || !otherLife->alive) continue;
    notify(trigger->gameObject(), *other);
    if (triggerLife->alive && otherLife->alive) notify(other->gameObject(), *trigger);
  }
}

void registerPhysics() {
  registerType<BoxCollider>("BoxCollider")
      .field("isTrigger", &BoxCollider::isTrigger)
      .field("moving", &BoxCollider::moving)
      .field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size);
  registerType<SphereCollider>("SphereCollider")
      .field("isTrigger", &SphereCollider::isTrigger)
      .field("moving", &SphereCollider::moving)
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
  registerType<CapsuleCollider>("CapsuleCollider")
      .field("isTrigger", &CapsuleCollider::isTrigger)
      .field("moving", &CapsuleCollider::moving)
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
  // Unlike the other shapes, terrain registers neither isTrigger nor moving.
  registerType<TerrainCollider>("TerrainCollider")
      .field("center", &TerrainCollider::center)
      .field("size", &TerrainCollider::size)
      .field("cellSize", &TerrainCollider::cellSize)
      .field("hills", &TerrainCollider::hills)
      .field("hillRadius", &TerrainCollider::hillRadius)
      .field("rimHeight", &TerrainCollider::rimHeight)
      .field("flatRadius", &TerrainCollider::flatRadius);
  registerType<CharacterController>("CharacterController")
      .field("center", &CharacterController::center)
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth)
      .field("gravity", &CharacterController::gravity);
}

}  // namespace engine
