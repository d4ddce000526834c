// JumpLift: on the ridden horse, it makes the jump leave the ground. The "Jump" clip's
// JumpTakeOff event sends the horse's character controller up so that its arc tops out
// `height` units above where it left; the horse keeps at least the ground speed it took off
// with (GaitPace measures it) along the way it was going, also when the stick is let go in
// the air. Over the arc the controller clears what is lower than the lift (rails, logs);
// taller things stay walls. Touching down again it plays the landing thud (sound code 3) and
// dips the riding camera a little.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace game {

class AudioScript;

// The tag of what is meant to be jumped (rails, logs): the autoplays look for it.
inline constexpr const char* kRailTag = "Rail";

class JumpLift : public engine::Component {
 public:
  float height = 0.9f;
  float cameraDip = 0.25f;  // units the riding camera sinks on landing

  void onStart() override;
  void onFrame() override;
  void JumpTakeOff();

 private:
  friend void registerHorseTypes();
  void land();

  engine::Ref<AudioScript> mAudioScript;
  bool inFlight_ = false;
  bool leftGround_ = false;
  engine::Vec3 carried_{0.0f};  // horizontal velocity at take-off
  engine::Vec3 last_{0.0f};
};

}  // namespace game
