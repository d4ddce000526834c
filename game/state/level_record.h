// The record of each challenge level: the stars of its best win and the most time left at a
// win, stored beside the progress keys as "Stars_N" and "BestTime_N" (hundredths of a second).
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/services/key_value_store.h"

namespace game {

inline constexpr std::int32_t kMaxStars = 3;

std::string starsKey(std::int32_t level);
std::string bestTimeKey(std::int32_t level);

// One star for any win, two from twoStarSeconds of time left, three from threeStarSeconds.
std::int32_t starsForWin(float secondsLeft, float twoStarSeconds, float threeStarSeconds);

// Stored values as the game uses them: stars held to 0..kMaxStars, a best time never below 0,
// whatever a damaged or edited store holds.
std::int32_t storedStars(const engine::KeyValueStore& store, std::int32_t level);
std::int32_t storedBestTime(const engine::KeyValueStore& store, std::int32_t level);

struct WinRecord {
  std::int32_t stars = 0;
  bool newBest = false;
  float secondsLeft = 0.0f;  // as recorded: never below zero
};

// Stores a win of `level` with secondsLeft on the clock; a slower win never lowers the stored
// stars or best time. Returns the stars of this ride and whether it beat the stored best.
WinRecord recordWin(engine::KeyValueStore& store, std::int32_t level, float secondsLeft,
                    float twoStarSeconds, float threeStarSeconds);

}  // namespace game
