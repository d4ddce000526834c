// Key names: the engine's lower-case name for a browser keyboard event.
//
//   engineKeyName(event.key, event.code)   // "space", "f", "escape", "enter", "left", ...
//
// Letters follow the character the key types (so "f" is the key labelled F on any Latin
// layout) and fall back to the key's position on other layouts; an empty result means the
// engine has no name for the key, and the event is left to the browser.
#pragma once
#include <string>
#include <string_view>

namespace engine::web {

std::string engineKeyName(std::string_view key, std::string_view code);

}  // namespace engine::web
