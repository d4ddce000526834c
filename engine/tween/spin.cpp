/*
 * Turns the object by its rate times the frame time: at -180 degrees per second, 0.1 s gives -18.
 */
#include "engine/tween/spin.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"

namespace engine {

void Spin::onFrame() {
  transform().rotate(degreesPerSecond * deltaTime());
}

void registerSpin() {
  registerType<Spin>("Spin").field("degreesPerSecond", &Spin::degreesPerSecond);
}

}  // namespace engine
