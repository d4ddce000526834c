// Small helpers for the platform tests: a temporary folder, captured log lines and a scoped
// environment variable.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hr_platform_test.XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs this writable string and not a
    // literal.
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  // A copy would delete the folder while the original still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;
};

class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](LogLevel level, std::string_view m) {
      lines.push_back({level, std::string(m)});
    });
  }
  ~LogCapture() { setLogSink({}); }
  // The sink holds this, so a copy's destructor would also silence the original.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
};

class ScopedEnv {
 public:
  // A null value removes the variable for the lifetime of the object.
  ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
    // Copied into a string because setenv may invalidate the pointer from getenv. An empty old_
    // records that the variable was unset, which differs from set but empty.
    if (const char* old = getenv(name_.c_str())) old_ = old;
    if (value) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace engine::test
