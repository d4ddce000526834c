// RidingLayout: puts the riding controls where the player's settings want them. Left-handed,
// the stick goes to the right of the screen and everything else of the groups it mirrors (the
// jump and pause buttons, the time and carrot plates) to the other side. The stick size scales
// the stick's geometry (its knob, its ring and the knob's reach together, so a push to the rim
// rides the same on every size), moving it in from the screen's edge where a big ring would
// not fit. It takes the authored layout in its creation step (before
// the stick starts), lays the controls out then, and again whenever the settings change (the
// pause dialog opens them mid-ride).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace game {

// How much bigger than authored each stick size draws (Setting::StickSize 0, 1, 2).
float stickScale(int stickSize);

class RidingLayout : public engine::Component {
 public:
  // The stick's group: its children are the ring and the knobs, each knob with a stick.
  engine::Ref<engine::GameObject> Controls;
  // Groups whose children are mirrored about the interface's middle (Bars is optional). The
  // stick's group may be among the children: it sits in the middle.
  engine::Ref<engine::GameObject> Buttons;
  engine::Ref<engine::GameObject> Bars;

  void onCreate() override;
  void onFrame() override;

 private:
  friend void registerHorseTypes();
  struct StickPart {
    engine::Ref<engine::GameObject> object;
    engine::Vec3 position{0.0f};  // normalised screen units
    // The stick's authored geometry; unused for the ring.
    float reach = 0.0f, knobSize = 0.0f, ringSize = 0.0f;
  };
  void layOut();
  static void mirrorChildren(engine::GameObject& group);

  std::vector<StickPart> parts_;
  bool mirrored_ = false;
  int laidOutRevision_ = -1;
};

}  // namespace game
