// Value tween: moves an object's local x and y scale to targets over a time along an easing
// curve; z is untouched.
//
//   engine::tweenScale(button, 0.5f, 0.5f, 0.4f, engine::Ease::ElasticOut);
//
// A new request for an object replaces its running tween (from wherever that had reached), so
// the last request decides the final scale. A request identical to the running one (same
// targets, time and curve) is dropped, so repeating it every frame does not disturb the motion.
#pragma once
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/easing.h"

namespace engine {

class GameObject;

class ScaleTween : public Component {
 public:
  void request(float x, float y, float seconds, Ease curve);
  bool running() const { return running_; }
  void onFrame() override;

 private:
  Vec2 from_{1.0f}, to_{1.0f};
  float seconds_ = 0.0f, elapsed_ = 0.0f;
  Ease curve_ = Ease::Linear;
  bool running_ = false;
};

void tweenScale(GameObject& object, float x, float y, float seconds, Ease curve);

void registerValueTween();

}  // namespace engine
