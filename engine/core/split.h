// Splitting text at a separator, as std::getline does over a stream: "a,,b," gives "a", "",
// "b" (no piece after a final separator). Kept off streams, which bring the C++ library's
// locale set-up into the web build.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline std::vector<std::string> splitText(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    pieces.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return pieces;
}

}  // namespace engine
