/*
 * Runs the level-selection screen from the stored unlock count and writes the selected level back
 * to the same store. The start first updates overlays, colliders and star rows from the count,
 * then wires the level buttons from one table and Back by hand. Presses play the click; releases
 * change the scene. The count is read again on release, so the store decides rather than what the
 * screen shows.
 */
#include "game/screens/level_click_listeners.h"

#include <string>

#include "engine/physics/colliders.h"
#include "engine/platform/services/key_value_store.h"
#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"
#include "game/screens/win_stars.h"
#include "game/state/level_record.h"
#include "game/state/static_variables.h"

namespace game {

const std::array<LevelClickListeners::LevelButton, kLevelCount>&
LevelClickListeners::levelButtons() {
  using L = LevelClickListeners;
  // Member pointers tie each button field to its two handlers, so one table, built on the first
  // call, serves whichever instance is starting.
  static const std::array<LevelButton, kLevelCount> buttons = {{
      {&L::Level1, &L::Level1ClickListener, &L::Level1UpClickListener},
      {&L::Level2, &L::Level2ClickListener, &L::Level2UpClickListener},
      {&L::Level3, &L::Level3ClickListener, &L::Level3UpClickListener},
      {&L::Level4, &L::Level4ClickListener, &L::Level4UpClickListener},
      {&L::Level5, &L::Level5ClickListener, &L::Level5UpClickListener},
      {&L::Level6, &L::Level6ClickListener, &L::Level6UpClickListener},
      {&L::Level7, &L::Level7ClickListener, &L::Level7UpClickListener},
      {&L::Level8, &L::Level8ClickListener, &L::Level8UpClickListener},
      {&L::Level9, &L::Level9ClickListener, &L::Level9UpClickListener},
      {&L::Level10, &L::Level10ClickListener, &L::Level10UpClickListener},
  }};
  return buttons;
}

void LevelClickListeners::onStart() {
  startRoutine(adstest::Instance()->displayvideoads());
  showUnlockedLevels();
  mAudioScript = findSoundBoard();
  for (const LevelButton& level : levelButtons()) {
    // A level button the scene lacks stops the start here, leaving the later buttons and Back
    // unwired.
    wireButton(this->*level.button, *this, level.press, level.release);
  }
  wireButton(Back, *this, &LevelClickListeners::BackClickListener,
             &LevelClickListeners::BackUpClickListener);
  mAudioScript->playMusic(-1);
}

void LevelClickListeners::showUnlockedLevels() {
  int unlocked = storedLevel(engine::store(), kUnlockedLevelsKey);
  if (unlocked == 0) {
    // Stored as well as used here, because releaseLevel reads the count from the store again.
    engine::store().setInt(kUnlockedLevelsKey, 1);
    unlocked = 1;
  }
  engine::Transform& dark = engine::scene().find("DarkButtons")->transform();
  // Child i belongs to level i + 1: with 3 unlocked, children 0 to 2 lose their overlay. There
  // must be at least as many overlays as unlocked levels.
  for (int i = 0; i < unlocked; ++i) dark.child(i).gameObject().setActive(false);
  // A disabled collider is what keeps a locked level's button from being touched.
  engine::Transform& bright = engine::scene().find("BrightButtons")->transform();
  for (int i = 0; i < StaticVariables::MaxLevels; ++i) {
    bright.child(i).gameObject().getComponent<engine::BoxCollider>()->setEnabled(i < unlocked);
  }
  // An open level's tile shows the stars of its best win; a screen without them still works.
  engine::Ref<engine::GameObject> stars = engine::scene().find("TileStars");
  if (!stars) return;
  for (int i = 0; i < kLevelCount; ++i) {
    engine::GameObject& row = stars->transform().child(i).gameObject();
    row.setActive(i < unlocked);
    showStarRow(row, storedStars(engine::store(), i + 1));
  }
}

void LevelClickListeners::clickSound() {
  mAudioScript->playButtonClickSound();
}

void LevelClickListeners::releaseLevel(int n) {
  // With a stored count of 3, level 3 passes (3 <= 2 is false) and level 4 returns (3 <= 3).
  if (storedLevel(engine::store(), kUnlockedLevelsKey) <= n - 1) return;
  engine::store().setInt(kSelectedLevelKey, n);
  adstest::Instance()->Hide_Display_Banner();
  engine::loadScene("Level" + std::to_string(n));
}

void LevelClickListeners::Level1ClickListener(engine::GameObject&) {
  engine::store().setInt(kCurrentLevelKey, 1);
  clickSound();
}

void LevelClickListeners::BackUpClickListener(engine::GameObject&) {
  engine::loadScene("ModeSelection");
}

}  // namespace game
