// JSON text as every reader of the game's files takes it: the library's faults (bad syntax,
// a number too large for a double, ...) come back as one short message instead of an
// exception, a NUL byte is named as such, and nesting is bounded before anything is built, so
// no later copy or print of the value can overflow the stack.
//
//   auto doc = parseJsonText(text);
//   if (!doc) return Error{file + ": not valid JSON (" + doc.error() + ")"};
//
// Messages never quote the text (files may hold identifiers, or megabytes in one value);
// jsonExcerpt() describes a value in at most a few dozen characters for "found ..." parts.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/expected.h"

namespace engine {

// Deeper than any file of ours (scenes nest a dozen levels).
inline constexpr int kMaxJsonDepth = 64;

// The document, or "line L, column C: what is wrong".
Expected<nlohmann::json> parseJsonText(std::string_view text);

// A short description of a value: scalars as JSON (strings cut to 40 characters), containers
// by their size ("an array of 3", "an object of 2 keys").
std::string jsonExcerpt(const nlohmann::json& value);

// A key as a step of a JSON path in messages: cut to 40 bytes, "..." after a cut.
std::string jsonPathStep(const std::string& key);

// A number that fits a float and is finite there; none for anything else.
std::optional<float> finiteFloat(const nlohmann::json& value);

}  // namespace engine
