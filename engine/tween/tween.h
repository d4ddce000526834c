// Tweens: the value tween (an object's x and y scale, engine/tween/value_tween.h) and the
// path tween (objects moving along authored paths, engine/tween/path_tween.h), and a steady
// spin (engine/tween/spin.h).
#pragma once
#include "engine/tween/easing.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/spin.h"
#include "engine/tween/value_tween.h"

namespace engine {

inline void registerTweens() {
  registerValueTween();
  registerPathTween();
  registerSpin();
}

}  // namespace engine
