#include "game/screens/horse_selection.h"

#include <algorithm>

#include "engine/core/services.h"
#include "game/ads/ads.h"
#include "game/horse/coats.h"
#include "game/screens/screen_wiring.h"
#include "game/state/static_variables.h"
#include "game/text/strings.h"

namespace game {
namespace {

// The camera slides along the row of horses; each coat says where along it.
constexpr float kCameraX = 510.7f;
constexpr float kCameraY = 1.2f;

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

void HorseSelection::onFrame() {
  const engine::KeyValueStore& store = engine::store();
  const std::int32_t id = StaticVariables::HorseId;
  const Coat* coat = coatFor(id);
  if (!coat || !coatOpen(store, id)) return;
  // The first and last open horses each hide the arrow that would leave them and leave the
  // other as it is; any horse between shows both.
  const bool first = id == 1;
  const bool last = !coatOpen(store, id + 1);
  if (first) Backward->setActive(false);
  if (last) Forward->setActive(false);
  if (!first && !last) {
    Forward->setActive(true);
    Backward->setActive(true);
  }
  if (CoatName) CoatName->text = text(coat->nameKey);
  if (LockedHint) LockedHint->setActive(last && coatFor(id + 1) != nullptr);
  engine::Transform& camera = engine::scene().find("MainCamera")->transform();
  const engine::Vec3 p = camera.localPosition();
  const engine::Vec3 target{kCameraX, kCameraY, coat->cameraZ};
  // The share of the way covered is the frame time, so the slide slows as it arrives.
  const float t = std::clamp(engine::deltaTime(), 0.0f, 1.0f);
  camera.setLocalPosition(p + (target - p) * t);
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
