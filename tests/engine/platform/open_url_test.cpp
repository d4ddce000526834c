/*
 * Checks which addresses may be opened and that an accepted one reaches the launcher unchanged.
 * The table and the OpenUrl tests put a RecordingLauncher in place of the launcher that openUrl
 * calls, so no browser starts and the recorded list can be compared. The DesktopLauncher tests set
 * no launcher; they change PATH instead and look for xdg-open there, so they need the
 * RecordingLauncher of an earlier test to have been taken out again.
 */
#include "engine/platform/services/open_url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

struct UrlCase {
  const char* url;
  bool opened;
};

void PrintTo(const UrlCase& c, std::ostream* out) {
  *out << '"' << c.url << '"';
}

// Replaces the launcher with one that only records what it was given.
class RecordingLauncher {
 public:
  RecordingLauncher() {
    setUrlLauncher([this](const std::string& url) {
      launched.push_back(url);
      return result;
    });
  }
  // The lambda holds this, so it has to be taken out before the object dies; left behind, it would
  // write to a destroyed vector.
  ~RecordingLauncher() { setUrlLauncher({}); }
  std::vector<std::string> launched;
  bool result = true;
};

class UrlTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlTable, OnlyAbsoluteWebAddressesReachTheLauncher) {
  RecordingLauncher launcher;
  test::LogCapture log;
  const std::string url = GetParam().url;
  EXPECT_EQ(isOpenableUrl(url), GetParam().opened);
  EXPECT_EQ(openUrl(url), GetParam().opened);
  if (GetParam().opened) {
    // Comparing the whole list shows that the address is unchanged and that isOpenableUrl launched
    // nothing itself.
    EXPECT_EQ(launcher.launched, std::vector<std::string>{url});
    EXPECT_TRUE(log.lines.empty());
  } else {
    EXPECT_TRUE(launcher.launched.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("not opening"), std::string::npos) << log.lines[0].text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlTable,
    ::testing::Values(UrlCase{"https://example.com", true}, UrlCase{"http://example.com/", true},
                      UrlCase{"HTTPS://ok.example/path?q=1", true}, UrlCase{"HtTp://a.b#top", true},
                      UrlCase{"https://user@host.example:8443/x", true},
                      UrlCase{"http://[::1]:8080/", true},
                      UrlCase{"https://play.example/store?id=com.horse&hl=de", true},
                      UrlCase{"https://example.com/?q=$(id)&a=`b`;c|d", true},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"data:text/html,<b>x</b>", false}, UrlCase{"http://", false},
                      UrlCase{"https:///path", false}, UrlCase{"https://:443/", false},
                      UrlCase{"https://user@/", false}, UrlCase{" https://x", false},
                      UrlCase{"https://x y", false}, UrlCase{"https://x\n", false},
                      UrlCase{"https://x\tz", false}, UrlCase{"https://x\x7f", false},
                      UrlCase{"-https://x", false}, UrlCase{"https:x", false},
                      UrlCase{"ftp://example.com", false}, UrlCase{"//example.com", false},
                      UrlCase{"", false}));

TEST(OpenUrl, LaunchFailureIsReturned) {
  RecordingLauncher launcher;
  launcher.result = false;
  EXPECT_FALSE(openUrl("https://example.com"));
  EXPECT_EQ(launcher.launched.size(), 1u);
}

TEST(OpenUrl, RefusedAddressIsLoggedOnOneLine) {
  RecordingLauncher launcher;
  test::LogCapture log;
  EXPECT_FALSE(openUrl("https://x\nforged log line"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text.find('\n'), std::string::npos) << log.lines[0].text;
}

// The real launcher with a stand-in xdg-open first on the PATH: it must receive the address
// as its single argument, with nothing interpreted by a shell on the way.
class DesktopLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    bin = dir.path + "/bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  }

  void installFakeXdgOpen() {
    const std::string script = bin + "/xdg-open";
    // The script writes args.tmp and then renames it to args, so the polling in argumentsSeen
    // never finds a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << dir.path
                          << "/args.tmp\" && mv \"" << dir.path << "/args.tmp\" \"" << dir.path
                          << "/args\"\n";
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  }

  // The stand-in runs on its own after launch; wait for what it wrote.
  std::string argumentsSeen() {
    const std::string path = dir.path + "/args";
    // Gives up after about ten seconds (1000 waits of 10 ms); the returned string is then empty
    // and the caller's comparison fails.
    for (int i = 0; i < 1000 && access(path.c_str(), F_OK) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::TempDir dir;
  std::string bin;
};

TEST_F(DesktopLauncher, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
  installFakeXdgOpen();
  test::ScopedEnv path("PATH", (bin + ":/usr/bin:/bin").c_str());
  // ${IFS} takes the place of a space, since an address with a real space would be refused before
  // launch.
  const std::string url = "https://example.com/?q=$(touch${IFS}pwned)&a=`id`;b|c'd\"e>f";
  ASSERT_TRUE(openUrl(url));
  EXPECT_EQ(argumentsSeen(), "1\n" + url + "\n");
  EXPECT_NE(access((dir.path + "/pwned").c_str(), F_OK), 0);
}

TEST_F(DesktopLauncher, MissingXdgOpenIsLoggedAndReturnsFalse) {
  // SetUp leaves bin empty, so with nothing else on PATH no xdg-open can be found.
  test::ScopedEnv path("PATH", bin.c_str());
  test::LogCapture log;
  EXPECT_FALSE(launchInBrowser("https://example.com"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("xdg-open could not be started"), std::string::npos)
      << log.lines[0].text;
}

}  // namespace
}  // namespace engine
