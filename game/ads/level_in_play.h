// LevelInPlay: held by a level's referee for as long as the level lives, so the full-screen
// cap (AdsConfig::fullScreenCap) can keep ads out of a level being played.
#pragma once

namespace game {

class LevelInPlay {
 public:
  LevelInPlay() { ++count(); }
  ~LevelInPlay() { --count(); }
  LevelInPlay(const LevelInPlay&) = delete;
  LevelInPlay& operator=(const LevelInPlay&) = delete;
  static bool any() { return count() > 0; }

 private:
  static int& count() {
    static int levels = 0;
    return levels;
  }
};

}  // namespace game
