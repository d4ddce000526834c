// The rookie autoplay (a stand-in for a new player) rides level 1 alone, with either stick.
#include <regex>

#include "scenario_support.h"

namespace scenario {
namespace {

class RookieRide : public ::testing::TestWithParam<bool> {};

TEST_P(RookieRide, WinsLevelOneWithSeedOne) {
  Workspace ws;
  std::vector<std::string> args = {"--scene", "Level1", "--autoplay", "rookie",   "--seed",
                                   "1",       "--ads",  "off",        "--frames", "2400"};
  if (GetParam()) args.insert(args.end(), {"--platform", "android"});
  const Result r = ws.run(args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.output, m,
                                std::regex(R"(autoplay: Level1 (won|lost), (-?[\d.]+) s left)")))
      << r.output;
  EXPECT_EQ(m[1], "won") << r.output;
}

// The same seed rides the same way; another seed rides another way.
TEST(RookieRide, ASeedRepeatsExactly) {
  Workspace ws;
  auto horseAfter = [&](const char* seed) {
    const Result r = ws.run({"--scene", "Level1", "--autoplay", "rookie", "--seed", seed, "--ads",
                             "off", "--frames", "600"});
    return *find(r.dumps.back(), "Horse");
  };
  const json one = horseAfter("1");
  EXPECT_EQ(horseAfter("1")["position"], one["position"]);
  EXPECT_NE(horseAfter("2")["position"], one["position"]);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, RookieRide, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
}  // namespace scenario
