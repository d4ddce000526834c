#include "engine/platform/services/device_locale.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

EM_JS(char*, hr_device_language, (), {
  var text = (navigator.language || "").slice(0, 32);
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

}  // namespace
#endif

std::string deviceLocale() {
#ifdef __EMSCRIPTEN__
  char* name = hr_device_language();
  std::string locale = name ? name : "";
  std::free(name);
  return locale;
#else
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
#endif
}

}  // namespace engine
