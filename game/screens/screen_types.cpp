/*
 * Registers the screen components under string names, together with the members that are to be
 * reached by name. Each chain uses field for public references and tuning values, and state for a
 * screen's sound board reference. The strings repeat the C++ identifiers but are separate from
 * them, so renaming a member does not rename its entry. One call to the function covers the ad
 * manager's types as well.
 */
#include "engine/core/registry.h"
#include "game/ads/ads.h"
#include "game/audio/audio_script.h"
#include "game/screens/screens.h"

namespace game {

void registerScreenTypes() {
  registerAdsTypes();
  // mAudioScript is private, and naming it here compiles because OkButton declares this function a
  // friend. A new screen with private state needs the same declaration.
  engine::registerType<OkButton>("OkButton")
      .field("OKbutton", &OkButton::OKbutton)
      .field("Objective", &OkButton::Objective)
      .state("mAudioScript", &OkButton::mAudioScript);
  // The delayed call finds LoadingUp by this string, so changing the name on one side alone would
  // cut the way to the main menu.
  engine::registerType<LoadingScene>("LoadingScene").method("LoadingUp", &LoadingScene::LoadingUp);
  engine::registerType<MainMenuClickListeners>("MainMenuClickListeners")
      .field("Sound", &MainMenuClickListeners::Sound)
      .field("Play", &MainMenuClickListeners::Play)
      .field("RateUs", &MainMenuClickListeners::RateUs)
      .state("mAudioScript", &MainMenuClickListeners::mAudioScript);
  engine::registerType<HorseSelection>("HorseSelection")
      .field("Back", &HorseSelection::Back)
      .field("Select", &HorseSelection::Select)
      .field("Forward", &HorseSelection::Forward)
      .field("Backward", &HorseSelection::Backward)
      .field("CoatName", &HorseSelection::CoatName)
      .field("LockedHint", &HorseSelection::LockedHint)
      .state("mAudioScript", &HorseSelection::mAudioScript);
  engine::registerType<FreeModeOrChallengeClickListeners>("FreeModeOrChallengeClickListeners")
      .field("FreeMode", &FreeModeOrChallengeClickListeners::FreeMode)
      .field("Challenge", &FreeModeOrChallengeClickListeners::Challenge)
      .field("Back", &FreeModeOrChallengeClickListeners::Back)
      .state("mAudioScript", &FreeModeOrChallengeClickListeners::mAudioScript);
  // These level fields mirror the rows of levelButtons(). Another level needs a field here, a row
  // with two handlers there, and a matching kLevelCount.
  engine::registerType<LevelClickListeners>("LevelClickListeners")
      .field("Level1", &LevelClickListeners::Level1)
      .field("Level2", &LevelClickListeners::Level2)
      .field("Level3", &LevelClickListeners::Level3)
      .field("Level4", &LevelClickListeners::Level4)
      .field("Level5", &LevelClickListeners::Level5)
      .field("Level6", &LevelClickListeners::Level6)
      .field("Level7", &LevelClickListeners::Level7)
      .field("Level8", &LevelClickListeners::Level8)
      .field("Level9", &LevelClickListeners::Level9)
      .field("Level10", &LevelClickListeners::Level10)
      .field("Back", &LevelClickListeners::Back)
      .state("mAudioScript", &LevelClickListeners::mAudioScript);
  engine::registerType<PauseMenuButtons>("PauseMenuButtons")
      .field("MainMenuButton", &PauseMenuButtons::MainMenuButton)
      .field("NotNowButton", &PauseMenuButtons::NotNowButton)
      .field("PauseObj", &PauseMenuButtons::PauseObj)
      .field("Restart", &PauseMenuButtons::Restart)
      .state("mAudioScript", &PauseMenuButtons::mAudioScript);
  engine::registerType<GameCompletionClickListeners>("GameCompletionClickListeners")
      .field("NextButton", &GameCompletionClickListeners::NextButton)
      .state("mAudioScript", &GameCompletionClickListeners::mAudioScript);
  engine::registerType<SettingsOpener>("SettingsOpener")
      .field("Dialog", &SettingsOpener::Dialog)
      .state("mAudioScript", &SettingsOpener::mAudioScript);
  engine::registerType<SettingsScreen>("SettingsScreen")
      .field("Close", &SettingsScreen::Close)
      .state("mAudioScript", &SettingsScreen::mAudioScript);
  // SettingControl has pure virtual methods and cannot be created itself, so each concrete control
  // lists the inherited setting again. Its text must be a key of kSettingRows, or the control
  // stays idle. Without other values, step stays 10 and travel 0.8.
  engine::registerType<SettingSlider>("SettingSlider")
      .field("setting", &SettingSlider::setting)
      .field("Minus", &SettingSlider::Minus)
      .field("Plus", &SettingSlider::Plus)
      .field("Track", &SettingSlider::Track)
      .field("Knob", &SettingSlider::Knob)
      .field("step", &SettingSlider::step)
      .field("travel", &SettingSlider::travel);
  // The Button object needs a SpriteRenderer beside its DialogButton, since show() swaps its
  // sprite.
  engine::registerType<SettingSwitch>("SettingSwitch")
      .field("setting", &SettingSwitch::setting)
      .field("Button", &SettingSwitch::Button);
  // Options is the parent object, not a button. Its children are the choices, and a child's index
  // is the value it stores, so reordering them changes what each one means.
  engine::registerType<SettingChoice>("SettingChoice")
      .field("setting", &SettingChoice::setting)
      .field("Options", &SettingChoice::Options);
  engine::registerType<LanguageChoice>("LanguageChoice")
      .field("setting", &LanguageChoice::setting)
      .field("Previous", &LanguageChoice::Previous)
      .field("Following", &LanguageChoice::Following);
  // Referee supplies the numbers for both labels: the carrot count for Goal and the given time for
  // Time.
  engine::registerType<ObjectiveText>("ObjectiveText")
      .field("Referee", &ObjectiveText::Referee)
      .field("Goal", &ObjectiveText::Goal)
      .field("Time", &ObjectiveText::Time);
  engine::registerType<WinStars>("WinStars")
      .field("Referee", &WinStars::Referee)
      .field("Stars", &WinStars::Stars)
      .field("Message", &WinStars::Message);
  engine::registerType<GameFailerClickListeners>("GameFailerClickListeners")
      .field("MainMenuButton", &GameFailerClickListeners::MainMenuButton)
      .field("RetryButton", &GameFailerClickListeners::RetryButton)
      .state("mAudioScript", &GameFailerClickListeners::mAudioScript);
}

}  // namespace game
