/*
 * Writes each message to stderr and then to the optional sink. The sink and the set of seen keys
 * are process-wide, and nothing here locks them.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <unordered_set>

namespace engine {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
std::unordered_set<std::string>& seenKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void log(LogLevel level, std::string_view message) {
  // A string_view need not end in a null, so the precision limits what is printed.
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
  if (sink()) sink()(level, message);
}

// Only the key is compared: a different message under a used key is dropped too.
void logOnce(LogLevel level, const std::string& key, std::string_view message) {
  if (seenKeys().insert(key).second) log(level, message);
}

void resetLogOnce() {
  seenKeys().clear();
}

void setLogSink(LogSink s) {
  sink() = std::move(s);
}

}  // namespace engine
