// The game's screens as small test scenes, built from the fixture's pieces: every button a
// screen needs, wired to its component, plus the HUD camera and sound board. The main menu
// carries the ad manager, as the game's own scenes do.
#pragma once
#include <string>
#include <vector>

namespace game::testing::scenes {

// Scene names in build order ("Level4" has build index 9).
const std::vector<std::string>& buildOrder();

std::string loading();
std::string mainMenu(bool withAdManager = true);
// Buttons Back, Select, Forward, Backward; "MainCamera" authored at (510.7, 1.2, 80).
std::string horseSelection();
// Buttons FreeMode, Challenge, Back.
std::string modeSelection();
// "DarkButtons/DarkN", "BrightButtons/LevelN" (N = 1 to kLevelCount) and Back.
std::string levelSelection();

// A level's dialogs, all hidden at load: "Pause" (MainMenu, NotNow, Restart), "Success"
// (Next) and "Fail" (MainMenu, Retry). The flags leave a button reference unwired.
struct LevelOptions {
  bool pauseNotNowWired = true;
  bool failMainMenuWired = true;
};
std::string level(LevelOptions options = {});

}  // namespace game::testing::scenes
