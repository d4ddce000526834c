/*
 * Rates a win by the time left and keeps the best stars and best time of each level in the store.
 * recordWin does the writing and reads the old values through the clamping getters.
 */
#include "game/state/level_record.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string starsKey(std::int32_t level) {
  return "Stars_" + std::to_string(level);
}

std::string bestTimeKey(std::int32_t level) {
  return "BestTime_" + std::to_string(level);
}

std::int32_t starsForWin(float secondsLeft, float twoStarSeconds, float threeStarSeconds) {
  // The higher threshold is tested first: with thresholds of 20 and 40, 45 seconds give 3 stars
  // and 25 give 2.
  if (secondsLeft >= threeStarSeconds) return 3;
  if (secondsLeft >= twoStarSeconds) return 2;
  return 1;
}

std::int32_t storedStars(const engine::KeyValueStore& store, std::int32_t level) {
  return std::clamp(store.getInt(starsKey(level)), 0, kMaxStars);
}

std::int32_t storedBestTime(const engine::KeyValueStore& store, std::int32_t level) {
  return std::max(store.getInt(bestTimeKey(level)), 0);
}

WinRecord recordWin(engine::KeyValueStore& store, std::int32_t level, float secondsLeft,
                    float twoStarSeconds, float threeStarSeconds) {
  // The clock may pass zero in the same frame as the last carrot; that still counts as a win.
  const float left = std::max(secondsLeft, 0.0f);
  const auto hundredths = static_cast<std::int32_t>(std::lround(left * 100.0f));
  // The comparison has to come before the writes below. It is strict and in whole hundredths, so
  // an equal time, or a first win at zero, is no new best.
  const WinRecord win{starsForWin(left, twoStarSeconds, threeStarSeconds),
                      hundredths > storedBestTime(store, level), left};
  // Stars and time are raised separately, so they may come from different wins.
  if (win.stars > storedStars(store, level)) store.setInt(starsKey(level), win.stars);
  if (win.newBest) store.setInt(bestTimeKey(level), hundredths);
  return win;
}

}  // namespace game
