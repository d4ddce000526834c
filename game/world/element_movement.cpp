/*
 * Turns by two flags that a pair of delayed calls flips, each call naming the other, while onFrame
 * reads the flags to choose its target.
 */
#include "game/world/element_movement.h"

#include "engine/core/services.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace game {

void ElementMovement::onStart() {
  FirstOne();
}

void ElementMovement::FirstOne() {
  first = true;
  second = false;
  invoke("SecondOne", 1.0);
}

void ElementMovement::SecondOne() {
  first = false;
  second = true;
  invoke("FirstOne", 1.0);
}

void ElementMovement::onFrame() {
  engine::Transform& t = transform();
  if (first) {
    // The frame time is the slerp fraction: 0.02 s covers 2% of the remaining angle.
    t.setRotation(engine::slerp(t.rotation(), engine::quatFromEuler({0.0f, 0.0f, -45.0f}),
                                engine::deltaTime()));
  }
  if (second) {
    t.setRotation(engine::slerp(t.rotation(), engine::quatFromEuler({0.0f, 0.0f, 45.0f}),
                                engine::deltaTime()));
  }
}

}  // namespace game
