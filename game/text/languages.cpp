/*
 * Finds a language's index in kLanguageCodes, by exact code or by the leading letters of a
 * device's locale, with -1 for no match.
 */
#include "game/text/languages.h"

#include <cctype>
#include <string>

namespace game {

namespace {

// The letters a locale or code begins with, in lower case: "de_DE.UTF-8" and "de-AT" give de.
std::string languagePart(std::string_view locale) {
  std::string part;
  for (const char c : locale) {
    // The cast matters: isalpha is undefined for a negative char, which a byte outside ASCII can
    // be.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return part;
}

}  // namespace

int languageIndex(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    if (kLanguageCodes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

std::string languageCodeList() {
  std::string list;
  for (const std::string_view code : kLanguageCodes) {
    if (!list.empty()) list += ' ';
    list += code;
  }
  return list;
}

int languageOfLocale(std::string_view locale) {
  const std::string wanted = languagePart(locale);
  if (wanted.empty()) return -1;
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    // The code is cut down as well, so "pt_PT" and "pt-BR" both become "pt" and meet at index 5.
    if (languagePart(kLanguageCodes[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

int languageOfLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    // The caller's order decides: "ja_JP", "fr_CA", "de_DE" gives 2, since "ja" matches no code
    // and "fr" comes before "de".
    if (const int language = languageOfLocale(locale); language >= 0) return language;
  }
  return -1;
}

}  // namespace game
