// The device's language as a locale name: the browser's navigator.language on the web
// ("de-DE"), LC_ALL, LC_MESSAGES or LANG on the desktop ("de_DE.UTF-8"); empty when unknown.
#pragma once
#include <string>

namespace engine {

std::string deviceLocale();

}  // namespace engine
