/*
 * Keeps one reusable ScaleTween per object, added by the first tweenScale call. A request records
 * the current scale as the start, and onFrame blends towards the target, then idles until the next
 * request.
 */
#include "engine/tween/value_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"

namespace engine {

void ScaleTween::request(float x, float y, float seconds, Ease curve) {
  // Once the tween has finished, an identical request is no longer dropped and starts again.
  if (running_ && to_ == Vec2(x, y) && seconds_ == seconds && curve_ == curve) return;
  const Vec3 scale = transform().localScale();
  from_ = {scale.x, scale.y};
  to_ = {x, y};
  seconds_ = seconds;
  curve_ = curve;
  elapsed_ = 0.0f;
  running_ = true;
  // Without a duration the scale is set at once, not on the next frame.
  if (seconds <= 0.0f) onFrame();
}

void ScaleTween::onFrame() {
  if (!running_) return;
  elapsed_ += deltaTime();
  const float progress = seconds_ > 0.0f ? elapsed_ / seconds_ : 1.0f;
  const float k = progress >= 1.0f ? 1.0f : ease(curve_, progress);
  const Vec2 value = from_ + (to_ - from_) * k;
  Transform& t = transform();
  t.setLocalScale({value.x, value.y, t.localScale().z});
  if (progress >= 1.0f) running_ = false;
}

void tweenScale(GameObject& object, float x, float y, float seconds, Ease curve) {
  ScaleTween* tween = object.findComponent<ScaleTween>();
  if (!tween) tween = &object.addComponent<ScaleTween>();
  tween->request(x, y, seconds, curve);
}

void registerValueTween() {
  registerType<ScaleTween>("ScaleTween");
}

}  // namespace engine
