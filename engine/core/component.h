// Component: a behaviour attached to a GameObject.
//
// The engine calls the hooks a type overrides, at fixed moments of every frame (see
// engine/core/engine.h for the order): onCreate when the object is first active in a built
// scene (at once for a component added to an active object of a built scene), onStart just before
// the first per-frame step, onFrame every frame, onAfterFrame after every component's onFrame,
// onTriggerEnter when a moving collider enters a trigger volume. Only active objects and enabled
// components are called. Types are registered by name with their fields and methods
// (engine/core/registry.h) so scene files and delayed calls can use them.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "engine/core/component_memory.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct TypeInfo;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components are packed in creation order (engine/core/component_memory.h); a type aligned
  // beyond the heap's alignment takes its own place on the heap.
  static void* operator new(std::size_t size) { return componentMemory::allocate(size); }
  static void operator delete(void* place, std::size_t size) {
    componentMemory::release(place, size);
  }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* place, std::size_t, std::align_val_t align) {
    ::operator delete(place, align);
  }

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onAfterFrame() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Enabled, on an object active in its hierarchy and not being destroyed: the same answer as
  // isActiveAndEnabled() for a live object, read from the component alone.
  bool enabledAndLive() const { return enabled_ && objectLive_; }

  // Calls the registered method `name` of this component after `seconds`; several pending
  // calls of one method each run once.
  void invoke(const std::string& name, double seconds);
  // Starts a routine owned by this component; it runs at once until its first wait.
  void startRoutine(Routine routine);

  template <class T>
  Ref<T> getComponent() const;

  template <class T>
  Ref<T> ref() {
    return Ref<T>(static_cast<T*>(this), life_);
  }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }
  bool alive() const { return life_->alive; }

  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::shared_ptr<Liveness> life_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  // Its object's "active in hierarchy and not being destroyed", copied here by the object so
  // the frame's checks read the component alone.
  bool objectLive_ = true;
};

}  // namespace engine
