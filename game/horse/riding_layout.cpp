#include "game/horse/riding_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/horse/joystick.h"
#include "game/state/settings.h"

namespace game {

float stickScale(int stickSize) {
  static constexpr float kScales[kStickSizes] = {0.8f, 1.0f, 1.3f};
  return kScales[std::clamp(stickSize, 0, kStickSizes - 1)];
}

namespace {

JoystickBase* stickOf(engine::GameObject& object) {
  if (auto* touch = object.findComponent<PlayerJoyStick>()) return touch;
  return object.findComponent<PlayerJoyStickMouse>();
}

}  // namespace

void RidingLayout::onCreate() {
  engine::Transform& group = Controls->transform();
  for (int i = 0; i < group.childCount(); ++i) {
    engine::GameObject& part = group.child(i).gameObject();
    StickPart authored{part.ref(), part.transform().localPosition()};
    if (JoystickBase* stick = stickOf(part)) {
      authored.reach = stick->maxJoyDelta;
      authored.knobSize = stick->knobSize;
      authored.ringSize = stick->ringSize;
    }
    parts_.push_back(authored);
  }
  layOut();
}

void RidingLayout::onFrame() {
  if (laidOutRevision_ != settingsRevision()) layOut();
}

void RidingLayout::layOut() {
  laidOutRevision_ = settingsRevision();
  const bool leftHanded = setting(Setting::LeftHanded) != 0;
  const float scale = stickScale(setting(Setting::StickSize));
  for (const StickPart& part : parts_) {
    engine::GameObject& object = *part.object;
    engine::Vec3 at = part.position;
    if (leftHanded) at.x = 1.0f - at.x;
    if (JoystickBase* stick = stickOf(object)) {
      stick->reshape(object.transform().parent()->transformPoint(at), part.reach * scale,
                     part.knobSize * scale, part.ringSize * scale);
    } else {
      object.transform().setLocalPosition(at);
    }
  }
  if (leftHanded != mirrored_) {
    mirrored_ = leftHanded;
    mirrorChildren(*Buttons);
    if (Bars) mirrorChildren(*Bars);
  }
}

void RidingLayout::mirrorChildren(engine::GameObject& group) {
  // About the interface's middle; the screen adaptation keeps a place's distance from it.
  engine::Transform& children = group.transform();
  for (int i = 0; i < children.childCount(); ++i) {
    engine::Transform& child = children.child(i);
    engine::Vec3 at = child.localPosition();
    at.x = -at.x;
    child.setLocalPosition(at);
  }
}

}  // namespace game
