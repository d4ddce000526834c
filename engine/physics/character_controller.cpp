// The character controller: an upright capsule moved in short substeps, pushed out of whatever
// it enters after each one. How a contact pushes decides the feel: ground lifts the capsule
// straight up (no creeping down slopes), walls and steep slopes push it sideways only (no riding
// up them on the rounded bottom), ceilings push along their normal. Ground is a face no steeper
// than the slope limit, or an edge under the capsule's bottom no higher than the step offset
// above where its feet were when the move began: that is how the capsule rolls up onto steps,
// even slowly, and never onto a taller one by creeping.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/physics/detail/overlap.h"
#include "engine/physics/detail/world_impl.h"

namespace engine::physics {
namespace {

using detail::Aabb;
using detail::Capsule;
using detail::Contact;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kResolveIterations = 6;
constexpr int kMaxSubsteps = 1024;
constexpr float kMinDepth = 1e-5f;
// Contacts facing down more steeply than this are ceilings.
constexpr float kCeilingNormalY = -0.5f;
// Progress a step-up must add over the plain move to be taken.
constexpr float kStepGain = 1e-4f;
constexpr float kStepTolerance = 1e-3f;

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Pass {
  glm::vec3 position{0.0f};
  bool ground = false;
  bool sides = false;
  bool above = false;
};

class CharacterMover {
 public:
  CharacterMover(const World::Impl& world, const World::Character& character,
                 std::uint32_t selfIndex)
      : world_(world),
        radius_(character.radius),
        skin_(std::max(0.0f, character.skinWidth)),
        stepOffset_(std::max(0.0f, character.stepOffset)),
        center_(character.center),
        halfCore_(std::max(0.0f, 0.5f * character.height - character.radius)),
        maxSubstep_(0.5f * character.radius),
        selfIndex_(selfIndex),
        selfGroup_(selfIndex < world.bodies.size() ? world.bodies[selfIndex].group : 0) {
    float limit = glm::radians(std::clamp(character.slopeLimit, 0.0f, 90.0f));
    // A little slack so a slope exactly at the limit stays walkable; never 0, it divides.
    walkableNormalY_ = std::max(std::cos(limit) - 1e-4f, 0.05f);
  }

  // Everything the move can reach, gathered once from the broad phase; `from` is also where
  // the feet stand for judging which edges are low enough to step onto.
  void begin(glm::vec3 from, glm::vec3 displacement) {
    highestStepEdge_ = from.y + stepOffset_;
    float reach = stepOffset_ + skin_ + radius_;
    Aabb swept = boundsAt(from).merged(boundsAt(from + displacement)).expanded(reach);
    std::vector<std::uint32_t>& obstacles = world_.obstacles;
    obstacles.clear();
    world_.grid.query(swept, [&](std::uint32_t index) {
      const detail::Body& body = world_.bodies[index];
      if (index != selfIndex_ && body.enabled && !body.trigger &&
          (selfGroup_ == 0 || body.group != selfGroup_) && body.placed.bounds.overlaps(swept)) {
        obstacles.push_back(index);
      }
    });
  }

  bool touchesGround(glm::vec3 position) const {
    bool ground = false;
    forEachContact(position, radius_ + skin_, [&](const Contact& contact) {
      if (isGround(contact)) ground = true;
    });
    return ground;
  }

  Pass move(glm::vec3 from, glm::vec3 delta) const {
    int steps = static_cast<int>(std::ceil(glm::length(delta) / maxSubstep_));
    steps = std::clamp(steps, 1, kMaxSubsteps);
    glm::vec3 step = delta / static_cast<float>(steps);
    Pass pass{from};
    for (int i = 0; i < steps; ++i) {
      pass.position += step;
      resolve(pass);
    }
    return pass;
  }

  // Up by the step offset, across, and back down; only worth it when it lands on ground.
  std::optional<Pass> stepUp(glm::vec3 from, glm::vec3 displacement) const {
    Pass up = move(from, kUp * stepOffset_);
    float climbed = up.position.y - from.y;
    if (climbed <= kMinDepth) return std::nullopt;
    Pass across = move(up.position, {displacement.x, 0.0f, displacement.z});
    Pass down = move(across.position, -kUp * (climbed + std::max(0.0f, -displacement.y)));
    // Landing higher than the step offset means the step was too tall after all (the rise of
    // the bottom's roll over an edge adds to the lift).
    if (!down.ground || down.position.y - from.y > stepOffset_ + kStepTolerance)
      return std::nullopt;
    return Pass{down.position, true, up.sides || across.sides || down.sides,
                up.above || across.above};
  }

 private:
  Capsule capsuleAt(glm::vec3 position, float radius) const {
    glm::vec3 middle = position + center_;
    return {middle - kUp * halfCore_, middle + kUp * halfCore_, radius};
  }

  Aabb boundsAt(glm::vec3 position) const {
    Capsule c = capsuleAt(position, radius_);
    return {glm::min(c.a, c.b) - glm::vec3(radius_), glm::max(c.a, c.b) + glm::vec3(radius_)};
  }

  template <class OnContact>
  void forEachContact(glm::vec3 position, float radius, OnContact&& onContact) const {
    Capsule capsule = capsuleAt(position, radius);
    Aabb bounds{glm::min(capsule.a, capsule.b) - glm::vec3(radius),
                glm::max(capsule.a, capsule.b) + glm::vec3(radius)};
    for (std::uint32_t index : world_.obstacles) {
      const detail::WorldShape& shape = world_.bodies[index].placed;
      if (shape.bounds.overlaps(bounds)) detail::capsuleContacts(capsule, bounds, shape, onContact);
    }
  }

  std::optional<Contact> deepestContact(glm::vec3 position) const {
    std::optional<Contact> deepest;
    forEachContact(position, radius_, [&](const Contact& contact) {
      if (contact.depth > kMinDepth && (!deepest || contact.depth > deepest->depth)) {
        deepest = contact;
      }
    });
    return deepest;
  }

  bool isGround(const Contact& contact) const {
    if (contact.normal.y >= walkableNormalY_) return true;
    return contact.edge && contact.normal.y > 0.0f && contact.point.y <= highestStepEdge_;
  }

  // The push out of one contact. Faces are planes, so depth along the chosen direction scales
  // by the cosine; an edge is a point, so the push is solved exactly against the sphere around
  // the capsule core point nearest to it (at `offset` from the edge).
  glm::vec3 pushFor(const Contact& contact, Pass& pass) const {
    glm::vec3 n = contact.normal;
    glm::vec3 offset = n * (radius_ - contact.depth);
    if (isGround(contact)) {
      pass.ground = true;
      return kUp * (contact.edge ? exactPush(offset, kUp) : contact.depth / n.y);
    }
    if (n.y <= kCeilingNormalY) {
      pass.above = true;
      return n * contact.depth;
    }
    pass.sides = true;
    glm::vec3 across{n.x, 0.0f, n.z};
    float acrossLength = glm::length(across);
    if (acrossLength < 0.2f) return n * contact.depth;
    glm::vec3 away = across / acrossLength;
    return away * (contact.edge ? exactPush(offset, away) : contact.depth / acrossLength);
  }

  // How far along the unit `direction` a sphere of the capsule's radius, centred at `offset`
  // from a point, must move to have that point on its surface.
  float exactPush(glm::vec3 offset, glm::vec3 direction) const {
    float along = glm::dot(offset, direction);
    float reachSq = along * along - glm::dot(offset, offset) + radius_ * radius_;
    return std::max(0.0f, std::sqrt(std::max(0.0f, reachSq)) - along);
  }

  void resolve(Pass& pass) const {
    for (int i = 0; i < kResolveIterations; ++i) {
      std::optional<Contact> contact = deepestContact(pass.position);
      if (!contact) return;
      pass.position += pushFor(*contact, pass);
    }
    // Still inside something: the shaped pushes fight each other (a crease between two steep
    // faces). Plain normals always get out.
    for (int i = 0; i < kResolveIterations; ++i) {
      std::optional<Contact> contact = deepestContact(pass.position);
      if (!contact) return;
      pass.position += contact->normal * contact->depth;
    }
  }

  const World::Impl& world_;
  float radius_;
  float skin_;
  float stepOffset_;
  glm::vec3 center_;
  float halfCore_;
  float maxSubstep_;
  std::uint32_t selfIndex_;
  std::uint64_t selfGroup_;
  float walkableNormalY_;
  float highestStepEdge_ = 0.0f;
};

bool validCharacter(const World::Character& c) {
  return std::isfinite(c.radius) && c.radius > 0.0f && std::isfinite(c.height) &&
         c.height >= 0.0f && std::isfinite(c.stepOffset) && std::isfinite(c.skinWidth) &&
         std::isfinite(c.slopeLimit) && finite(c.center);
}

}  // namespace

World::MoveResult World::moveCharacter(BodyId capsuleBody, const Character& character,
                                       glm::vec3 position, glm::vec3 displacement) const {
  if (!validCharacter(character) || !finite(position) || !finite(displacement)) {
    logOnce(LogLevel::Warning, "physics.character.invalid",
            "physics: moveCharacter needs a positive radius and finite sizes, position and "
            "displacement; the character stays where it is");
    return {position, false, false, false};
  }
  std::uint32_t self = impl_->find(capsuleBody) ? capsuleBody.index : UINT32_MAX;
  CharacterMover mover(*impl_, character, self);
  mover.begin(position, displacement);
  bool wasGrounded = mover.touchesGround(position);
  bool rising = displacement.y > 0.0f;

  Pass result = mover.move(position, displacement);
  glm::vec3 across{displacement.x, 0.0f, displacement.z};
  float acrossLength = glm::length(across);
  if (result.sides && wasGrounded && !rising && acrossLength > 1e-6f) {
    glm::vec3 forward = across / acrossLength;
    auto progress = [&](const Pass& pass) { return glm::dot(pass.position - position, forward); };
    if (auto stepped = mover.stepUp(position, displacement);
        stepped && progress(*stepped) > progress(result) + kStepGain) {
      result = *stepped;
    }
  }
  if (wasGrounded && !rising && character.stepOffset > 0.0f &&
      !mover.touchesGround(result.position)) {
    // Follow the ground down a slope or off a low ledge instead of floating off it.
    Pass snapped = mover.move(result.position, -kUp * character.stepOffset);
    if (snapped.ground) result.position = snapped.position;
  }
  return {result.position, mover.touchesGround(result.position), result.sides, result.above};
}

}  // namespace engine::physics
