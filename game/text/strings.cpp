/*
 * Keeps the current language and its strings in one process-wide record and answers lookups by
 * key. setLanguage() reads no file: it marks the tables as not loaded and raises the revision, and
 * the next text() call loads them. A lookup tries the current language's table, then the English
 * one, and ends with the key itself. formatted() works on a copy of what text() returns.
 */
#include "game/text/strings.h"

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/services/shell_language.h"
#include "game/text/languages.h"

namespace game {

namespace {

struct Current {
  int language = kEnglish;
  int revision = 0;
  bool loaded = false;
  std::string file;
  // Empty while the language is English or its file could not be used; text() then goes straight
  // to `english`.
  StringsTable table;
  StringsTable english;
};

Current& current() {
  // Built on first use, so it is ready even for a call made while other globals are still being
  // initialised.
  static Current c;
  return c;
}

StringsTable loadOrEmpty(int language) {
  auto table = readStringsTable(stringsTablePath(language));
  if (table) return std::move(*table);
  if (language != kEnglish) {
    engine::logError("strings: " + table.error() + "; the game shows English instead");
  } else {
    engine::logError("strings: " + table.error() + "; labels show their keys");
  }
  return {};
}

void ensureLoaded() {
  Current& c = current();
  if (c.loaded) return;
  // Set before the reads, so a bad file is tried and logged once per load and not again at each
  // lookup.
  c.loaded = true;
  // English is read again after each change of language. This replaces the whole map, so a
  // reference that text() returned earlier must not be kept across a change.
  c.english = loadOrEmpty(kEnglish);
  c.file = stringsTablePath(c.language);
  c.table = c.language == kEnglish ? StringsTable{} : loadOrEmpty(c.language);
}

}  // namespace

engine::Expected<StringsTable> readStringsTable(const std::string& path) {
  auto textOfFile = engine::readTextFile(path);
  if (!textOfFile) return engine::Error{textOfFile.error()};
  auto doc = engine::parseJsonText(*textOfFile);
  if (!doc) return engine::Error{path + ": not valid JSON (" + doc.error() + ")"};
  if (!doc->is_object() || !doc->contains("strings") || !(*doc)["strings"].is_object()) {
    return engine::Error{path + ": expected an object with a \"strings\" object"};
  }
  StringsTable table;
  for (const auto& [key, value] : (*doc)["strings"].items()) {
    // One value that is not text rejects the whole file: the caller gets the complete table or an
    // error, not a part of it.
    if (!value.is_string()) {
      return engine::Error{path + ": /strings/" + engine::jsonPathStep(key) +
                           ": expected text, found " + engine::jsonExcerpt(value)};
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

std::string stringsTablePath(int language) {
  if (language < 0 || language >= static_cast<int>(kLanguageCodes.size())) language = kEnglish;
  return engine::assetPath("strings/" + std::string(kLanguageCodes[language]) + ".json");
}

void setLanguage(int language) {
  if (language < 0 || language >= static_cast<int>(kLanguageCodes.size())) language = kEnglish;
  // Also when unchanged: the page may have guessed another before the game started.
  engine::tellShellLanguage(kLanguageCodes[static_cast<std::size_t>(language)]);
  Current& c = current();
  // Choosing the same language again keeps the loaded tables and the revision, so labels have
  // nothing to redo.
  if (c.language == language) return;
  c.language = language;
  c.loaded = false;
  ++c.revision;
}

int currentLanguage() {
  return current().language;
}

int languageRevision() {
  return current().revision;
}

const std::string& text(std::string_view key) {
  ensureLoaded();
  Current& c = current();
  // An empty table is passed over without a message, so a file that failed to load does not add an
  // error for each key.
  if (c.language != kEnglish && !c.table.empty()) {
    if (auto found = c.table.find(key); found != c.table.end()) return found->second;
    engine::logOnce(
        engine::LogLevel::Error, c.file + "#" + std::string(key),
        "strings: " + c.file + " has no \"" + std::string(key) + "\"; the English text is shown");
  }
  if (auto found = c.english.find(key); found != c.english.end()) return found->second;
  // Kept so the reference stays valid: the key itself, the only text there is.
  return c.english.emplace(std::string(key), std::string(key)).first->second;
}

std::string formatted(std::string_view key,
                      const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out = text(key);
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    // The search goes on after the inserted value, so a value holding its own mark cannot loop
    // forever. With count = 5, "Collect {count} carrots" has its mark at 8, becomes "Collect 5
    // carrots" and is searched again from 9. Later pairs do see text put in by earlier ones.
    for (std::size_t at = out.find(mark); at != std::string::npos;
         at = out.find(mark, at + value.size())) {
      out.replace(at, mark.size(), value);
    }
  }
  return out;
}

}  // namespace game
