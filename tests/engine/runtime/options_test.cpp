/*
 * Feeds argument lists to parseRunOptions and checks the RunOptions that come back, or the error
 * text when a list is refused. Engine options fill their own fields, and options the engine does
 * not know are gathered in gameArguments for the game. The tests share one helper that declares a
 * single game option with a required value, and the refused lists sit in a table at the end.
 */
#include "engine/platform/runtime/options.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The second argument lists the game options that must have a value. --autoplay is left out of it
// on purpose in the tests below, so it may stand alone.
Expected<RunOptions> parse(std::vector<std::string> args) {
  return parseRunOptions(args, {"--ads"});
}

TEST(RunOptions, HeadlessRunOptionsParse) {
  // The --dump-at frames are given as 30,10 and expected as 10, 30: the parser sorts them.
  auto o = parse({"--headless", "--frames", "120", "--fixed-dt", "0.05", "--scene", "Level3",
                  "--platform", "iphone", "--screen", "1280x720", "--dump", "d.json", "--dump-at",
                  "30,10"});
  ASSERT_TRUE(o.ok()) << o.error();
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_FLOAT_EQ(o->fixedDt, 0.05f);
  EXPECT_TRUE(o->fixedDtGiven);
  EXPECT_EQ(o->scene, "Level3");
  EXPECT_EQ(o->platform, PlatformKind::IPhone);
  EXPECT_EQ(o->screenWidth, 1280);
  EXPECT_EQ(o->screenHeight, 720);
  EXPECT_EQ(o->dumpAt, (std::vector<long>{10, 30}));
}

TEST(RunOptions, WithoutAStepFramesFollowTheClock) {
  auto o = parse({});
  ASSERT_TRUE(o.ok());
  // fixedDt holds a usable step even when none was asked for, so fixedDtGiven is what tells a
  // chosen 1/60 from the default.
  EXPECT_FALSE(o->fixedDtGiven);
  EXPECT_FLOAT_EQ(o->fixedDt, 1.0f / 60.0f) << "the headless default";
}

TEST(RunOptions, GameOptionsPassThroughWithTheirValues) {
  auto o = parse({"--ads", "off", "--autoplay", "--headless"});
  ASSERT_TRUE(o.ok()) << o.error();
  // The game's words keep their order, and --headless is taken out of them. --autoplay is followed
  // by another option, so it takes no value here.
  EXPECT_EQ(o->gameArguments, (std::vector<std::string>{"--ads", "off", "--autoplay"}));
  EXPECT_TRUE(o->headless);
}

TEST(RunOptions, AGameFlagTakesTheWordAfterItAlong) {
  auto o = parse({"--autoplay", "rookie", "--ads", "off", "--headless"});
  ASSERT_TRUE(o.ok()) << o.error();
  // --autoplay is not a declared option, yet a plain word right after it is kept as its value and
  // not refused as stray.
  EXPECT_EQ(o->gameArguments, (std::vector<std::string>{"--autoplay", "rookie", "--ads", "off"}));
}

struct Rejected {
  std::vector<std::string> args;
  // Only a part of the expected error: the test searches for it, so an entry names just the words
  // that matter.
  const char* message;
};

class BadOptions : public ::testing::TestWithParam<Rejected> {};

TEST_P(BadOptions, AreRefusedWithAMessage) {
  auto o = parse(GetParam().args);
  ASSERT_FALSE(o.ok());
  EXPECT_NE(o.error().find(GetParam().message), std::string::npos) << o.error();
}

// The step's range leaves out 0, and trailing letters as in 0.1s are refused rather than cut off.
// The last three lists mark where a plain word has no owner: at the start, after an engine flag
// that takes no value, and after --ads has already taken its one value.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(Rejected{{"--fixed-dt", "0"}, "above 0 and at most 1, not '0'"},
                      Rejected{{"--fixed-dt", "2"}, "above 0 and at most 1"},
                      Rejected{{"--fixed-dt", "0.1s"}, "not '0.1s'"},
                      Rejected{{"--fixed-dt"}, "--fixed-dt needs a step"},
                      Rejected{{"--frames", "-3"}, "--frames needs a number"},
                      Rejected{{"--platform", "windows"}, "android, iphone or other"},
                      Rejected{{"--screen", "960"}, "a size like 960x640"},
                      Rejected{{"--dump-at", "5"}, "--dump-at needs --dump FILE"},
                      Rejected{{"--dump", "d.json", "--dump-at", "5,x"}, "'x' is not a frame"},
                      Rejected{{"--ads"}, "--ads needs a value"},
                      Rejected{{"stray"}, "unexpected argument 'stray'"},
                      Rejected{{"--headless", "stray"}, "unexpected argument 'stray'"},
                      Rejected{{"--ads", "off", "stray"}, "unexpected argument 'stray'"}));

}  // namespace
}  // namespace engine
