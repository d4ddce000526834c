#include "engine/platform/hosts/web/key_names.h"

#include <array>
#include <utility>

namespace engine::web {
namespace {

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Turns a browser key event into the engine's key name by trying the typed character, then the
// letter position, then a fixed table matched on the position code.
std::string engineKeyName(std::string_view key, std::string_view code) {
  if (key.size() == 1 && isAsciiLetter(key[0])) return std::string(1, lower(key[0]));
  // On a Cyrillic layout the typed character is no ASCII letter, but code "KeyF" still gives "f".
  if (code.size() == 4 && code.substr(0, 3) == "Key" && isAsciiLetter(code[3])) {
    return std::string(1, lower(code[3]));
  }
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> named{{
      {"Space", "space"},
      {"Escape", "escape"},
      {"Enter", "enter"},
      {"NumpadEnter", "enter"},
      {"Tab", "tab"},
      {"ShiftLeft", "shift"},
      {"ShiftRight", "shift"},
      {"ArrowLeft", "left"},
      {"ArrowRight", "right"},
      {"ArrowUp", "up"},
      {"ArrowDown", "down"},
  }};
  for (const auto& [browser, engine] : named) {
    if (code == browser) return std::string(engine);
  }
  // A digit key ends here: "Digit1" is neither a letter code nor in the table.
  return {};
}

}  // namespace engine::web
