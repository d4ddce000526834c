/*
 * Checks that saved integers and stored files survive restarts, damaged input, failing disks and
 * killed writers. A typed suite runs the shared promises against the memory store and the file
 * store, and the remaining store tests use a temporary folder whose files they write or read
 * directly, behind the store's back. Integers share one progress.json, read when a FileStore is
 * constructed, while stored files lie beside it under their own names. A new FileStore on the same
 * folder therefore plays the part of the next start of the game. Captured log lines are counted as
 * well as read, because a problem must be reported once and a healthy start must be silent.
 */
#include "engine/platform/services/file_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes from disk without going through a store. A missing file gives an empty
// string here, so tests for absence use fs::exists instead.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the content in place, with no temporary file or rename, which is how the tests plant
// damaged files.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every store keeps the same promises; each kind runs these.
template <class Store>
class StoreContract : public ::testing::Test {
 protected:
  // FileStore needs a folder and MemoryStore takes no argument, so the branch is chosen at compile
  // time. The folder belongs to the fixture and so outlives the store a test holds.
  std::unique_ptr<KeyValueStore> make() {
    if constexpr (std::is_same_v<Store, FileStore>) {
      return std::make_unique<FileStore>(dir.path);
    } else {
      return std::make_unique<Store>();
    }
  }
  test::TempDir dir;
};

using StoreKinds = ::testing::Types<MemoryStore, FileStore>;
// Inside these tests the fixture is a dependent base class, which is why its members are reached
// through this->.
TYPED_TEST_SUITE(StoreContract, StoreKinds);

TYPED_TEST(StoreContract, KeysNeverWrittenReadZero) {
  auto store = this->make();
  EXPECT_EQ(store->getInt("UnlockedLevels"), 0);
  EXPECT_TRUE(store->all().empty());
}

TYPED_TEST(StoreContract, LastWrittenValueIsRead) {
  auto store = this->make();
  store->setInt("UnlockedLevels", 3);
  store->setInt("SelectedLevel", INT_MIN);
  store->setInt("currentLevel", INT_MAX);
  store->setInt("UnlockedLevels", 4);
  // A written zero is listed by all(), although getInt gives 0 for a missing key too.
  store->setInt("zero", 0);
  EXPECT_EQ(store->getInt("UnlockedLevels"), 4);
  EXPECT_EQ(store->getInt("SelectedLevel"), INT_MIN);
  EXPECT_EQ(store->getInt("currentLevel"), INT_MAX);
  EXPECT_EQ(store->all(), (std::map<std::string, int>{{"UnlockedLevels", 4},
                                                      {"SelectedLevel", INT_MIN},
                                                      {"currentLevel", INT_MAX},
                                                      {"zero", 0}}));
}

TYPED_TEST(StoreContract, AStoredFileIsReadBackWholeAndAbsentOnesAreNot) {
  auto store = this->make();
  EXPECT_FALSE(store->readFile("ghost_level_1.bin"));
  std::string bytes = "HRGH";
  // The explicit length of 4 keeps the NUL, which would otherwise end the literal at once. The
  // whole content is 4 + 4 + 5000 = 5008 bytes, with a non-UTF-8 byte and both line-end characters
  // in it.
  bytes += std::string("\0\xff\n\r", 4) + std::string(5000, 'x');
  EXPECT_TRUE(store->writeFile("ghost_level_1.bin", bytes));
  EXPECT_EQ(store->readFile("ghost_level_1.bin"), bytes);
  // A shorter second version shows that no tail of the longer one is left behind.
  EXPECT_TRUE(store->writeFile("ghost_level_1.bin", "shorter"));
  EXPECT_EQ(store->readFile("ghost_level_1.bin"), "shorter");
  EXPECT_TRUE(store->all().empty()) << "files are not integer keys";
}

TYPED_TEST(StoreContract, NamesThatCouldReachOutsideOrDifferByPlatformAreRefused) {
  auto store = this->make();
  // The names cover the empty string, path separators, leading and trailing dots, a second dot, a
  // space, a non-ASCII letter and a long ending. Reading must refuse them as writing does.
  for (const char* name : {"", "../progress.json", "a/b", ".hidden", "progress.", "a.b.c",
                           "ghost level", "gh\xc3\xb6st", "progress.json.too-long-ext"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(isFileName(name));
    EXPECT_FALSE(store->writeFile(name, "x"));
    EXPECT_FALSE(store->readFile(name));
  }
  // The name is valid here, so the refusal comes from the size, one byte over the limit.
  EXPECT_FALSE(store->writeFile("big.bin", std::string(kLargestStoredFile + 1, 'x')));
  EXPECT_TRUE(isFileName("ghost_level_10.bin"));
}

TYPED_TEST(StoreContract, AFileSetAsideReadsAsAbsentUntilWrittenAgain) {
  auto store = this->make();
  store->writeFile("ride.bin", "damaged");
  test::LogCapture log;
  store->setFileAside("ride.bin", "its checksum does not match");
  // The second call finds the file already set aside and must not add a second message.
  store->setFileAside("ride.bin", "its checksum does not match");
  EXPECT_FALSE(store->readFile("ride.bin"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("ride.bin"), std::string::npos) << log.lines[0].text;
  EXPECT_NE(log.lines[0].text.find("checksum"), std::string::npos) << log.lines[0].text;
  // A new write ends the set-aside state, so the name can be used again.
  store->writeFile("ride.bin", "good");
  EXPECT_EQ(store->readFile("ride.bin"), "good");
}

class FileStoreTest : public ::testing::Test {
 protected:
  std::string file() const { return dir.path + "/progress.json"; }
  test::TempDir dir;
};

TEST_F(FileStoreTest, ValuesSurviveIntoAFreshStoreWithoutAnyMessage) {
  test::LogCapture log;
  // Quotes, a newline, a tab, a backslash and characters outside ASCII all have to pass through
  // JSON escaping and come back unchanged. The empty key below is an ordinary key as well.
  const std::string oddKey = "Pferd \"Blitz\"\nÄpfel 🐎 \\ \t end";
  {
    FileStore store(dir.path);
    store.setInt("UnlockedLevels", 7);
    store.setInt(oddKey, -42);
    store.setInt("", 5);
  }
  FileStore again(dir.path);
  EXPECT_EQ(again.all(),
            (std::map<std::string, int>{{"UnlockedLevels", 7}, {oddKey, -42}, {"", 5}}));
  EXPECT_TRUE(log.lines.empty());
  // The file is plain JSON that other tools can read, and no temporary file is left.
  EXPECT_EQ(nlohmann::json::parse(readFile(file()))[oddKey], -42);
  // One entry in the folder means progress.json alone, with no temporary or set-aside file beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST_F(FileStoreTest, EverySetIsOnDiskWhenItReturns) {
  FileStore store(dir.path);
  store.setInt("a", 1);
  // The first store is still alive here, so the value cannot depend on a save made in its
  // destructor.
  EXPECT_EQ(FileStore(dir.path).getInt("a"), 1);
  store.setInt("a", 2);
  EXPECT_EQ(FileStore(dir.path).getInt("a"), 2);
}

TEST_F(FileStoreTest, CreatesTheFolderWithItsParents) {
  const std::string nested = dir.path + "/a/b/horse-riding";
  FileStore(nested).setInt("x", 1);
  EXPECT_EQ(FileStore(nested).getInt("x"), 1);
}

struct CorruptCase {
  const char* name;
  // A std::string and not a char pointer, because one of the cases starts with a NUL byte.
  std::string text;
  const char* problem;  // part of the message
};

// GoogleTest finds this by argument lookup and prints the short name in place of the raw bytes of
// the struct.
void PrintTo(const CorruptCase& c, std::ostream* out) {
  *out << c.name;
}

class CorruptFile : public FileStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFile, IsReportedOnceMovedAsideAndReadsAsAbsent) {
  writeFile(file(), GetParam().text);
  test::LogCapture log;
  FileStore store(dir.path);

  // Nothing has been read through the store yet, so the one message must come from the
  // constructor.
  ASSERT_EQ(log.lines.size(), 1u);
  const std::string& message = log.lines[0].text;
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the path.
  EXPECT_EQ(message.rfind(file() + ": ", 0), 0u) << message;
  EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  EXPECT_NE(message.find(file() + ".corrupt-1"), std::string::npos) << message;

  EXPECT_EQ(store.getInt("good"), 0);
  EXPECT_TRUE(store.all().empty());
  EXPECT_FALSE(fs::exists(file()));
  // The damaged bytes are kept unchanged under the new name, so they can still be examined or
  // repaired.
  EXPECT_EQ(readFile(file() + ".corrupt-1"), GetParam().text);

  // The game goes on saving into a fresh file.
  store.setInt("good", 9);
  EXPECT_EQ(FileStore(dir.path).getInt("good"), 9);
  // Neither the save nor the fresh store that read it back has added a message.
  EXPECT_EQ(log.lines.size(), 1u);
}

// These faults cost the whole file. In the truncated case the pair "good": 3 is complete before
// the cut, yet it is not rescued and reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CorruptFile,
    ::testing::Values(CorruptCase{"garbage", "\x89PNG\r\n\x1a\n binary garbage", "not valid JSON"},
                      CorruptCase{"empty", "", "the file is empty"},
                      CorruptCase{"truncated", "{\"good\": 3, \"UnlockedLe", "not valid JSON"},
                      CorruptCase{"not_an_object", "[1, 2, 3]",
                                  "expected an object of key: integer pairs, found an array of 3"},
                      CorruptCase{"nul_first", std::string("\0{\"good\": 3}", 12),
                                  "line 1, column 1: a NUL byte"},
                      CorruptCase{"deep_nesting",
                                  "{\"good\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                  "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                                  "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                                  "nesting deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad value costs only its own key: the others are read, and the message names the key.
struct BadKeyCase {
  const char* name;
  std::string text;
  // The content expected from all() after loading: the good pairs, without the bad keys.
  std::map<std::string, int> kept;
  const char* problem;  // part of the message
};

void PrintTo(const BadKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class BadKeys : public FileStoreTest, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(BadKeys, AreReportedOnceAndTheGoodKeysKept) {
  writeFile(file(), GetParam().text);
  test::LogCapture log;
  FileStore store(dir.path);
  EXPECT_EQ(store.all(), GetParam().kept);
  ASSERT_EQ(log.lines.size(), 1u);
  const std::string& message = log.lines[0].text;
  EXPECT_EQ(message.rfind(file() + ": ", 0), 0u) << message;
  EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  // The message has to stay short whatever the file holds: the long_value case has 100000 bytes,
  // of which only the beginning is quoted.
  EXPECT_LT(message.size(), file().size() + 200) << message;
  // A file with some bad keys stays where it is, unlike one that cannot be parsed.
  EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));

  // The next save writes the good keys only, and the file reads silently from then on.
  store.setInt("good", 9);
  // Started after the save, so it captures what the reload below has to say, which must be
  // nothing.
  test::LogCapture again;
  auto kept = GetParam().kept;
  // Replaces the old value where the case had a good key, and adds it where there was none, as in
  // the fraction case.
  kept["good"] = 9;
  EXPECT_EQ(FileStore(dir.path).all(), kept);
  EXPECT_TRUE(again.lines.empty());
}

// 2147483648 and -2147483649 lie one step outside the 32-bit range. Numbers are not rounded and
// strings not converted. With two bad keys the first is described and the other counted, so there
// is still one message.
INSTANTIATE_TEST_SUITE_P(
    Table, BadKeys,
    ::testing::Values(
        BadKeyCase{"fraction",
                   R"({"UnlockedLevels": 3, "SelectedLevel": 2.5})",
                   {{"UnlockedLevels", 3}},
                   "key \"SelectedLevel\": expected a 32-bit integer, found 2.5"},
        BadKeyCase{"huge_number",
                   R"({"UnlockedLevels": 3, "SelectedLevel": 1e999, "x": -1})",
                   {{"UnlockedLevels", 3}, {"x", -1}},
                   "key \"SelectedLevel\": expected a 32-bit integer, found a number too large"},
        BadKeyCase{"string",
                   R"({"good": 3, "bad": "7"})",
                   {{"good", 3}},
                   "key \"bad\": expected a 32-bit integer, found \"7\""},
        BadKeyCase{"too_big",
                   R"({"good": 3, "bad": 2147483648})",
                   {{"good", 3}},
                   "key \"bad\": expected a 32-bit integer, found 2147483648"},
        BadKeyCase{"too_small",
                   R"({"good": 3, "bad": -2147483649})",
                   {{"good", 3}},
                   "key \"bad\": expected a 32-bit integer"},
        BadKeyCase{"huge",
                   R"({"bad": 18446744073709551615})",
                   {},
                   "key \"bad\": expected a 32-bit integer"},
        BadKeyCase{"null",
                   R"({"good": 3, "bad": null})",
                   {{"good", 3}},
                   "key \"bad\": expected a 32-bit integer, found null"},
        BadKeyCase{"nested",
                   R"({"good": 3, "bad": [[[1]]], "worse": {"a": 1}})",
                   {{"good", 3}},
                   "key \"bad\": expected a 32-bit integer, found an array of 1 (and 1 more "
                   "bad key)"},
        BadKeyCase{"long_value",
                   R"({"good": 3, "bad": ")" + std::string(100000, 'v') + "\"}",
                   {{"good", 3}},
                   "found \"vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv\"... (100000 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, AFileOverOneMegabyteIsSetAsideUnread) {
  // The padding alone is 1 << 20 = 1048576 bytes, and the JSON around it takes the file over the
  // limit. The text is valid JSON, so size is the reason it is set aside.
  const std::string text = "{\"good\": 3, \"pad\": \"" + std::string(1 << 20, ' ') + "\"}";
  writeFile(file(), text);
  test::LogCapture log;
  FileStore store(dir.path);
  EXPECT_TRUE(store.all().empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("more than 1048576"), std::string::npos) << log.lines[0].text;
  EXPECT_EQ(readFile(file() + ".corrupt-1"), text);
}

TEST_F(FileStoreTest, TemporaryFilesOfKilledSavesAreRemovedAtTheNextStart) {
  FileStore(dir.path).setInt("good", 3);
  // A save killed before its rename leaves its temporary file; a pid of no process.
  for (const char* name : {"progress.json.tmp-999999999", "progress.json.tmp-1"}) {
    writeFile(dir.path + "/" + name, "{\"good\": 1}");
  }
  // The ending is not a process number, so the cleanup has to leave this file alone.
  writeFile(dir.path + "/progress.json.tmp-notes", "not ours");
  // The parent of the test process is still running, so its pid stands for another live writer
  // whose temporary file must not be taken away.
  const std::string live = "progress.json.tmp-" + std::to_string(getppid());
  writeFile(dir.path + "/" + live, "a save of a writer that still runs");
  FileStore store(dir.path);
  EXPECT_EQ(store.getInt("good"), 3);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    left.insert(entry.path().filename().string());
  }
  // The file for pid 1 stays too, because a process with that number is running. The one for
  // 999999999 is gone.
  EXPECT_EQ(left, (std::set<std::string>{"progress.json", "progress.json.tmp-1",
                                         "progress.json.tmp-notes", live}));
}

TEST_F(FileStoreTest, StoredFilesSurviveAndADamagedOneIsKeptAsideUnderANewName) {
  {
    FileStore store(dir.path);
    store.setInt("UnlockedLevels", 2);
    store.writeFile("ghost_level_1.bin", "ride one");
    store.writeFile("ghost_level_2.bin", "ride two");
  }
  // A stored file lies in the folder under its own name with exactly the bytes given, without any
  // header.
  EXPECT_EQ(readFile(dir.path + "/ghost_level_1.bin"), "ride one");
  // Takes the first free name in advance, so the file set aside below has to move on to .corrupt-2
  // and leave this one intact.
  writeFile(dir.path + "/ghost_level_2.bin.corrupt-1", "an older broken ride");
  FileStore store(dir.path);
  EXPECT_EQ(store.readFile("ghost_level_1.bin"), "ride one");
  store.setFileAside("ghost_level_2.bin", "not a recorded ride");
  EXPECT_FALSE(store.readFile("ghost_level_2.bin"));
  EXPECT_FALSE(fs::exists(dir.path + "/ghost_level_2.bin"));
  EXPECT_EQ(readFile(dir.path + "/ghost_level_2.bin.corrupt-1"), "an older broken ride");
  EXPECT_EQ(readFile(dir.path + "/ghost_level_2.bin.corrupt-2"), "ride two");
  EXPECT_EQ(store.getInt("UnlockedLevels"), 2) << "the progress is not touched";
}

TEST_F(FileStoreTest, AStoredFileTooLargeIsSetAsideUnread) {
  // Written directly to disk, since the store itself would refuse this size.
  writeFile(dir.path + "/ride.bin", std::string(kLargestStoredFile + 1, 'x'));
  test::LogCapture log;
  FileStore store(dir.path);
  EXPECT_FALSE(store.readFile("ride.bin"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(fs::exists(dir.path + "/ride.bin.corrupt-1"));
}

TEST_F(FileStoreTest, TemporaryFilesOfKilledFileSavesAreRemovedToo) {
  writeFile(dir.path + "/ghost_level_3.bin.tmp-999999999", "half a ride");
  // Constructing the store is enough to trigger the cleanup, even though ghost_level_3.bin itself
  // does not exist.
  FileStore store(dir.path);
  EXPECT_FALSE(fs::exists(dir.path + "/ghost_level_3.bin.tmp-999999999"));
}

TEST_F(FileStoreTest, EarlierBrokenFilesAreNeverOverwritten) {
  // Constructing a store is what moves the broken file aside, so each empty block below stands for
  // one start of the game.
  writeFile(file(), "first broken");
  { FileStore store(dir.path); }
  writeFile(file(), "second broken");
  { FileStore store(dir.path); }
  EXPECT_EQ(readFile(file() + ".corrupt-1"), "first broken");
  EXPECT_EQ(readFile(file() + ".corrupt-2"), "second broken");
}

TEST_F(FileStoreTest, UnwritableFolderIsReportedOnceAndValuesStayInMemory) {
  // A regular file where a folder should be cannot be worked around, not even by root.
  writeFile(dir.path + "/blocker", "");
  const std::string folder = dir.path + "/blocker/horse-riding";
  test::LogCapture log;
  FileStore store(folder);
  store.setInt("UnlockedLevels", 2);
  store.setInt("UnlockedLevels", 3);
  EXPECT_EQ(store.getInt("UnlockedLevels"), 3);
  // Two saves into an unusable folder leave one message in total, counted from before the
  // constructor.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find(folder), std::string::npos) << log.lines[0].text;
  EXPECT_NE(log.lines[0].text.find("kept in memory"), std::string::npos) << log.lines[0].text;
}

TEST_F(FileStoreTest, FailedSaveIsReportedOnceAndValuesStayInMemory) {
  FileStore store(dir.path);
  // The temporary file's name taken by a folder makes every save fail.
  fs::create_directory(file() + ".tmp-" + std::to_string(getpid()));
  // Capturing starts after the store is built and the folder is in the way, so the single line
  // belongs to the two failed saves.
  test::LogCapture log;
  store.setInt("a", 1);
  store.setInt("a", 2);
  EXPECT_EQ(store.getInt("a"), 2);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find(file() + ": cannot save progress"), std::string::npos)
      << log.lines[0].text;
  // A failed save must not leave a partial progress.json behind.
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(FileStoreTest, KeyThatIsNotUtf8IsRefusedWithAMessage) {
  test::LogCapture log;
  FileStore store(dir.path);
  store.setInt("bad\xff", 1);
  // The value is not kept in memory either, unlike after a failed save: the key is refused
  // outright because JSON text has to be UTF-8.
  EXPECT_EQ(store.getInt("bad\xff"), 0);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("not valid UTF-8"), std::string::npos);
}

// A writer killed at random moments must always leave a whole file holding a value it wrote,
// and never one older than what an earlier round left.
TEST_F(FileStoreTest, KilledWriterLeavesTheOldOrTheNewValue) {
  // The seed appears in failure messages so that the same pauses can be tried again, though
  // process scheduling still varies.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pause(200, 8000);  // microseconds

  int previous = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The child reports values through this pipe. What it has written stays readable after it is
    // killed, so the parent learns how far it got.
    int announce[2];
    ASSERT_EQ(pipe(announce), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(announce[0]);
      FileStore store(dir.path);
      // Continues from the value on disk. The loop has no normal end: the child leaves through
      // _exit or the kill, so it never returns into the test framework as a second copy of the
      // test run.
      for (int value = store.getInt("counter") + 1;; ++value) {
        // Announced before it is written, so the file never holds more than was announced.
        if (write(announce[1], &value, sizeof value) != sizeof value) _exit(1);
        store.setInt("counter", value);
      }
    }
    // The parent must close its own writing end, or the read loop below would wait forever for an
    // end of file.
    close(announce[1]);
    usleep(static_cast<useconds_t>(pause(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure that it has stopped touching the folder before the store is
    // opened again.
    waitpid(child, &status, 0);
    // A child that left through _exit(1) because announcing failed would be caught here.
    EXPECT_TRUE(WIFSIGNALED(status));

    // Starts at the previous value because the child may be killed before it announces anything.
    // With 7 on disk and 8, 9 and 10 announced, a result from 7 to 10 is accepted.
    int highest = previous;
    for (int value; read(announce[0], &value, sizeof value) == sizeof value;)
      highest = std::max(highest, value);
    close(announce[0]);

    test::LogCapture log;
    FileStore store(dir.path);
    // A message at this start would mean that the kill left something the store had to complain
    // about, such as a damaged file.
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;
    const int value = store.getInt("counter");
    EXPECT_GE(value, previous);
    EXPECT_LE(value, highest);
    previous = value;
    if (::testing::Test::HasFailure()) break;
  }
  // Without this the test would pass even if the writer had been killed too early in all the
  // rounds.
  EXPECT_GT(previous, 0) << "the writer never got to save anything";
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

// A file rewritten over and over, killed at random: what is read after is always one whole
// version, the stand-in for a ride being kept as the game is killed.
TEST_F(FileStoreTest, KilledFileWriterLeavesAWholeFile) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pause(200, 8000);  // microseconds
  // A version is 20000 copies of one letter, so a file mixed from neighbouring versions would show
  // two different letters. The letters repeat after 26 versions.
  auto version = [](int n) { return std::string(20000, static_cast<char>('a' + n % 26)); };
  int whole = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileStore store(dir.path);
      for (int n = 0;; ++n) store.writeFile("ride.bin", version(n));
    }
    usleep(static_cast<useconds_t>(pause(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FileStore store(dir.path);
    const auto bytes = store.readFile("ride.bin");
    if (!bytes) continue;  // killed before its first save
    ++whole;
    // Stops the test on a wrong length, which also guarantees that front() below has a byte to
    // return.
    ASSERT_EQ(bytes->size(), 20000u);
    // Which version survived is unknown, so the first letter decides what the rest must be.
    EXPECT_EQ(*bytes, std::string(20000, bytes->front())) << "a mix of two versions";
  }
  EXPECT_GT(whole, 0) << "the writer never got to save anything";
}

struct DirCase {
  const char* xdgDataHome;  // null: unset
  const char* home;
  const char* expected;
};

class DefaultStoreDir : public ::testing::TestWithParam<DirCase> {};

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values lead
// to .local/share under HOME, and the game's name is appended either way.
TEST_P(DefaultStoreDir, FollowsTheXdgRules) {
  test::ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
  test::ScopedEnv home("HOME", GetParam().home);
  EXPECT_EQ(defaultStoreDir("horse-riding"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultStoreDir,
    ::testing::Values(DirCase{"/data", "/home/rider", "/data/horse-riding"},
                      DirCase{nullptr, "/home/rider", "/home/rider/.local/share/horse-riding"},
                      DirCase{"", "/home/rider", "/home/rider/.local/share/horse-riding"},
                      DirCase{"relative", "/home/rider", "/home/rider/.local/share/horse-riding"}));

}  // namespace
}  // namespace engine
