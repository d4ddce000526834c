// Autoplay: the game plays itself, through the same input a player gives. It taps through
// the menus (the third horse, the challenge, the next open level), closes ads, closes the
// objective, rides the joystick toward the nearest carrot, and moves on after each win, until
// the last level is won. It is the demo (`--autoplay`) and a long scenario test. Started in a level
// (`--scene LevelN`), it plays that level's first attempt and quits, for measuring levels.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "game/autoplay/rookie_rider.h"
#include "game/horse/joystick.h"

namespace engine {
class ScreenImage;
}

namespace game {

class Autoplay : public engine::System {
 public:
  struct LevelResult {
    std::string level;
    bool won;
    float timeLeft;
  };

  // Rides as the rookie (rookie_rider.h) with this seed instead of as the expert.
  void rideAsRookie(std::uint64_t seed) { rookie_.emplace(seed); }
  // Rides and answers the level's dialogs by keys only, as a keyboard player would: the
  // expert's aim on the arrows and shift, its jumps over the rails, one pause and resume.
  void rideByKeys() { byKeys_ = true; }
  void run(engine::Engine& engine) override;
  void sceneChanged(engine::Engine&) override;
  const std::vector<LevelResult>& results() const { return results_; }

 private:
  void menus(engine::Engine& engine);
  void level(engine::Engine& engine);
  void levelByKeys(engine::Engine& engine);
  void ride(engine::Engine& engine);
  // The mouse stick's knob offset (side, forward, in reaches) toward `goal`: turn by the
  // heading error, round what is in the way, at a walk while the carrot is inside the
  // gallop's turning circle.
  engine::Vec2 aimByHeading(engine::Vec3 at, float heading, engine::Vec3 goal,
                            const StickSettings& stick);
  // Holds the knob at `offset` (screen heights) from its rest place, pressing it first.
  void holdKnob(engine::Engine& engine, const engine::ScreenImage& image, const JoystickBase& stick,
                engine::Vec2 offset);
  bool closeAd(engine::Engine& engine);
  // Presses and releases at the screen point of an interface object; false if it is not shown.
  bool tap(engine::Engine& engine, const std::string& path);
  void tapAt(engine::Engine& engine, engine::Vec2 pixel);
  void releaseKnob(engine::Engine& engine);
  // Both riders jump a rail that lies across the way just ahead (the space key).
  void jumpRails(engine::Engine& engine, const engine::GameObject& horse);
  // Holds the riding keys nearest to a knob offset (side, forward, in reaches).
  void holdKeys(engine::Engine& engine, engine::Vec2 offset);
  // Presses a key, released in the next frame.
  void pressKey(engine::Engine& engine, const char* name);
  void recordEnd(engine::Engine& engine, bool won);

  long waitUntil_ = 0;  // frames: the bot pauses between taps as a person would
  bool tapDown_ = false;
  engine::Vec2 tapPixel_{0.0f};
  bool knobHeld_ = false;
  bool jumpKeyDown_ = false;
  engine::Vec2 knobRest_{0.0f};
  std::string target_;
  engine::Vec3 lastCheck_{0.0f};
  long lastCheckFrame_ = 0;
  long unstickUntil_ = 0;
  int stuckTimes_ = 0;  // on the current target
  std::string passedOver_;
  long passedOverUntil_ = 0;
  bool walkingRound_ = false;
  engine::Vec2 planned_{0.0f};  // the touch stick's knob offset, planned at frame plannedAt_
  long plannedAt_ = -1000;
  std::string dialog_ = "riding";  // the level's dialog that shows, if any
  bool ended_ = false;
  std::optional<bool> oneLevel_;  // whether the run began in a level, once known
  std::vector<LevelResult> results_;
  std::optional<RookieRider> rookie_;
  bool byKeys_ = false;
  std::set<std::string> keysHeld_;
  std::string tapKey_;   // the pressed key to release in the next frame
  long rideStart_ = -1;  // keys: the frame the ride began, for its one pause
  bool paused_ = false;
};

}  // namespace game
