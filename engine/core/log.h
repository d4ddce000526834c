// Log: one line per message to stderr (and to any sink a test installs).
// logOnce() drops repeats of the same key, for faults that would otherwise flood every frame.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, std::string_view message);
inline void logInfo(std::string_view m) {
  log(LogLevel::Info, m);
}
inline void logWarning(std::string_view m) {
  log(LogLevel::Warning, m);
}
inline void logError(std::string_view m) {
  log(LogLevel::Error, m);
}

// Writes the message only the first time this key is seen (until resetLogOnce()).
void logOnce(LogLevel level, const std::string& key, std::string_view message);
void resetLogOnce();

// Tests capture the log; the sink receives every line that is written. Passing an empty
// function restores the default (stderr only).
using LogSink = std::function<void(LogLevel, std::string_view)>;
void setLogSink(LogSink sink);

}  // namespace engine
