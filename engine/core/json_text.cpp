#include "engine/core/json_text.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The first byte that is a NUL or opens a container past the bound, if any. Strings are
// skipped, so brackets inside them do not count.
std::optional<std::pair<std::size_t, std::string>> scan(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') return std::pair{i, std::string("a NUL byte: this is not a text file")};
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        return std::pair{i, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// The library's message without its prefix and without the text it last read.
std::string reason(const std::string& what) {
  std::string out = what;
  if (auto bracket = out.find("] "); out.rfind("[json.exception", 0) == 0 && bracket != out.npos)
    out = out.substr(bracket + 2);
  if (out.rfind("parse error", 0) == 0) {
    if (auto colon = out.find(": "); colon != out.npos) out = out.substr(colon + 2);
  }
  for (const char* cut : {"; last read", " parsing '"}) {
    if (auto at = out.find(cut); at != out.npos) out.resize(at);
  }
  return out;
}

}  // namespace

Expected<json> parseJsonText(std::string_view text) {
  if (auto fault = scan(text))
    return Error{lineAndColumn(text, fault->first) + ": " + fault->second};
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // The library counts the byte after the fault, from 1.
    return Error{lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + reason(e.what())};
  } catch (const json::out_of_range& e) {
    // A number beyond a double; the message names it, so find where it stands.
    const std::string what = e.what();
    std::size_t at = std::string::npos;
    if (auto open = what.find(" parsing '"); open != what.npos && what.back() == '\'') {
      at = text.find(what.substr(open + 10, what.size() - open - 11));
    }
    const std::string where = at == std::string::npos ? "" : lineAndColumn(text, at) + ": ";
    return Error{where + "a number too large to hold"};
  } catch (const json::exception& e) {
    return Error{reason(e.what())};
  }
}

namespace {

constexpr std::size_t kLongest = 40;

// The longest prefix of s of at most kLongest bytes that ends on a character boundary.
std::string cutToLongest(const std::string& s) {
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut);
}

}  // namespace

std::string jsonPathStep(const std::string& key) {
  return key.size() <= kLongest ? key : cutToLongest(key) + "...";
}

std::string jsonExcerpt(const json& value) {
  switch (value.type()) {
    case json::value_t::array:
      return "an array of " + std::to_string(value.size());
    case json::value_t::object:
      return "an object of " + std::to_string(value.size()) +
             (value.size() == 1 ? " key" : " keys");
    case json::value_t::string: {
      const std::string& s = value.get_ref<const std::string&>();
      if (s.size() <= kLongest) break;
      // Cut on a character boundary so the excerpt stays valid UTF-8.
      std::size_t cut = kLongest;
      while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
      return json(s.substr(0, cut)).dump(-1, ' ', false, json::error_handler_t::replace) + "... (" +
             std::to_string(s.size()) + " bytes)";
    }
    default:
      break;
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<float> finiteFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace engine
