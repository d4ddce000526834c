#include "engine/animation/joint_spring.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLongestStep = 1.0f / 60.0f;

// The rotation as axis times angle (radians), taking the shorter way round.
Vec3 rotationVector(Quat q) {
  if (q.w < 0.0f) q = -q;
  const Vec3 v(q.x, q.y, q.z);
  const float s = glm::length(v);
  if (s < 1e-7f) return 2.0f * v;
  return v / s * (2.0f * std::atan2(s, q.w));
}

Quat fromRotationVector(const Vec3& r) {
  const float angle = glm::length(r);
  if (angle < 1e-7f) return glm::normalize(Quat(1.0f, 0.5f * r.x, 0.5f * r.y, 0.5f * r.z));
  return glm::angleAxis(angle, r / angle);
}

Quat parentRotation(const Transform& t) {
  return t.parent() ? t.parent()->rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void collect(Transform& t, std::map<std::string, Transform*>& out) {
  out.emplace(t.gameObject().name(), &t);
  for (Transform* c : t.children()) collect(*c, out);
}

int depthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

void JointSpring::onStart() {
  bind();
}

void JointSpring::bind() {
  std::map<std::string, Transform*> byName;
  for (Transform* c : transform().children()) collect(*c, byName);
  joints_.clear();
  for (const std::string& name : joints) {
    auto it = byName.find(name);
    if (it == byName.end()) {
      logOnce(LogLevel::Warning, "JointSpring:" + gameObject().name() + ":" + name,
              "JointSpring on " + gameObject().name() + ": no joint named " + name);
      continue;
    }
    Joint j;
    j.transform = it->second;
    j.life = it->second->gameObject().liveness();
    joints_.push_back(j);
  }
  // Parents first, so each child trails its parent's lagging rotation.
  std::stable_sort(joints_.begin(), joints_.end(), [](const Joint& a, const Joint& b) {
    return depthOf(*a.transform) < depthOf(*b.transform);
  });
}

void JointSpring::onAfterFrame() {
  step(deltaTime());
}

void JointSpring::step(float dt) {
  for (Joint& j : joints_) {
    if (!j.life->alive) continue;
    const Quat local = j.transform->localRotation();
    // Unchanged since this component wrote it (up to the transform's own rounding): nothing
    // reposed it, and the pose it had still holds.
    if (j.fresh || std::abs(glm::dot(local, j.written)) < 1.0f - 1e-6f) j.posed = local;
  }
  // Each joint is solved exactly for a still target, but a chain's children chase a moving
  // one: short substeps keep a slow frame close to a fast one.
  const int substeps = std::clamp(static_cast<int>(std::ceil(dt / kLongestStep)), 1, 32);
  for (int i = 0; i < substeps; ++i) advance(dt / static_cast<float>(substeps));
}

void JointSpring::advance(float dt) {
  const float omega = 2.0f * kPi * std::max(frequency, 0.0f);
  const float limit = std::max(maxAngle, 0.0f) * kPi / 180.0f;
  const float decay = std::exp(-omega * dt);
  for (Joint& j : joints_) {
    if (!j.life->alive) continue;
    Transform& t = *j.transform;
    const Quat parent = parentRotation(t);
    const Quat target = parent * j.posed;
    if (j.fresh) {
      j.world = target;
      j.velocity = Vec3(0.0f);
      j.fresh = false;
    } else {
      // x'' = -w^2 x - 2w x', solved exactly over dt for the lag x behind the target.
      const Vec3 x0 = rotationVector(j.world * glm::inverse(target));
      const Vec3 a = j.velocity + omega * x0;
      Vec3 x1 = (x0 + a * dt) * decay;
      j.velocity = (j.velocity - omega * a * dt) * decay;
      const float angle = glm::length(x1);
      if (angle > limit) {
        const Vec3 axis = x1 / angle;
        x1 = axis * limit;
        j.velocity -= axis * std::max(glm::dot(j.velocity, axis), 0.0f);  // no pushing past it
      }
      j.world = glm::normalize(fromRotationVector(x1) * target);
    }
    j.written = glm::normalize(glm::inverse(parent) * j.world);
    t.setLocalRotation(j.written);
  }
}

void registerJointSpring() {
  registerType<JointSpring>("JointSpring")
      .field("joints", &JointSpring::joints)
      .field("frequency", &JointSpring::frequency)
      .field("maxAngle", &JointSpring::maxAngle);
}

}  // namespace engine
