/*
 * Builds the game's screens as JSON text, joined from string pieces. The helpers component() and
 * dialog() each write one object, and the screen functions hand these, with cameras and buttons
 * from ScreenTest, to ScreenTest::sceneOf. Components refer to their buttons by object path, so
 * renaming or moving a button means changing the field text as well. Nothing is escaped here, so
 * names and fields must already be valid inside JSON.
 */
#include "game_scenes.h"

#include "screen_fixture.h"

namespace game::testing::scenes {
namespace {

// The fields text lands directly behind the type's closing quote, so it must be empty or begin
// with a comma, as in `, "Back": "Back"`.
std::string component(const std::string& name, const std::string& type, const std::string& fields) {
  return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + "\"" + fields + "}]}";
}

// A dialog object, hidden at load, carrying its component and its buttons.
std::string dialog(const std::string& name, const std::string& type, const std::string& fields,
                   const std::vector<std::string>& buttons) {
  std::string children;
  // The separator goes before the second and later buttons only; an empty list leaves a valid
  // empty array.
  for (std::size_t i = 0; i < buttons.size(); ++i) children += (i ? ", " : "") + buttons[i];
  return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": ")" + type + "\"" +
         fields + R"(}], "children": [)" + children + "]}";
}

}  // namespace

const std::vector<std::string>& buildOrder() {
  // Built on the first call and kept, so the returned reference stays valid for the whole run.
  static const std::vector<std::string> order = [] {
    std::vector<std::string> names = {"Loading",       "MainMenuScene",  "HorseSelection",
                                      "ModeSelection", "LevelSelection", "FreeModeScene"};
    // Six names come before the levels, so level n gets index n + 5: Level1 is 6 and Level4 is 9.
    for (int n = 1; n <= kLevelCount; ++n) names.push_back("Level" + std::to_string(n));
    return names;
  }();
  return order;
}

std::string loading() {
  return ScreenTest::sceneOf({component("Loading", "LoadingScene", "")});
}

std::string mainMenu(bool withAdManager) {
  std::vector<std::string> objects = {
      ScreenTest::hudCamera(), ScreenTest::button("Sound", -3, 0), ScreenTest::button("Play", 0, 0),
      ScreenTest::button("RateUs", 3, 0),
      component("Menu", "MainMenuClickListeners",
                R"(, "Sound": "Sound", "Play": "Play", "RateUs": "RateUs")")};
  // Leaving out the manager changes nothing else: the buttons and their wiring stay the same.
  if (withAdManager) objects.push_back(ScreenTest::adManager());
  return ScreenTest::sceneOf(objects);
}

std::string horseSelection() {
  // The camera's z of 80 lies beyond the first horse's stop at 71, so even horse 1 gives it a way
  // to slide.
  return ScreenTest::sceneOf(
      {ScreenTest::hudCamera(), R"({"name": "MainCamera", "position": [510.7, 1.2, 80]})",
       ScreenTest::button("Back", -3, -2), ScreenTest::button("Select", 3, -2),
       ScreenTest::button("Forward", 3, 0), ScreenTest::button("Backward", -3, 0),
       component("Screen", "HorseSelection",
                 R"(, "Back": "Back", "Select": "Select", "Forward": "Forward",
                    "Backward": "Backward")")});
}

std::string modeSelection() {
  return ScreenTest::sceneOf(
      {ScreenTest::hudCamera(), ScreenTest::button("FreeMode", -2, 0),
       ScreenTest::button("Challenge", 2, 0), ScreenTest::button("Back", 0, -2),
       component("Screen", "FreeModeOrChallengeClickListeners",
                 R"(, "FreeMode": "FreeMode", "Challenge": "Challenge", "Back": "Back")")});
}

std::string levelSelection() {
  std::string dark, bright, fields;
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string name = "Level" + std::to_string(n);
    // Five columns, two units apart: n = 1 gives x = -4, n = 5 gives 4, and n = 6 starts again at
    // -4 in the lower row. The grid holds ten places; n = 11 would get the same place as n = 6.
    const float x = -4.0f + 2.0f * static_cast<float>((n - 1) % 5);
    const float y = n <= 5 ? 1.5f : -0.5f;
    // The std::string is needed because both neighbours are plain character pointers, which cannot
    // be added.
    dark += std::string(n > 1 ? ", " : "") + R"({"name": "Dark)" + std::to_string(n) + "\"}";
    bright += (n > 1 ? ", " : "") + ScreenTest::button(name, x, y);
    // Each entry starts with a comma, even the first, because this text follows the component's
    // type. The two child lists above must not start with one.
    fields += ", \"" + name + "\": \"BrightButtons/" + name + "\"";
  }
  return ScreenTest::sceneOf(
      {ScreenTest::hudCamera(), R"({"name": "DarkButtons", "children": [)" + dark + "]}",
       R"({"name": "BrightButtons", "children": [)" + bright + "]}",
       ScreenTest::button("Back", 0, -2.5f),
       component("Screen", "LevelClickListeners", fields + R"(, "Back": "Back")")});
}

std::string level(LevelOptions options) {
  // An unwired reference drops the whole key, while the button itself is still built below and can
  // be clicked.
  const std::string notNow = options.pauseNotNowWired ? R"(, "NotNowButton": "Pause/NotNow")" : "";
  const std::string failMenu =
      options.failMainMenuWired ? R"(, "MainMenuButton": "Fail/MainMenu")" : "";
  // PauseObj names the dialog object itself, while the other fields name buttons under it.
  return ScreenTest::sceneOf(
      {ScreenTest::hudCamera(),
       dialog("Pause", "PauseMenuButtons",
              R"(, "MainMenuButton": "Pause/MainMenu", "PauseObj": "Pause",
                 "Restart": "Pause/Restart")" +
                  notNow,
              {ScreenTest::button("MainMenu", -2, 0), ScreenTest::button("NotNow", 0, 0),
               ScreenTest::button("Restart", 2, 0)}),
       dialog("Success", "GameCompletionClickListeners", R"(, "NextButton": "Success/Next")",
              {ScreenTest::button("Next", 0, -1)}),
       dialog("Fail", "GameFailerClickListeners", R"(, "RetryButton": "Fail/Retry")" + failMenu,
              {ScreenTest::button("MainMenu", -2, -2), ScreenTest::button("Retry", 2, -2)})});
}

}  // namespace game::testing::scenes
