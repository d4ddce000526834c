// The language the game speaks, for what the platform shows around it: on the web the page's
// own messages (loading, turn your phone, problems) and its lang attribute follow it; the
// desktop shows nothing of its own.
//
//   tellShellLanguage("de");   // a code of the page's list (web/page_text.mjs); others are ignored
#pragma once
#include <string_view>

namespace engine {

void tellShellLanguage(std::string_view code);

}  // namespace engine
