// The strings tables: each language says everything English says, with the same blanks; a
// damaged or missing table falls back to English with one message naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../../engine/core/core_fixture.h"
#include "engine/core/files.h"
#include "game/text/text.h"

namespace game {
namespace {

// The "{name}" blanks of a text.
std::set<std::string> blanksOf(const std::string& text) {
  // A set ignores order and repeats, so a translation may move a blank within its sentence or use
  // it twice and still match.
  std::set<std::string> blanks;
  for (std::size_t open = text.find('{'); open != std::string::npos;
       open = text.find('{', open + 1)) {
    // The search for the closing brace starts at the opening one, so a stray "}" earlier in the
    // text is not paired with it.
    const std::size_t close = text.find('}', open);
    // With no closing brace from here on, no later "{" can have one either, so the search can end.
    if (close == std::string::npos) break;
    // The + 1 takes in the closing brace: "Collect {count} carrots" yields "{count}", braces
    // included.
    blanks.insert(text.substr(open, close - open + 1));
  }
  return blanks;
}

TEST(StringsTables, EveryLanguageHasEveryKeyOfEnglishWithTheSameBlanks) {
  auto english = readStringsTable(stringsTablePath(kEnglish));
  // This has to be an ASSERT, because the table is dereferenced below and a failed read holds
  // none.
  ASSERT_TRUE(english) << english.error();
  for (int language = 0; language < static_cast<int>(kLanguageCodes.size()); ++language) {
    SCOPED_TRACE(std::string(kLanguageCodes[static_cast<std::size_t>(language)]));
    auto table = readStringsTable(stringsTablePath(language));
    ASSERT_TRUE(table) << table.error();
    for (const auto& [key, text] : *english) {
      auto found = table->find(key);
      // The test stops at a missing key, since the next checks read through the iterator.
      ASSERT_NE(found, table->end()) << "no \"" << key << "\"";
      EXPECT_FALSE(found->second.empty()) << key;
      EXPECT_EQ(blanksOf(found->second), blanksOf(text)) << key << ": " << found->second;
    }
    // The opposite direction catches keys that English has dropped or that are misspelled in a
    // translation.
    for (const auto& [key, text] : *table) {
      EXPECT_TRUE(english->count(key)) << "\"" << key << "\" is not a key of English";
    }
  }
  // Each table names its own language, and no two the same way.
  std::set<std::string> names;
  for (int language = 0; language < static_cast<int>(kLanguageCodes.size()); ++language) {
    names.insert(readStringsTable(stringsTablePath(language))->at("language"));
  }
  // A set drops duplicates, so its size equals the number of codes only when all the names differ.
  EXPECT_EQ(names.size(), kLanguageCodes.size());
}

TEST(Languages, LocalesAndCodesPickTheirLanguage) {
  // Region, encoding and letter case do not matter: "de_DE.UTF-8" and "RU" find de and ru, and
  // pt_PT takes pt-BR. The language part must match whole, so "english" is not taken for "en".
  const struct {
    const char* locale;
    const char* code;  // null: none of ours
  } cases[] = {
      {"de_DE.UTF-8", "de"}, {"de-AT", "de"},    {"pt-BR", "pt-BR"},   {"pt_PT", "pt-BR"},
      {"uk_UA", "uk"},       {"RU", "ru"},       {"tr", "tr"},         {"C", nullptr},
      {"", nullptr},         {"zh-CN", nullptr}, {"english", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(languageOfLocale(c.locale), c.code ? languageIndex(c.code) : -1) << c.locale;
  }
  // A browser's list: the first language of ours wins, wherever it stands.
  const struct {
    std::vector<std::string> locales;
    const char* code;
  } lists[] = {
      {{"zh-CN", "ru-RU", "en"}, "ru"}, {{"de-AT", "fr"}, "de"}, {{"pt-PT"}, "pt-BR"},
      {{"ja", "C"}, nullptr},           {{}, nullptr},
  };
  // The order of the list decides: "ru-RU" wins over the later "en" after "zh-CN" is passed over.
  // An empty list gives -1, as does one with no match.
  for (const auto& c : lists) {
    EXPECT_EQ(languageOfLocales(c.locales), c.code ? languageIndex(c.code) : -1)
        << (c.locales.empty() ? "none" : c.locales[0]);
  }
  EXPECT_EQ(languageIndex("pt-br"), -1) << "codes are exact, as the command line gives them";
  EXPECT_EQ(languageIndex("xx"), -1);
}

// Points the asset root at a temporary directory with a small English table, so that tests can
// leave out or damage other tables without touching the real ones.
class StringsFallback : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The root is saved before it is replaced, so that TearDown can put it back for the tests that
    // follow.
    saved_ = engine::assetRoot();
    dir_ = std::filesystem::temp_directory_path() /
           ("hr-strings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The subdirectory must exist before write is called, since opening an ofstream does not
    // create directories.
    std::filesystem::create_directories(dir_ / "strings");
    write("en", R"({"strings": {"play": "Play", "goal": "Collect {count} carrots",
                    "menu": "Menu"}})");
    engine::setAssetRoot(dir_.string());
  }
  void TearDown() override {
    // The language is global too, so it goes back to English and the old root returns before the
    // directory is deleted.
    setLanguage(kEnglish);
    engine::setAssetRoot(saved_);
    std::filesystem::remove_all(dir_);
    EngineTest::TearDown();
  }
  void write(const std::string& code, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a table is read.
    std::ofstream(dir_ / "strings" / (code + ".json")) << text;
  }

  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(StringsFallback, ADamagedOrMissingTableShowsEnglishAfterOneMessageNamingIt) {
  const struct {
    const char* name;
    const char* text;  // null: no file
    const char* problem;
  } cases[] = {
      {"missing", nullptr, "de.json"},
      {"not JSON", "{\"strings\": {\"play\": ", "not valid JSON"},
      {"no strings object", "[1, 2]", "expected an object"},
      {"a number for text", R"({"strings": {"play": 5}})", "/strings/play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the table of the row before, so a row with no text really has no file. Removing
    // a file that is not there is no error.
    std::filesystem::remove(dir_ / "strings" / "de.json");
    if (c.text) write("de", c.text);
    logLines.clear();
    // Going through English first makes the next call a real change to German in each row. As the
    // log is cleared before both calls, the single message expected below also shows that English
    // itself adds none.
    setLanguage(kEnglish);
    setLanguage(languageIndex("de"));
    EXPECT_EQ(text("play"), "Play");
    EXPECT_EQ(text("menu"), "Menu");
    // An ASSERT, because the checks below read logLines[0].
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("de.json"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find(c.problem), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("English"), std::string::npos) << logLines[0];
  }
}

TEST_F(StringsFallback, AKeyATableLacksTakesTheEnglishTextAndOneMessage) {
  // The table is valid but leaves out "menu", so only that key should fall back to English.
  write("fr", R"({"strings": {"play": "Jouer", "goal": "Ramasse {count} carottes"}})");
  setLanguage(languageIndex("fr"));
  EXPECT_EQ(text("play"), "Jouer");
  EXPECT_EQ(formatted("goal", {{"count", "7"}}), "Ramasse 7 carottes");
  EXPECT_EQ(text("menu"), "Menu");
  // Asked for twice on purpose: the fallback must work each time but be logged only once.
  EXPECT_EQ(text("menu"), "Menu");
  EXPECT_EQ(logCount("has no \"menu\""), 1);
  EXPECT_EQ(text("nothing"), "nothing") << "a key nobody has shows as itself";
}

TEST_F(StringsFallback, ChangingTheLanguageRaisesTheRevisionOnlyOnAChange) {
  write("fr", R"({"strings": {"play": "Jouer"}})");
  setLanguage(kEnglish);
  // Taken after English is set, so the count starts from a known language whatever earlier tests
  // did to the revision.
  const int before = languageRevision();
  setLanguage(kEnglish);
  EXPECT_EQ(languageRevision(), before);
  setLanguage(languageIndex("fr"));
  EXPECT_EQ(languageRevision(), before + 1);
  EXPECT_EQ(currentLanguage(), languageIndex("fr"));
  // 99 lies past the end of the language table, and French is current, so ending on English shows
  // a real fallback and not a call that was ignored.
  setLanguage(99);
  EXPECT_EQ(currentLanguage(), kEnglish) << "out of range is English";
}

}  // namespace
}  // namespace game
