// The game killed at random moments while it plays and saves, 16 times on one store:
// every time, the stored progress is a whole, readable file and never goes back, and every
// ghost of a won level reads whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "game/state/ghost_file.h"
#include "scenario_support.h"

namespace scenario {
namespace {

// Starts the game on the workspace's store and kills it after `after`, wherever it is.
void runAndKill(const Workspace& ws, std::chrono::milliseconds after) {
  std::vector<std::string> args = {HR_BINARY_DIR "/game/horse-riding",
                                   "--headless",
                                   "--store",
                                   ws.storeDir(),
                                   "--ads",
                                   "off",
                                   "--autoplay",
                                   "--frames",
                                   "1000000"};
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(after);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the game ran to its end before it was killed";
}

TEST(StoreUnderKills, StaysWholeAndNeverGoesBack) {
  Workspace ws;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> millis(200, 3000);
  int unlocked = 0, rounds = 0, withFile = 0;
  for (; rounds < 16; ++rounds) {
    runAndKill(ws, std::chrono::milliseconds(millis(random)));
    const std::string file = ws.storeDir() + "/progress.json";
    if (!std::filesystem::exists(file)) {
      EXPECT_EQ(unlocked, 0) << "round " << rounds << ": the progress file went away";
      continue;
    }
    ++withFile;
    std::ifstream in(file);
    const json stored = json::parse(in, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << "round " << rounds << ": not a whole file";
    for (const auto& [key, value] : stored.items()) {
      EXPECT_TRUE(value.is_number_integer()) << "round " << rounds << ": " << key;
    }
    const int now = stored.value("UnlockedLevels", 0);
    EXPECT_GE(now, unlocked) << "round " << rounds << ": the progress went back";
    unlocked = std::max(unlocked, now);
  }
  EXPECT_GT(withFile, rounds / 2) << "most rounds got as far as saving";
  // Every ride kept as a ghost is whole too, though the game was killed as it saved them.
  int ghosts = 0;
  for (const auto& f : std::filesystem::directory_iterator(ws.storeDir())) {
    const std::string name = f.path().filename().string();
    if (name.rfind("ghost_level_", 0) != 0 || name.find(".tmp-") != std::string::npos) continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto ride = game::decodeGhost(bytes);
    EXPECT_TRUE(ride) << name << ": " << ride.error();
    ++ghosts;
  }
  EXPECT_GT(ghosts, 0) << "a win was kept as a ghost across the rounds";
  EXPECT_GE(unlocked, 2) << "a level was won across the rounds, so the check saw progress";
  // A killed save leaves at most its own temporary file; the next start removes it.
  int temporaries = 0;
  for (const auto& f : std::filesystem::directory_iterator(ws.storeDir())) {
    temporaries += f.path().filename().string().find(".tmp-") != std::string::npos;
  }
  EXPECT_LE(temporaries, 1);
}

}  // namespace
}  // namespace scenario
