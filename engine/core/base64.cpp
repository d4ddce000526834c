/*
 * Converts between raw bytes and Base64 text by packing each group, three bytes or four
 * characters, into one 24-bit number and cutting it up again at the other width.
 */
#include "engine/core/base64.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string toBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 2]);
    // A lone byte 0x41 gives v = 0x410000, so both indexes are 16 and the text is "QQ==".
    out += kBase64[v >> 18 & 63];
    out += kBase64[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kBase64[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // strchr also matches the terminator of kBase64, so a NUL gets a non-null pointer here and
      // needs its own test below.
      const char* at = c == '=' ? nullptr : std::strchr(kBase64, c);
      // '=' is accepted only as the third or fourth character of the last group; after it, pad > 0
      // refuses a letter, as in "QQ=A".
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
      } else if (!at || c == '\0' || pad > 0) {
        return std::nullopt;
      }
      v = v << 6 | static_cast<std::uint32_t>(at ? at - kBase64 : 0);
    }
    out += static_cast<char>(v >> 16 & 0xff);
    if (pad < 2) out += static_cast<char>(v >> 8 & 0xff);
    if (pad < 1) out += static_cast<char>(v & 0xff);
  }
  return out;
}

}  // namespace engine
