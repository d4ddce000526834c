/*
 * Pins down how a platform kind is turned into a name, read back from a name, and worked out from
 * a browser's user agent string. The tests call plain functions and keep no state between them, so
 * their order does not matter. The user agent check takes a second input, whether the device has a
 * touch screen, because the string alone does not settle every case.
 */
#include "engine/platform/services/platform_kind.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlatformKind, NamesParseBackToTheirKind) {
  for (PlatformKind kind : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Other}) {
    EXPECT_EQ(parsePlatformKind(platformName(kind)), kind) << platformName(kind);
  }
  // The loop above would still pass if a name changed in both directions at once; these literals
  // fix the spelling.
  EXPECT_STREQ(platformName(PlatformKind::Android), "android");
  EXPECT_STREQ(platformName(PlatformKind::IPhone), "iphone");
  EXPECT_STREQ(platformName(PlatformKind::Other), "other");
}

// Matching is exact: case counts, as in "Android", and so does the trailing space in "iphone ". An
// unknown or empty name gives nullopt rather than Other, so a caller can tell a bad name from the
// valid name "other".
TEST(PlatformKind, UnknownNamesDoNotParse) {
  for (const char* name : {"", "ios", "Android", "iphone ", "windows"}) {
    // The quotes make the empty name and the trailing space visible in a failure message.
    EXPECT_EQ(parsePlatformKind(name), std::nullopt) << '"' << name << '"';
  }
}

struct AgentCase {
  const char* userAgent;
  bool touchScreen;
  PlatformKind kind;
};

class UserAgents : public ::testing::TestWithParam<AgentCase> {};

TEST_P(UserAgents, TellThePlatform) {
  // The message carries both inputs, since the agent string without the touch flag would not
  // identify the failing row's case.
  EXPECT_EQ(platformFromUserAgent(GetParam().userAgent, GetParam().touchScreen), GetParam().kind)
      << GetParam().userAgent << (GetParam().touchScreen ? " with touch" : "");
}

// The word Linux does not decide: the Pixel row has it and is Android, the X11 rows have it and
// are Other, and the Firefox row is Android without it. Nor does Mobile, which the SM-T510 row
// lacks. iPod and iPad agents count as IPhone, and an empty agent is Other.
INSTANTIATE_TEST_SUITE_P(
    Table, UserAgents,
    ::testing::Values(
        AgentCase{"Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                  "Chrome/116.0.0.0 Mobile Safari/537.36",
                  true, PlatformKind::Android},
        AgentCase{"Mozilla/5.0 (Android 12; Mobile; rv:109.0) Gecko/117.0 Firefox/117.0", true,
                  PlatformKind::Android},
        AgentCase{"Mozilla/5.0 (Linux; Android 10; SM-T510) AppleWebKit/537.36 (KHTML, like Gecko) "
                  "Chrome/114.0.0.0 Safari/537.36",
                  true, PlatformKind::Android},
        AgentCase{"Mozilla/5.0 (iPhone; CPU iPhone OS 16_6 like Mac OS X) AppleWebKit/605.1.15 "
                  "(KHTML, like Gecko) Version/16.6 Mobile/15E148 Safari/604.1",
                  true, PlatformKind::IPhone},
        AgentCase{"Mozilla/5.0 (iPhone; CPU iPhone OS 16_6 like Mac OS X) AppleWebKit/605.1.15 "
                  "(KHTML, like Gecko) CriOS/116.0.5845.118 Mobile/15E148 Safari/604.1",
                  true, PlatformKind::IPhone},
        AgentCase{"Mozilla/5.0 (iPod touch; CPU iPhone OS 12_5 like Mac OS X) AppleWebKit/605.1.15 "
                  "(KHTML, like Gecko) Version/12.1.2 Mobile/15E148 Safari/604.1",
                  true, PlatformKind::IPhone},
        AgentCase{"Mozilla/5.0 (iPad; CPU OS 12_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
                  "Gecko) Version/12.1 Mobile/15E148 Safari/604.1",
                  true, PlatformKind::IPhone},
        AgentCase{
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/116.0.0.0 Safari/537.36",
            false, PlatformKind::Other},
        AgentCase{
            "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like "
            "Gecko) Version/16.6 Safari/605.1.15",
            false, PlatformKind::Other},
        AgentCase{"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                  "HeadlessChrome/116.0.0.0 Safari/537.36",
                  false, PlatformKind::Other},
        // An iPad in desktop mode names a Mac; only its touch screen tells it apart.
        AgentCase{"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, "
                  "like Gecko) Version/17.5 Safari/605.1.15",
                  true, PlatformKind::IPhone},
        // A touch laptop and an Android tablet showing the desktop site stay Other (the host
        // still gives them the touch path).
        AgentCase{
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/126.0.0.0 Safari/537.36",
            true, PlatformKind::Other},
        AgentCase{"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                  "Chrome/126.0.0.0 Safari/537.36",
                  true, PlatformKind::Other},
        AgentCase{"", false, PlatformKind::Other}));

}  // namespace
}  // namespace engine
