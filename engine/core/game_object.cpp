/*
 * Attaches components to an object and keeps its cached active state right. A change of the active
 * flag flows down the transform tree, and each object whose state changed copies it into its
 * components and tells the scene. Attaching goes through the registry, which supplies the type's
 * record, before the scene learns of the component.
 */
#include "engine/core/game_object.h"

#include <stdexcept>

#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      life_(std::make_shared<Liveness>()) {}

GameObject::~GameObject() {
  life_->alive = false;
  // All components are marked dead before the first is destroyed, so a component's destructor that
  // looks up a sibling through findComponent does not get one.
  for (auto& c : components_) c->life_->alive = false;
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  // Reads the parent's cached flag, so a parent must be refreshed before its children; the
  // recursion below keeps that order.
  const bool now = active_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Children depend on this object only through this flag, so an unchanged result ends the walk.
  // Switching off a child under an inactive parent stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  tellComponents();
  for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::tellComponents() {
  for (auto& c : components_) c->objectLive_ = activeInHierarchy_ && !destroyRequested_;
  scene_->noteChange();
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  refreshActiveInHierarchy();
  // Comes after the refresh, so the flags of the whole subtree are already up to date. Under an
  // inactive parent the scene is not called.
  if (active && activeInHierarchy_) scene_->objectActivated(*this);
}

Component& GameObject::addComponent(const std::string& typeName) {
  const TypeInfo* info = Registry::global().find(typeName);
  if (!info) throw std::invalid_argument("unknown component type '" + typeName + "'");
  auto component = info->create();
  Component& result = *component;
  // typeid of the reference gives the created object's real type, not Component, because Component
  // has virtual functions.
  attach(std::move(component), typeid(result));
  return result;
}

void GameObject::attach(std::unique_ptr<Component> component, const std::type_info& type) {
  const TypeInfo* info = Registry::global().find(std::type_index(type));
  if (!info) {
    throw std::invalid_argument(std::string("component type ") + type.name() +
                                " is not registered");
  }
  // Owner, type and live flag are set, and the component is in the list, before registerComponent,
  // because its creation step may run there and use them.
  component->owner_ = this;
  component->type_ = info;
  component->objectLive_ = activeInHierarchy_ && !destroyRequested_;
  for (const FieldInfo& f : info->fields) f.label(*component);
  components_.push_back(std::move(component));
  scene_->registerComponent(*components_.back());
}

Ref<Component> GameObject::getComponent(const std::string& typeName) const {
  for (const auto& c : components_) {
    // Matches the exact registered name, while the template version uses dynamic_cast and also
    // accepts derived types.
    if (c->alive() && c->typeName() == typeName) return c->ref<Component>();
  }
  return Ref<Component>::missing(typeName + " on '" + name_ + "' is missing");
}

std::string GameObject::path() const {
  std::string result = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) {
    result = t->gameObject().name() + "/" + result;
  }
  return result;
}

const std::string& componentTypeName(const std::type_info& type) {
  static const std::string unknown = "component";
  const TypeInfo* info = Registry::global().find(std::type_index(type));
  return info ? info->name : unknown;
}

}  // namespace engine
