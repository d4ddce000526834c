/*
 * Describes MainScript to the engine's registry by tying string names to its members. The names
 * are separate from the C++ identifiers, so renaming a member does not rename its entry.
 */
#include "engine/core/registry.h"
#include "game/state/state.h"

namespace game {

// MainScript declares this function a friend, which is what lets it name the private members
// below.
void registerStateTypes() {
  // The method name must match the string that MainScript passes to invoke, or the win sequence
  // would not be found.
  engine::registerType<MainScript>("MainScript")
      .field("NoofCarrots", &MainScript::NoofCarrots)
      .field("Buttons", &MainScript::Buttons)
      .field("Bars", &MainScript::Bars)
      .field("MainCamera", &MainScript::MainCamera)
      .field("Player", &MainScript::Player)
      .field("SideCamera", &MainScript::SideCamera)
      .field("PauseScreen", &MainScript::PauseScreen)
      .field("ObjFail", &MainScript::ObjFail)
      .field("ObjSuccess", &MainScript::ObjSuccess)
      .field("Objective", &MainScript::Objective)
      .field("targetTime", &MainScript::targetTime)
      .field("TimeText", &MainScript::TimeText)
      .field("CarrotText", &MainScript::CarrotText)
      .field("Level", &MainScript::Level)
      .field("TwoStarSeconds", &MainScript::TwoStarSeconds)
      .field("ThreeStarSeconds", &MainScript::ThreeStarSeconds)
      .state("isonewin", &MainScript::isonewin)
      .state("oneLevelFailed", &MainScript::oneLevelFailed)
      .state("goalReached", &MainScript::goalReached_)
      .state("clockAtGoal", &MainScript::clockAtGoal_)
      .method("WinAnimPlay", &MainScript::WinAnimPlay);
}

}  // namespace game
