/*
 * Finds the user's preferred languages, the most wanted first. In an Emscripten build JavaScript
 * returns them as JSON text in a malloc'd buffer, which deviceLocales parses and then frees;
 * otherwise the environment gives at most one.
 */
#include "engine/platform/services/device_locale.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// A JSON array of the browser's languages, each cut to a locale name's length.
EM_JS(char*, hr_device_languages, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                               : [navigator.language || ""];
  var text = JSON.stringify(Array.prototype.slice.call(list, 0, 16).map(function(name) {
    return String(name).slice(0, 32);
  }));
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

}  // namespace

std::vector<std::string> deviceLocales() {
  char* text = hr_device_languages();
  // Parsing without exceptions turns malformed text into a discarded value, which is no array, so
  // the result is then empty.
  const auto list = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  std::vector<std::string> locales;
  if (!list.is_array()) return locales;
  for (const auto& name : list) {
    if (name.is_string()) locales.push_back(name.get<std::string>());
  }
  return locales;
}
#else
std::vector<std::string> deviceLocales() {
  // The order is the POSIX precedence: LC_ALL overrides the others, and an empty variable counts
  // as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return {value};
  }
  return {};
}
#endif

}  // namespace engine
