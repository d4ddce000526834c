// Strings: every text the player sees, by key, from the strings table of the current language
// (assets/strings/<code>.json: {"strings": {"play": "Play", ...}}).
//
//   setLanguage(languageIndex("de"));
//   label.text = text("play");
//   label.text = formatted("goal", {{"count", "5"}});   // "Collect {count} carrots"
//
// Errors: a missing or damaged table logs one message naming the file and English is used in
// its place; a key the table lacks takes the English text (one message naming the file and
// the key); a key English lacks shows as the key itself. Nothing throws.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/expected.h"

namespace game {

using StringsTable = std::map<std::string, std::string, std::less<>>;

// Reads one table; the error names the file and what is wrong.
engine::Expected<StringsTable> readStringsTable(const std::string& path);
std::string stringsTablePath(int language);

// Makes `language` (an index of kLanguageCodes) the current one; anything out of range is
// English. The platform's shell (the web page's own messages) is told each time.
void setLanguage(int language);
int currentLanguage();
// Rises on every change of language, so labels know to take their text again.
int languageRevision();

const std::string& text(std::string_view key);
// The text with each "{name}" replaced by its value.
std::string formatted(std::string_view key,
                      const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace game
