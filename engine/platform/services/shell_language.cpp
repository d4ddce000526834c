/*
 * Passes the game's language code to the web page if it defines hrSetLanguage; other builds do
 * nothing.
 */
#include "engine/platform/services/shell_language.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

EM_JS(void, hr_shell_language, (const char* code), {
  if (typeof window.hrSetLanguage == "function") window.hrSetLanguage(UTF8ToString(code));
});

}  // namespace

void tellShellLanguage(std::string_view code) {
  // The copy adds the terminating zero a string_view may lack.
  hr_shell_language(std::string(code).c_str());
}
#else
void tellShellLanguage(std::string_view) {}
#endif

}  // namespace engine
