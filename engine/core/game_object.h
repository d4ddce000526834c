// GameObject: a node of a scene with a name, tag, layer, active flag, a Transform and
// components. Objects are owned by their Scene; everyone else holds Ref<GameObject>.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_; }
  // Kept up to date as flags and parents change, so the per-frame checks never walk up.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Adds a component of a registered type; its creation step runs now when the object is
  // active in a running scene, otherwise when it first becomes active.
  template <class T>
  T& addComponent() {
    auto component = std::make_unique<T>();
    T& result = *component;
    attach(std::move(component), typeid(T));
    return result;
  }
  Component& addComponent(const std::string& typeName);

  template <class T>
  T* findComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->alive()) return typed;
    }
    return nullptr;
  }
  // A checked reference to the first component of type T, empty (and saying so) when none.
  template <class T>
  Ref<T> getComponent() const;
  // The first component whose registered type is named typeName; empty (saying so) if none.
  Ref<Component> getComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Kept alive, with its children and components, when another scene replaces this one.
  void markSurvivesSceneLoads() { survivesLoads_ = true; }
  bool survivesSceneLoads() const { return survivesLoads_; }
  bool destroyRequested() const { return destroyRequested_; }

  Ref<GameObject> ref() { return Ref<GameObject>(this, life_); }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }
  // "Parent/Child" from the scene root.
  std::string path() const;

 private:
  friend class Scene;
  friend class Transform;
  // Recomputes the flag from the parent's, and below when it changed.
  void refreshActiveInHierarchy();
  void tellComponents();
  void attach(std::unique_ptr<Component> component, const std::type_info& type);

  Scene* scene_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool survivesLoads_ = false;
  bool destroyRequested_ = false;
  int layer_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Liveness> life_;
};

// Type names registered with the registry, for messages about missing components.
const std::string& componentTypeName(const std::type_info& type);

template <class T>
Ref<T> GameObject::getComponent() const {
  if (T* c = findComponent<T>()) return Ref<T>(c, c->liveness());
  return Ref<T>::missing(componentTypeName(typeid(T)) + " on '" + name_ + "' is missing");
}

template <class T>
Ref<T> Component::getComponent() const {
  return gameObject().getComponent<T>();
}

}  // namespace engine
