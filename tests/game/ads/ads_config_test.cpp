/*
 * Checks how the ad settings are read from JSON, from text in memory and from disk. parseAdsConfig
 * either returns complete settings or one error that names the file and the place, while
 * loadAdsConfig turns such an error into one log line and hands back the built-in settings. The
 * fixture gathers log lines so that tests can count them. The last tests cover the settings
 * shipped with the game, the identifiers read from the settings in use, and the format checks on
 * identifiers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game/ads/ads_config.h"
#include "game/ads/game_ids.h"

namespace game {
namespace {

// The sink writes into this fixture's own list, so TearDown has to replace it before the fixture
// is destroyed; a later log line would otherwise write into freed memory.
class AdsConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override { engine::setLogSink({}); }
  std::vector<std::string> log;
};

// The load times differ from section to section, and so do the fill rates, so a value read from
// the wrong section shows up. Fill rates of 0 and 1 also prove that both ends of the range are
// accepted.
TEST_F(AdsConfigFile, ReadsEveryValue) {
  const auto config = parseAdsConfig(R"({
    "ids": {"DisplayAppID": "ca-app-pub-1234567890123456~1234567890",
            "DisplayBannerId": "ca-app-pub-1234567890123456/0000000001",
            "DisplayInterstitialID": "ca-app-pub-1234567890123456/0000000002",
            "VideoGameId": "7654321"},
    "storePage": "https://example.com/app",
    "banner": {"loadSeconds": 0.25, "fillRate": 0.5},
    "interstitial": {"loadSeconds": 3, "fillRate": 0},
    "video": {"initSeconds": 2, "loadSeconds": 4, "fillRate": 1, "playSeconds": 6},
    "fallback": {"fillRate": 0.75},
    "cache": {"loadSeconds": 1.5, "fillRate": 0.25},
    "fullScreenCap": {"firstAfterSeconds": 30, "betweenSeconds": 90, "duringLevels": true}})",
                                     "ads.json");
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->ids.displayAppId, "ca-app-pub-1234567890123456~1234567890");
  EXPECT_EQ(config->ids.displayBannerId, "ca-app-pub-1234567890123456/0000000001");
  EXPECT_EQ(config->ids.displayInterstitialId, "ca-app-pub-1234567890123456/0000000002");
  EXPECT_EQ(config->ids.videoGameId, "7654321");
  EXPECT_EQ(config->storePage, "https://example.com/app");
  EXPECT_DOUBLE_EQ(config->banner.loadSeconds, 0.25);
  EXPECT_DOUBLE_EQ(config->banner.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(config->interstitial.loadSeconds, 3.0);
  EXPECT_DOUBLE_EQ(config->interstitial.fillRate, 0.0);
  EXPECT_DOUBLE_EQ(config->video.initSeconds, 2.0);
  // The file keeps the video's load time and fill rate beside its other values; in the settings
  // they sit one level down, in load.
  EXPECT_DOUBLE_EQ(config->video.load.loadSeconds, 4.0);
  EXPECT_DOUBLE_EQ(config->video.load.fillRate, 1.0);
  EXPECT_DOUBLE_EQ(config->video.playSeconds, 6.0);
  EXPECT_DOUBLE_EQ(config->fallbackFillRate, 0.75);
  EXPECT_DOUBLE_EQ(config->cache.loadSeconds, 1.5);
  EXPECT_DOUBLE_EQ(config->cache.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(config->fullScreenCap.firstAfterSeconds, 30.0);
  EXPECT_DOUBLE_EQ(config->fullScreenCap.betweenSeconds, 90.0);
  EXPECT_TRUE(config->fullScreenCap.duringLevels);
}

// Defaults apply key by key: a section that is present but incomplete keeps the built-in value for
// what it leaves out, here the banner's load time.
TEST_F(AdsConfigFile, KeysLeftOutKeepTheirBuiltInValues) {
  const auto config = parseAdsConfig(R"({"banner": {"fillRate": 0.5}})", "ads.json");
  ASSERT_TRUE(config) << config.error();
  const AdsConfig builtIn;
  EXPECT_DOUBLE_EQ(config->banner.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(config->banner.loadSeconds, builtIn.banner.loadSeconds);
  EXPECT_EQ(config->ids.displayAppId, builtIn.ids.displayAppId);
  EXPECT_EQ(config->storePage, builtIn.storePage);
}

struct BadFile {
  // A std::string and not a C string, because one case contains a NUL byte, at which a C string
  // would end.
  std::string text;
  const char* where;  // expected in the message
};

class AdsConfigFaults : public AdsConfigFile, public ::testing::WithParamInterface<BadFile> {};

// The one search for an identifier works because those in the cases that start like a real one all
// begin with ca-app-pub-99. A new case has to keep to that prefix, or a leak in its message would
// go unnoticed.
TEST_P(AdsConfigFaults, NameTheFileAndThePlaceButNeverTheIdentifier) {
  const auto config = parseAdsConfig(GetParam().text, "config/ads.json");
  ASSERT_FALSE(config);
  EXPECT_NE(config.error().find("config/ads.json"), std::string::npos) << config.error();
  EXPECT_NE(config.error().find(GetParam().where), std::string::npos) << config.error();
  EXPECT_EQ(config.error().find("ca-app-pub-99"), std::string::npos) << config.error();
}

// Wrong values are reported by their JSON path, damaged text by line and column. Game ids of six
// and eight digits sit either side of the seven required. Column 28 is where 1e999 starts, and
// column 67 is the stray x. Seventy brackets inside two objects make 72 levels, over the limit of
// 64. The store page case needs the js delimiter because its text contains a bracket followed by a
// quote, which would end a plain raw string, and the NUL case needs its explicit length of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigFaults,
    ::testing::Values(
        BadFile{R"({"ids": )", "not valid JSON"}, BadFile{R"([1, 2])", "(top level)"},
        BadFile{R"({"ids": {"DisplayAppID": "ca-app-pub-9999999999999999/9999999999"}})",
                "/ids/DisplayAppID"},
        BadFile{R"({"ids": {"DisplayBannerId": "ca-app-pub-99~1"}})", "/ids/DisplayBannerId"},
        BadFile{R"({"ids": {"DisplayInterstitialID": 5}})", "/ids/DisplayInterstitialID"},
        BadFile{R"({"ids": {"VideoGameId": "123456"}})", "/ids/VideoGameId"},
        BadFile{R"({"ids": {"VideoGameId": "12345678"}})", "/ids/VideoGameId"},
        BadFile{R"js({"storePage": "javascript:alert(1)"})js", "/storePage"},
        BadFile{R"({"banner": {"fillRate": 1.5}})", "/banner/fillRate"},
        BadFile{R"({"interstitial": {"loadSeconds": -1}})", "/interstitial/loadSeconds"},
        BadFile{R"({"video": {"playSeconds": "long"}})", "/video/playSeconds"},
        BadFile{R"({"fallback": 1})", "/fallback"},
        BadFile{R"({"cache": {"fillRate": -0.1}})", "/cache/fillRate"},
        BadFile{R"({"fullScreenCap": {"betweenSeconds": -5}})", "/fullScreenCap/betweenSeconds"},
        BadFile{R"({"fullScreenCap": {"duringLevels": 0}})", "/fullScreenCap/duringLevels"},
        // Damaged files: the library's own faults, reported like the others.
        BadFile{R"({"banner": {"loadSeconds": 1e999}})", "line 1, column 28: a number too large"},
        BadFile{R"({"ids": {"VideoGameId": )" + std::string(70, '['), "nesting deeper than 64"},
        BadFile{std::string("\0{}", 3), "line 1, column 1: a NUL byte"},
        BadFile{R"({"ids": {"DisplayAppID": "ca-app-pub-9999999999999999~99)", "line 1, column "},
        BadFile{R"({"ids": {"DisplayAppID": "ca-app-pub-9999999999999999~9999999999" x})",
                "line 1, column 67: syntax error"}));

// loadAdsConfig returns settings and not a result, so the log line is the only sign of the
// failure.
TEST_F(AdsConfigFile, AMissingFileGivesOneMessageAndTheBuiltInValues) {
  const auto config = loadAdsConfig("/nonexistent/ads.json");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("/nonexistent/ads.json"), std::string::npos) << log[0];
  EXPECT_EQ(config.ids.displayAppId, AdIdentifiers{}.displayAppId);
  EXPECT_EQ(config.storePage, AdsConfig{}.storePage);
}

// One bad value rejects the whole file: the valid banner fill rate that comes before it is dropped
// too, so settings are never half from the file and half built in.
TEST_F(AdsConfigFile, AMalformedFileGivesOneMessageAndTheBuiltInValuesForEverything) {
  const auto path = std::filesystem::temp_directory_path() / "hr_ads_config_bad.json";
  // The temporary stream is closed at the end of this statement, so the text is on disk before it
  // is loaded.
  std::ofstream(path) << R"({"banner": {"fillRate": 0.5}, "cache": {"fillRate": 2}})";
  const auto config = loadAdsConfig(path.string());
  // Removed ahead of the checks, since a failed ASSERT returns at once and would leave the file
  // behind.
  std::filesystem::remove(path);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path.string()), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("/cache/fillRate"), std::string::npos) << log[0];
  EXPECT_DOUBLE_EQ(config.banner.fillRate, AdsConfig{}.banner.fillRate);
}

TEST_F(AdsConfigFile, TheShippedFileIsValidAndHoldsPlaceholders) {
  const auto text = engine::readTextFile(engine::assetPath("config/ads.json"));
  ASSERT_TRUE(text) << text.error();
  const auto config = parseAdsConfig(*text, "config/ads.json");
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->ids.displayAppId, "ca-app-pub-0000000000000000~0000000000");
  EXPECT_EQ(config->ids.videoGameId, "0000000");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_TRUE(config->storePage.empty() || config->storePage.rfind("https://", 0) == 0);
  // The player's side of the deal: two minutes before the first full-screen ad and between
  // two, none in a level.
  EXPECT_GE(config->fullScreenCap.firstAfterSeconds, 120.0);
  EXPECT_GE(config->fullScreenCap.betweenSeconds, 120.0);
  EXPECT_FALSE(config->fullScreenCap.duringLevels);
}

// GameIds has no copy of its own to go stale: a change of settings shows in the next call.
TEST_F(AdsConfigFile, GameIdsFollowTheSettingsInUse) {
  // The settings are shared by the whole process, so they are copied here and put back at the end.
  // The checks in between are EXPECTs, which let the test run on to that last step even when they
  // fail.
  const AdsConfig saved = adsConfig();
  AdsConfig custom;
  custom.ids.videoGameId = "1112223";
  setAdsConfig(custom);
  EXPECT_EQ(GameIds::VideoGameId(), "1112223");
  EXPECT_EQ(GameIds::DisplayAppID(), custom.ids.displayAppId);
  setAdsConfig(saved);
}

struct IdCase {
  const char* id;
  bool app, unit, video;
};

// An app id has 16 digits, a tilde and 10 digits; a unit id has a slash in place of the tilde; a
// game id is 7 digits alone. The case with 17 and 9 digits is as long as a valid id, so a check of
// the total length would let it through. The others change one thing at a time: a digit short, a
// letter among the digits, a wrong prefix.
TEST(AdIdentifierFormats, AreCheckedDigitByDigit) {
  const std::vector<IdCase> cases = {
      {"ca-app-pub-0000000000000000~0000000000", true, false, false},
      {"ca-app-pub-0000000000000000/0000000000", false, true, false},
      {"ca-app-pub-000000000000000~0000000000", false, false, false},
      {"ca-app-pub-00000000000000000/000000000", false, false, false},
      {"ca-app-pub-000000000000000a/0000000000", false, false, false},
      {"xa-app-pub-0000000000000000/0000000000", false, false, false},
      {"0000000", false, false, true},
      {"000000a", false, false, false},
      {"", false, false, false}};
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(isDisplayAppId(c.id), c.app);
    EXPECT_EQ(isDisplayUnitId(c.id), c.unit);
    EXPECT_EQ(isVideoGameId(c.id), c.video);
  }
}

}  // namespace
}  // namespace game
