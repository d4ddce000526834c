// Transform: where an object is. Every GameObject owns exactly one.
//
// Local values are relative to the parent; world values are computed from the chain of
// parents and cached until something above changes. Rotations follow engine/math/math.h.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  // The world scale, ignoring any skew that rotated parents with uneven scale give.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }

  // Turns about the object's own axes by Euler angles in degrees.
  void rotate(Vec3 eulerDegrees);
  // Turns so that forward points at target, with up as close to worldUp as it can be.
  void lookAt(Vec3 target, Vec3 worldUp = kUp);

  // Local direction to world direction: rotation only, no scale or position.
  Vec3 transformDirection(Vec3 localDirection) const { return rotation() * localDirection; }
  Vec3 transformPoint(Vec3 localPoint) const;
  Vec3 inverseTransformPoint(Vec3 worldPoint) const;
  const Mat4& localToWorld() const;
  // Goes up each time the world pose goes stale: a pose read with the count unchanged since
  // is still the object's pose.
  std::uint32_t worldChanges() const { return worldChanges_; }
  // A watched transform's pose changes count in its scene's changes(), so a module that keeps
  // copies of some poses (the physics world) can tell at once that none of them moved.
  void watch() { watched_ = true; }

  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws MissingReference when there is no child at that index.
  Transform& child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // keepWorld keeps the world pose; otherwise the local values stay as they are.
  void setParent(Transform* parent, bool keepWorld = true);
  int siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;

  Ref<Transform> ref() const;

 private:
  void markDirty();
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;          // world_ is stale
  mutable bool rotationDirty_ = true;  // worldRotation_ is stale
  bool watched_ = false;
  std::uint32_t worldChanges_ = 0;
};

}  // namespace engine
