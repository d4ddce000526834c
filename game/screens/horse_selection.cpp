/*
 * The arrows change only StaticVariables::HorseId; onFrame then reads it and brings the arrows and
 * the camera into line with the matching stop. The chosen id is static, so it outlives this
 * screen. Button presses play the click, and the releases do the work.
 */
#include "game/screens/horse_selection.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"
#include "game/state/static_variables.h"

namespace game {
namespace {

// One stop per horse: where the camera frames it, and what becomes of each arrow there
// (nullopt: left as it is).
struct CameraStop {
  int horseId;
  engine::Vec3 target;
  std::optional<bool> forwardShown;
  std::optional<bool> backwardShown;
};

// The end stops are what keep the id in range, by hiding backward at 1 and forward at 4. A new
// horse needs a new stop, with the hidden forward arrow moved to the last one.
constexpr std::array<CameraStop, 4> kStops = {{
    {1, {510.7f, 1.2f, 71.0f}, std::nullopt, false},
    {2, {510.7f, 1.2f, 45.5f}, true, true},
    {3, {510.7f, 1.2f, 20.0f}, true, true},
    {4, {510.7f, 1.2f, -7.0f}, false, std::nullopt},
}};

}  // namespace

void HorseSelection::onStart() {
  startRoutine(adstest::Instance()->displayvideoads());
  wireButton(Back, *this, &HorseSelection::BackClickListener, &HorseSelection::BackUpClickListener);
  wireButton(Select, *this, &HorseSelection::SelectUsClickListener,
             &HorseSelection::SelectUsUpClickListener);
  wireButton(Forward, *this, &HorseSelection::ForwardClickListener,
             &HorseSelection::ForwardUpClickListener);
  wireButton(Backward, *this, &HorseSelection::BackwardUsClickListener,
             &HorseSelection::BackwardUsUpClickListener);
  mAudioScript = findSoundBoard();
  mAudioScript->playMusic(-1);
}

// An id with no stop leaves arrows and camera alone. Going from stop 1 to stop 2 with a 0.02 s
// frame, z moves from 71 to 71 - 25.5 * 0.02 = 70.49. The clamp makes a frame of a second or
// longer land on the target instead of passing it.
void HorseSelection::onFrame() {
  for (const CameraStop& stop : kStops) {
    if (StaticVariables::HorseId != stop.horseId) continue;
    if (stop.forwardShown) Forward->setActive(*stop.forwardShown);
    if (stop.backwardShown) Backward->setActive(*stop.backwardShown);
    // The scene must hold an object with exactly this name.
    engine::Transform& camera = engine::scene().find("MainCamera")->transform();
    const engine::Vec3 p = camera.localPosition();
    // The share of the way covered is the frame time, so the slide slows as it arrives.
    const float t = std::clamp(engine::deltaTime(), 0.0f, 1.0f);
    camera.setLocalPosition(p + (stop.target - p) * t);
  }
}

void HorseSelection::BackClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void HorseSelection::BackUpClickListener(engine::GameObject&) {
  adstest::Instance()->Hide_Display_Banner();
  engine::loadScene("MainMenuScene");
}

void HorseSelection::SelectUsClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void HorseSelection::SelectUsUpClickListener(engine::GameObject&) {
  engine::loadScene("ModeSelection");
}

void HorseSelection::ForwardClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

// There is no range check here; the limit rests on onFrame having hidden this arrow at the last
// horse.
void HorseSelection::ForwardUpClickListener(engine::GameObject&) {
  StaticVariables::HorseId += 1;
}

void HorseSelection::BackwardUsClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void HorseSelection::BackwardUsUpClickListener(engine::GameObject&) {
  StaticVariables::HorseId -= 1;
}

}  // namespace game
