/*
 * Keeps a scene's objects and drives their components through creation, start, per-frame and
 * after-frame steps, trigger entries and removal. Registering a component files its raw pointer in
 * a list for its type, in the creation queue and in the lists of the hooks its type overrides; the
 * frame passes walk those lists and run each hook through callGuarded. Destruction has two phases:
 * destroy() marks a subtree, and applyDestruction() later clears the life flags, prunes the lists
 * and frees the objects. createPending() must have run once before components added or objects
 * activated later are created on the spot.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/split.h"

namespace engine {
namespace {
// Reads each component through its pointer, so it has to run while the dead ones are still
// allocated. The order of the remaining ones is kept.
void pruneDead(std::vector<Component*>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return !c->alive(); }),
             list.end());
}
}  // namespace

void reportStopped(const Component& component, const char* step, const char* what) {
  const GameObject& object = component.gameObject();
  const std::string message = object.scene().name() + ": " + component.typeName() + " on '" +
                              object.path() + "' stopped in " + step + ": " + what;
  // The whole message is the key, so the same component failing the same way every frame logs
  // once, while another step or reason still gets its own line.
  logOnce(LogLevel::Warning, message, message);
}

bool Scene::steps(const Component& c) {
  return c.started_ && c.enabled_ && c.objectLive_;
}

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Components may hold Refs into other objects; mark everything dead first so no destructor
  // sees a half-destroyed neighbour as alive.
  for (auto& o : objects_) {
    o->life_->alive = false;
    for (auto& c : o->components_) c->life_->alive = false;
  }
  // Cleared here rather than left to member destruction, which would destroy the component lists
  // and module data before the objects.
  objects_.clear();
}

GameObject& Scene::createObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject& object = *objects_.back();
  if (parent) object.transform().setParent(parent, false);
  return object;
}

// Nothing is freed here, so a component may destroy its own object in the middle of a step. The
// mark alone already hides the subtree from find() and findWithTag().
void Scene::destroy(GameObject& object) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    o->tellComponents();
  }
  destructionPending_ = true;
}

void Scene::collectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) collectSubtree(child->gameObject(), out);
}

Ref<GameObject> Scene::find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o->name() == name && !o->destroyRequested_ && o->activeInHierarchy()) return o->ref();
  }
  return Ref<GameObject>::missing("no active object named '" + name + "' in scene '" + name_ + "'");
}

Ref<GameObject> Scene::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_) {
    if (o->tag() == tag && !o->destroyRequested_ && o->activeInHierarchy()) return o->ref();
  }
  return Ref<GameObject>::missing("no active object tagged '" + tag + "' in scene '" + name_ + "'");
}

// Keeps every match at each level instead of the first, so a branch that dead-ends doesn't hide
// another. With two roots "A" of which one has a child "B", "A/B" is found and not ambiguous; if
// both have one, the first is returned and the flag is set. Inactive objects and those marked for
// destruction match too.
GameObject* Scene::findPath(const std::string& path, GameObject* from, bool* ambiguous) const {
  if (ambiguous) *ambiguous = false;
  std::vector<GameObject*> candidates;
  if (from) {
    candidates.push_back(from);
  } else {
    candidates = roots();
  }
  bool first = true;
  for (const std::string& part : splitText(path, '/')) {
    // "A//B" and "./A/B" therefore resolve like "A/B", and an empty path with `from` given returns
    // `from` itself.
    if (part.empty() || part == ".") continue;
    std::vector<GameObject*> next;
    if (first && !from) {
      for (GameObject* root : candidates) {
        if (root->name() == part) next.push_back(root);
      }
    } else {
      for (GameObject* o : candidates) {
        for (Transform* child : o->transform().children()) {
          if (child->gameObject().name() == part) next.push_back(&child->gameObject());
        }
      }
    }
    first = false;
    candidates = std::move(next);
    if (candidates.empty()) return nullptr;
  }
  if (first && !from) return nullptr;  // an empty path names no root
  if (candidates.size() > 1 && ambiguous) *ambiguous = true;
  return candidates.front();
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> result;
  for (const auto& o : objects_) {
    if (!o->transform().parent()) result.push_back(o.get());
  }
  return result;
}

int Scene::newComponentKind() {
  static int count = 0;
  return count++;
}

// An entry stays when its list runs empty, which keeps the type order and the cached isKind
// answers.
void Scene::addToTypeList(Component& component) {
  const TypeInfo* type = &component.type();
  auto it = std::find_if(byType_.begin(), byType_.end(),
                         [type](const TypedComponents& list) { return list.type == type; });
  if (it == byType_.end()) it = byType_.insert(byType_.end(), {type, {}, {}});
  it->components.push_back(&component);
}

void Scene::registerComponent(Component& component) {
  const TypeInfo& type = component.type();
  addToTypeList(component);
  noteChange();
  pendingCreate_.push_back(&component);
  if (type.hasStart) {
    pendingStart_.push_back(&component);
  } else {
    // With no start step to wait for, the component can take frame steps without passing through
    // runStarts().
    component.started_ = true;
  }
  if (type.hasFrame) framers_.push_back(&component);
  if (type.hasAfterFrame) afterFramers_.push_back(&component);
  // Added to a built scene on an active object: created at once, before its adder goes on.
  if (running_ && component.gameObject().activeInHierarchy()) callCreate(component);
}

void Scene::callCreate(Component& component) {
  // Set before the call: a nested createPending() set off by onCreate() must not create this
  // component again, and one that stops on a missing reference is not retried.
  component.created_ = true;
  callGuarded(component, "its creation step", [&] { component.onCreate(); });
}

void Scene::createPending() {
  running_ = true;
  // A creation step may activate objects; the running pass then goes round once more.
  if (creating_) {
    again_ = true;
    return;
  }
  creating_ = true;
  do {
    again_ = false;
    // Goes by index and reads the size each time, because a creation step may add components and
    // make the vector reallocate.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
      Component* c = pendingCreate_[i];
      if (c->created_ || !c->alive() || !c->gameObject().activeInHierarchy()) continue;
      callCreate(*c);
    }
  } while (again_);
  // Entries are erased only once the passes are over, since erasing during them would shift the
  // indices in use.
  creating_ = false;
  pendingCreate_.erase(std::remove_if(pendingCreate_.begin(), pendingCreate_.end(),
                                      [](Component* c) { return c->created_ || !c->alive(); }),
                       pendingCreate_.end());
}

void Scene::objectActivated(GameObject&) {
  if (running_) createPending();
}

void Scene::runStarts() {
  // The count is fixed up front, so components added by a start step wait for the next call.
  const std::size_t count = pendingStart_.size();
  bool anyStarted = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (c->started_ || !c->created_ || !c->enabled_ || !c->objectLive_) continue;
    // Marked before the call, so a start step that stops on a missing reference still counts as
    // started and is not repeated.
    c->started_ = true;
    anyStarted = true;
    callGuarded(*c, "its start step", [&] { c->onStart(); });
  }
  if (anyStarted) {
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->started_ || !c->alive(); }),
                        pendingStart_.end());
  }
}

void Scene::runFrame() {
  const std::size_t count = framers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = framers_[i];
    // Tested right before each call, so what an earlier component changed in this pass counts.
    if (!steps(*c)) continue;
    callGuarded(*c, "its per-frame step", [c] { c->onFrame(); });
  }
}

void Scene::runAfterFrame() {
  const std::size_t count = afterFramers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = afterFramers_[i];
    if (!steps(*c)) continue;
    callGuarded(*c, "its after-frame step", [c] { c->onAfterFrame(); });
  }
}

void Scene::sendTriggerEnter(Component& receiver, Collider& other) {
  if (!receiver.type().hasTrigger || !receiver.isActiveAndEnabled()) return;
  // An object destroyed earlier in the frame is still in memory here but receives no more entries.
  if (receiver.gameObject().destroyRequested_) return;
  callGuarded(receiver, "its trigger entry", [&] { receiver.onTriggerEnter(other); });
}

void Scene::applyDestruction() {
  if (!destructionPending_) return;
  // Reset first, so a destroy() made while the objects below are being freed stays pending for the
  // next call.
  destructionPending_ = false;
  for (auto& o : objects_) {
    if (!o->destroyRequested_) continue;
    o->life_->alive = false;
    for (auto& c : o->components_) c->life_->alive = false;
  }
  // Must come before the erase below, which would leave these lists with dangling pointers.
  for (auto* list : {&pendingCreate_, &pendingStart_, &framers_, &afterFramers_}) pruneDead(*list);
  for (TypedComponents& list : byType_) pruneDead(list.components);
  // Detach the destroyed roots of subtrees from surviving parents before freeing anything.
  for (auto& o : objects_) {
    if (!o->destroyRequested_) continue;
    Transform* parent = o->transform().parent();
    if (parent && !parent->gameObject().destroyRequested_) o->transform().setParent(nullptr, false);
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return o->destroyRequested_; }),
                 objects_.end());
}

// Only roots are asked whether they survive; their children follow whatever their own flag says.
// Ownership moves but the objects stay at their addresses, so Refs and raw pointers to them hold.
void Scene::moveSurvivorsTo(Scene& next) {
  std::vector<GameObject*> moving;
  for (GameObject* root : roots()) {
    if (root->survivesLoads_ && !root->destroyRequested_) collectSubtree(*root, moving);
  }
  for (GameObject* o : moving) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [o](const auto& owned) { return owned.get() == o; });
    next.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &next;
    for (auto& c : o->components_) {
      const TypeInfo& type = c->type();
      // The lists are filled by hand because registerComponent() would queue components for
      // creation again even when they have been through it.
      next.addToTypeList(*c);
      if (!c->created_) next.pendingCreate_.push_back(c.get());
      if (!c->started_) next.pendingStart_.push_back(c.get());
      if (type.hasFrame) next.framers_.push_back(c.get());
      if (type.hasAfterFrame) next.afterFramers_.push_back(c.get());
    }
  }
  // Relies on scene_ having been switched above, so the old lists can be filtered only after the
  // loop.
  const auto moved = [&next](Component* c) { return &c->gameObject().scene() == &next; };
  for (auto* list : {&pendingCreate_, &pendingStart_, &framers_, &afterFramers_}) {
    list->erase(std::remove_if(list->begin(), list->end(), moved), list->end());
  }
  for (TypedComponents& list : byType_) {
    list.components.erase(std::remove_if(list.components.begin(), list.components.end(), moved),
                          list.components.end());
  }
}

}  // namespace engine
