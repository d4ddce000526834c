// Scene: the objects of one loaded scene, and the per-frame calls of their components.
//
// The scene owns its objects. Destroying an object only marks it (and its children); it is
// removed at the end of the frame. Components are kept in per-hook lists, so only the types
// that override a hook are called for it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  GameObject& createObject(const std::string& name, Transform* parent = nullptr);
  // Marks the object and its children; they go at the end of the frame.
  void destroy(GameObject& object);

  // The first active object with that name or tag, in scene order; empty Ref saying what was
  // looked for when none.
  Ref<GameObject> find(const std::string& name) const;
  Ref<GameObject> findWithTag(const std::string& tag) const;
  // Resolves "A/B/C" from the roots (or from `from` when given); null when absent, and
  // `ambiguous` is set when more than one object matches.
  GameObject* findPath(const std::string& path, GameObject* from = nullptr,
                       bool* ambiguous = nullptr) const;
  std::vector<GameObject*> roots() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Calls f(T&) for every component of type T or one derived from it, created or not, whatever
  // its object's state: type by type, each in the order added. Those destroyed drop out at the
  // end of the frame. f must not add components.
  template <class T, class F>
  void forEachComponent(F&& f) const {
    for (const TypedComponents& list : byType_) {
      if (list.components.empty() || !list.holds<T>()) continue;
      for (Component* c : list.components) f(static_cast<T&>(*c));
    }
  }

  // Runs the creation step of every component on an active object not yet created.
  void createPending();
  // The frame's component steps; see Engine::runFrame for where each sits.
  void runStarts();
  void runFrame();
  void runAfterFrame();
  void sendTriggerEnter(Component& receiver, Collider& other);
  // Removes what was destroyed during the frame.
  void applyDestruction();

  // Moves objects that survive scene loads (with their subtree) into another scene.
  void moveSurvivorsTo(Scene& next);

  // Data a module keeps per scene (render settings, physics world...), by key.
  template <class T>
  T* moduleData(const std::string& key) const {
    auto it = moduleData_.find(key);
    return it == moduleData_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void setModuleData(const std::string& key, std::shared_ptr<void> data) {
    moduleData_[key] = std::move(data);
  }

  // Goes up whenever a component is added, enabled or disabled, an object's liveness changes
  // or a watched transform moves (Transform::watch): unchanged, none of those happened.
  std::uint64_t changes() const { return changes_; }
  void noteChange() { ++changes_; }

  // Called by GameObject.
  void registerComponent(Component& component);
  void objectActivated(GameObject& object);

 private:
  void callCreate(Component& component);
  // Whether a component of the frame's step lists takes this step. Those lists hold live
  // components only (the dead are pruned in the step that kills them), so this reads just the
  // component.
  static bool steps(const Component& component);
  void collectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
  void addToTypeList(Component& component);

  // The components of each registered type, so a system finds its own without a cast of
  // every component.
  struct TypedComponents {
    const TypeInfo* type;
    std::vector<Component*> components;
    // Whether these are a T, by componentKind<T>(): -1 not asked yet. A list's type never
    // changes, so each T costs one cast per list instead of one a frame.
    mutable std::vector<signed char> isKind;

    template <class T>
    bool holds() const {
      const auto kind = static_cast<std::size_t>(componentKind<T>());
      if (kind >= isKind.size()) isKind.resize(kind + 1, -1);
      if (isKind[kind] < 0) isKind[kind] = dynamic_cast<T*>(components.front()) ? 1 : 0;
      return isKind[kind] == 1;
    }
  };
  static int newComponentKind();
  template <class T>
  static int componentKind() {
    static const int kind = newComponentKind();
    return kind;
  }

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::string, std::shared_ptr<void>> moduleData_;
  std::vector<Component*> pendingCreate_, pendingStart_, framers_, afterFramers_;
  std::vector<TypedComponents> byType_;
  std::uint64_t changes_ = 1;
  bool destructionPending_ = false;
  bool running_ = false;
  bool creating_ = false;
  bool again_ = false;  // built; new components on active objects are created at once
};

// Logs, once per case, that a component's step stopped on a missing reference.
void reportStopped(const Component& component, const char* step, const char* what);

// Runs one step of a component, stopping it (and logging once) on a missing reference or a
// read outside a list. Returns false when the step stopped that way.
template <class Body>
bool callGuarded(Component& component, const char* step, Body&& body) {
  try {
    body();
    return true;
  } catch (const MissingReference& e) {
    reportStopped(component, step, e.what());
  } catch (const std::out_of_range& e) {
    reportStopped(component, step, e.what());
  }
  return false;
}

}  // namespace engine
