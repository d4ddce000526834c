// The game's languages: a fixed list of codes, each with a strings table at
// assets/strings/<code>.json. English comes first and is the fallback for everything.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::array<std::string_view, 10> kLanguageCodes = {
    "en", "es", "fr", "de", "it", "pt-BR", "pl", "tr", "ru", "uk"};
inline constexpr int kEnglish = 0;

// The index of an exact code of the list, or -1.
int languageIndex(std::string_view code);

// The codes with a space between them, for messages.
std::string languageCodeList();

// The language of a device's locale ("de_DE.UTF-8", "pt-BR", "uk", "C"): its language part
// (the letters it begins with) matched against the codes' own (Portuguese of any country
// reads as pt-BR); -1 when none matches. The web page reads the browser's the same way
// (web/page.js).
int languageOfLocale(std::string_view locale);
// The first of a device's locales, the most wanted first, that is one of ours; -1 for none.
int languageOfLocales(const std::vector<std::string>& locales);

}  // namespace game
