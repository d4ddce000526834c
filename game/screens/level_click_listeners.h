// LevelClickListeners: the level-selection screen. When it starts it shows which levels are open
// (hiding the dark overlays of open levels, letting only their bright buttons be touched), and
// a level button's release enters the level only when the stored unlock count opens it. The
// first visit stores an unlock count of 1.
#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/static_variables.h"

namespace game {

class AudioScript;

class LevelClickListeners : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Level1;
  engine::Ref<engine::GameObject> Level2;
  engine::Ref<engine::GameObject> Level3;
  engine::Ref<engine::GameObject> Level4;
  engine::Ref<engine::GameObject> Level5;
  engine::Ref<engine::GameObject> Level6;
  engine::Ref<engine::GameObject> Level7;
  engine::Ref<engine::GameObject> Level8;
  engine::Ref<engine::GameObject> Level9;
  engine::Ref<engine::GameObject> Level10;
  engine::Ref<engine::GameObject> Back;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  using Handler = void (LevelClickListeners::*)(engine::GameObject&);
  struct LevelButton {
    engine::Ref<engine::GameObject> LevelClickListeners::*button;
    Handler press;
    Handler release;
  };
  static const std::array<LevelButton, kLevelCount>& levelButtons();

  void showUnlockedLevels();
  void clickSound();
  // Enters level n if the stored unlock count opens it; otherwise does nothing at all.
  void releaseLevel(int n);

  void Level1ClickListener(engine::GameObject& sender);
  void Level1UpClickListener(engine::GameObject&) { releaseLevel(1); }
  void Level2ClickListener(engine::GameObject&) { clickSound(); }
  void Level2UpClickListener(engine::GameObject&) { releaseLevel(2); }
  void Level3ClickListener(engine::GameObject&) { clickSound(); }
  void Level3UpClickListener(engine::GameObject&) { releaseLevel(3); }
  void Level4ClickListener(engine::GameObject&) { clickSound(); }
  void Level4UpClickListener(engine::GameObject&) { releaseLevel(4); }
  void Level5ClickListener(engine::GameObject&) { clickSound(); }
  void Level5UpClickListener(engine::GameObject&) { releaseLevel(5); }
  void Level6ClickListener(engine::GameObject&) { clickSound(); }
  void Level6UpClickListener(engine::GameObject&) { releaseLevel(6); }
  void Level7ClickListener(engine::GameObject&) { clickSound(); }
  void Level7UpClickListener(engine::GameObject&) { releaseLevel(7); }
  void Level8ClickListener(engine::GameObject&) { clickSound(); }
  void Level8UpClickListener(engine::GameObject&) { releaseLevel(8); }
  void Level9ClickListener(engine::GameObject&) { clickSound(); }
  void Level9UpClickListener(engine::GameObject&) { releaseLevel(9); }
  void Level10ClickListener(engine::GameObject&) { clickSound(); }
  void Level10UpClickListener(engine::GameObject&) { releaseLevel(10); }
  void BackClickListener(engine::GameObject&) { clickSound(); }
  void BackUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
