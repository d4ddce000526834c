// Base64 (the standard alphabet, '=' padding): how the browser's storage keeps our files as
// text, and how glTF data uris carry buffers and images.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string toBase64(std::string_view bytes);
// None unless `text` is whole groups of four from the alphabet, padded only at the end.
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace engine
