/*
 * Carries out a component's requests through its owning object and the current Engine's scheduler.
 * owner_ and type_ are null until the object attaches the component, so transform() and typeName()
 * must wait for that.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {

Component::Component() : life_(std::make_shared<Liveness>()) {}

Component::~Component() {
  // life_ is shared, so a holder can still read false from it once the component's memory is gone.
  life_->alive = false;
}

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::setEnabled(bool on) {
  // Setting the value it already has returns before owner_ is touched, and the scene is not told.
  if (on == enabled_) return;
  enabled_ = on;
  owner_->scene().noteChange();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && life_->alive && owner_->activeInHierarchy();
}

void Component::invoke(const std::string& name, double seconds) {
  Engine& e = Engine::current();
  e.scheduler().invoke(*this, name, e.time().now + seconds);
}

void Component::startRoutine(Routine routine) {
  Engine& e = Engine::current();
  e.scheduler().start(*this, std::move(routine), e.time().now);
}

const std::string& Component::typeName() const {
  return type_->name;
}

}  // namespace engine
