/*
 * Remembers where the stick's parts were authored, then places and sizes them from that record
 * whenever the settings revision moves on. The record is taken once at creation; every later
 * layout starts from it, so changes never build up. The mirrored groups work differently: their
 * children are flipped where they stand, and a flag tells which way round they are now.
 */
#include "game/horse/riding_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "game/horse/joystick.h"
#include "game/state/settings.h"

namespace game {

float stickScale(int stickSize) {
  static constexpr float kScales[kStickSizes] = {0.8f, 1.0f, 1.3f};
  // A size outside 0 to 2 takes the nearest entry, so a stray stored value cannot read past the
  // table.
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
    // Kept unscaled: going to the 1.3 size twice still gives 1.3 times the authored ring, not
    // 1.69.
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
  // A big ring moves in from the screen's edge so all of it can be touched: its half width as
  // a share of the screen's width (sizes are reference pixels of the 640-pixel-high screen).
  const engine::Screen& screen = engine::screen();
  float halfRing = 0.0f;
  for (const StickPart& part : parts_) {
    // A 200-pixel ring at scale 1.3 on a 1280 by 640 screen: 130 / 640 x 640 / 1280, about 0.1 of
    // the width. The widest ring sets the margin for all parts, so ring and knobs authored at one
    // place stay together.
    halfRing = std::max(halfRing, part.ringSize * scale * 0.5f / 640.0f *
                                      static_cast<float>(screen.height) /
                                      static_cast<float>(std::max(screen.width, 1)));
  }
  for (const StickPart& part : parts_) {
    engine::GameObject& object = *part.object;
    engine::Vec3 at = part.position;
    if (leftHanded) at.x = 1.0f - at.x;
    // Should the ring be wider than the screen, both limits become 0.5 and it is centred; without
    // the 0.5 the lower limit would pass the upper one, which std::clamp does not allow.
    at.x = std::clamp(at.x, std::min(halfRing, 0.5f), std::max(1.0f - halfRing, 0.5f));
    if (JoystickBase* stick = stickOf(object)) {
      stick->reshape(object.transform().parent()->transformPoint(at), part.reach * scale,
                     part.knobSize * scale, part.ringSize * scale);
    } else {
      object.transform().setLocalPosition(at);
    }
  }
  // Negating x twice restores it, so the flip runs only when the handedness differs from the last
  // layout; a mere size change must not flip the buttons.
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
