/*
 * Exercises how a win becomes stars and a lasting record. starsForWin rates the time left against
 * two thresholds, recordWin weighs that result against what the store already holds for the level,
 * and storedStars and storedBestTime read the record back within bounds. The record tests each
 * fill their own MemoryStore, so no record carries over from one test to another.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/services/key_value_store.h"
#include "game/state/level_record.h"

namespace game {
namespace {

TEST(Stars, OneForAnyWinMoreByTimeLeft) {
  struct Case {
    float left;
    int stars;
  };
  // Thresholds of 20 s for two stars and 30 s for three; each boundary earns the higher count.
  const Case cases[] = {{-0.4f, 1}, {0.0f, 1},  {19.99f, 1}, {20.0f, 2},
                        {29.9f, 2}, {30.0f, 3}, {85.0f, 3}};
  for (const Case& c : cases) EXPECT_EQ(starsForWin(c.left, 20.0f, 30.0f), c.stars) << c.left;
}

TEST(LevelRecord, KeysPerLevelBesideTheProgress) {
  engine::MemoryStore store;
  // The best time is kept in hundredths of a second, rounded: 33.456 s becomes 3346, where cutting
  // off would give 3345. Being above 32, it also earns three stars.
  const WinRecord win = recordWin(store, 7, 33.456f, 26.0f, 32.0f);
  EXPECT_EQ(win.stars, 3);
  EXPECT_TRUE(win.newBest);
  // Comparing the whole map also proves that no other key was written.
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"Stars_7", 3}, {"BestTime_7", 3346}}));
}

TEST(LevelRecord, ASlowerWinNeverLowersTheRecord) {
  engine::MemoryStore store;
  recordWin(store, 2, 16.5f, 15.0f, 16.0f);
  // 9 s is under the 15 s threshold, so this ride earns one star, and its 900 stays below the
  // stored 1650.
  const WinRecord slower = recordWin(store, 2, 9.0f, 15.0f, 16.0f);
  EXPECT_EQ(slower.stars, 1) << "the ride's own stars";
  EXPECT_FALSE(slower.newBest);
  EXPECT_EQ(store.getInt("Stars_2"), 3);
  EXPECT_EQ(store.getInt("BestTime_2"), 1650);
  const WinRecord equal = recordWin(store, 2, 16.5f, 15.0f, 16.0f);
  EXPECT_FALSE(equal.newBest) << "only a beaten best is a new one";

  // More time left with fewer stars (thresholds changed in an update) keeps the stars.
  engine::MemoryStore other({{"Stars_4", 3}, {"BestTime_4", 1000}});
  // 12 s is 1200 and beats 1000, yet lies under 17 and earns one star: time and stars are each
  // kept at their own highest.
  const WinRecord faster = recordWin(other, 4, 12.0f, 17.0f, 18.0f);
  EXPECT_TRUE(faster.newBest);
  EXPECT_EQ(other.getInt("Stars_4"), 3);
  EXPECT_EQ(other.getInt("BestTime_4"), 1200);
}

TEST(LevelRecord, ADamagedStoreIsClampedOnRead) {
  struct Case {
    int stars, best;
    int readStars, readBest;
  };
  const Case cases[] = {{0, 0, 0, 0},
                        {2, 1234, 2, 1234},
                        {4, -5, 3, 0},
                        {-1, INT_MIN, 0, 0},
                        {INT_MAX, INT_MAX, 3, INT_MAX}};
  for (const Case& c : cases) {
    engine::MemoryStore store({{"Stars_1", c.stars}, {"BestTime_1", c.best}});
    EXPECT_EQ(storedStars(store, 1), c.readStars) << c.stars;
    EXPECT_EQ(storedBestTime(store, 1), c.readBest) << c.best;
  }
  // A win over a negative best is a new best; over a huge one it never is.
  engine::MemoryStore negative({{"Stars_1", -3}, {"BestTime_1", -900}});
  // The damaged best of -900 counts as 0, so 5 s, stored as 500, beats it.
  EXPECT_TRUE(recordWin(negative, 1, 5.0f, 23.0f, 24.0f).newBest);
  EXPECT_EQ(negative.getInt("Stars_1"), 1);
  EXPECT_EQ(negative.getInt("BestTime_1"), 500);
  engine::MemoryStore huge({{"Stars_1", 9}, {"BestTime_1", INT_MAX}});
  EXPECT_FALSE(recordWin(huge, 1, 25.0f, 23.0f, 24.0f).newBest);
  EXPECT_EQ(huge.getInt("Stars_1"), 9) << "left as it was: read as 3";
}

}  // namespace
}  // namespace game
