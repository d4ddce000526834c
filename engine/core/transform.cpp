/*
 * Holds an object's pose relative to its parent and works out the world pose when asked. Setters
 * store a local value and call markDirty(), which spreads staleness down through the children;
 * reads climb the parents, recompute what is stale and cache it. The world matrix and the world
 * rotation have separate caches, so one can be fresh while the other is stale. World setters
 * convert their value through the parent and end in the local setters.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    // Asking the parent first refreshes the whole chain above, which markDirty() relies on. A
    // child at local (1, 0, 0) under an unrotated root at (10, 0, 0) with scale 2 ends up at world
    // (12, 0, 0).
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  return Vec3(localToWorld()[3]);
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// Kept apart from the matrix: a rotation wanted alone (a tail joint's parent) walks up the
// parents with quaternions only.
Quat Transform::rotation() const {
  if (rotationDirty_) {
    worldRotation_ =
        parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
  const Mat4& m = localToWorld();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::rotate(Vec3 eulerDegrees) {
  setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 direction = target - position();
  // The limit is on the squared length: a target within a millionth of a unit gives no usable
  // direction, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(lookRotation(direction, worldUp));
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
  return Vec3(localToWorld() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(worldPoint, 1.0f));
}

Transform& Transform::child(int index) const {
  if (index < 0 || index >= childCount()) {
    throw MissingReference("child " + std::to_string(index) + " of '" + owner_->name() +
                           "' does not exist (it has " + std::to_string(childCount()) + ")");
  }
  return *children_[static_cast<std::size_t>(index)];
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  // A parent taken from below this transform would close a loop, and the walks up the parents
  // would not end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // The world pose has to be read before the parent changes, since the same local values mean
  // another pose afterwards.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scaled 2 gives local 3; the floor keeps a parent flattened to
    // zero from causing a division by zero.
    setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
  }
  // With keepWorld false no setter has run, so this call is what makes the caches stale.
  markDirty();
  owner_->refreshActiveInHierarchy();
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Ref<Transform> Transform::ref() const {
  return Ref<Transform>(const_cast<Transform*>(this), owner_->liveness());
}

void Transform::markDirty() {
  // Either cache clean means those of the parents are too, so a transform with both stale has
  // a subtree with both stale.
  if (dirty_ && rotationDirty_) return;
  dirty_ = rotationDirty_ = true;
  ++worldChanges_;
  if (watched_) owner_->scene().noteChange();
  for (Transform* c : children_) c->markDirty();
}

}  // namespace engine
