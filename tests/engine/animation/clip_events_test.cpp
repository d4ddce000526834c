// Clip events: read from the animation's extras, sorted by time, and found per frame window,
// once through and looping.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/animation/model_asset.h"
#include "test_horse.h"

namespace engine {
namespace {

// The test horse's "Walk" clip: 1 s long, playMusic(5) at 0 and JumpAnimStop at 0.95.
class ClipEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = test::loadTestHorse();
    ASSERT_NE(model_, nullptr);
  }

  const AnimationClip& walk() const { return *model_->findClip("Walk"); }

  static std::vector<std::string> names(const std::vector<const AnimationEvent*>& events) {
    std::vector<std::string> out;
    for (const AnimationEvent* e : events) out.push_back(e->function);
    return out;
  }

  std::shared_ptr<ModelAsset> model_;
};

using Names = std::vector<std::string>;

TEST_F(ClipEvents, AreReadFromExtrasInTimeOrder) {
  const auto& events = walk().events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].function, "playMusic");
  EXPECT_FLOAT_EQ(events[0].time, 0.0f);
  EXPECT_TRUE(events[0].hasIntArgument);
  EXPECT_EQ(events[0].intArgument, 5);
  EXPECT_EQ(events[1].function, "JumpAnimStop");
  EXPECT_FLOAT_EQ(events[1].time, 0.95f);
  EXPECT_FALSE(events[1].hasIntArgument);
  EXPECT_TRUE(model_->findClip("Bob")->events.empty());
}

struct WindowCase {
  const char* label;
  float from, to;
  Names once;     // eventsInRange
  Names looping;  // eventsInLoopingRange
};

class ClipEventWindow : public ClipEvents, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ClipEventWindow, HalfOpenWindows) {
  const WindowCase& c = GetParam();
  std::vector<const AnimationEvent*> once, looping;
  eventsInRange(walk(), c.from, c.to, once);
  eventsInLoopingRange(walk(), c.from, c.to, looping);
  EXPECT_EQ(names(once), c.once);
  EXPECT_EQ(names(looping), c.looping);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ClipEventWindow,
    ::testing::Values(
        WindowCase{"FirstFrame", kBeforeClipStart, 0.016f, {"playMusic"}, {"playMusic"}},
        WindowCase{"StartsAtZero", 0.0f, 0.5f, {}, {}},
        WindowCase{"EndsOnAnEvent", 0.5f, 0.95f, {"JumpAnimStop"}, {"JumpAnimStop"}},
        WindowCase{"StartsOnAnEvent", 0.95f, 1.0f, {}, {"playMusic"}},
        WindowCase{"Empty", 0.5f, 0.5f, {}, {}}, WindowCase{"Backwards", 0.6f, 0.4f, {}, {}},
        WindowCase{"AcrossTheWrap", 0.9f, 1.1f, {"JumpAnimStop"}, {"JumpAnimStop", "playMusic"}},
        WindowCase{"OverTwoLoopEnds",
                   0.9f,
                   2.96f,
                   {"JumpAnimStop"},
                   {"JumpAnimStop", "playMusic", "JumpAnimStop", "playMusic", "JumpAnimStop"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A player's frames: the time wraps into [0, duration) after each call. Over three loops
// every event fires once per loop, the one at 0 at the start of each.
TEST_F(ClipEvents, LoopingPlaybackFiresEachEventOncePerLoop) {
  const float dt = 1.0f / 60.0f;
  float time = kBeforeClipStart;
  std::map<std::string, std::vector<int>> firedInFrame;
  std::vector<const AnimationEvent*> due;
  for (int frame = 0; frame < 170; ++frame) {  // 2.83 s
    const float from = time;
    const float to = std::max(time, 0.0f) + dt;
    due.clear();
    eventsInLoopingRange(walk(), from, to, due);
    for (const AnimationEvent* e : due) firedInFrame[e->function].push_back(frame);
    time = std::fmod(to, walk().duration);
  }
  // Frame f covers ((f) dt, (f + 1) dt]: 0 s in frame 0, 1 s in frame 59, 2 s in frame 119;
  // 0.95 s in frame 56, 1.95 s in frame 116.
  ASSERT_EQ(firedInFrame["playMusic"].size(), 3u);
  EXPECT_EQ(firedInFrame["playMusic"][0], 0);
  EXPECT_NEAR(firedInFrame["playMusic"][1], 59, 1);
  EXPECT_NEAR(firedInFrame["playMusic"][2], 119, 1);
  ASSERT_EQ(firedInFrame["JumpAnimStop"].size(), 2u);
  EXPECT_NEAR(firedInFrame["JumpAnimStop"][0], 56, 1);
  EXPECT_NEAR(firedInFrame["JumpAnimStop"][1], 116, 1);
}

TEST(ClipEventsWithoutLength, ZeroLengthLoopFiresLikeAOneShot) {
  AnimationClip clip;
  clip.events = {{0.0f, "begin", 0, false}};
  std::vector<const AnimationEvent*> due;
  eventsInLoopingRange(clip, kBeforeClipStart, 0.016f, due);
  eventsInLoopingRange(clip, 0.0f, 0.016f, due);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0]->function, "begin");
}

}  // namespace
}  // namespace engine
