#include "game/text/languages.h"

#include <cctype>
#include <string>

namespace game {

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
  std::string language;
  for (const char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (language == "pt") return languageIndex("pt-BR");
  if (language.size() != 2) return -1;
  return languageIndex(language);
}

}  // namespace game
