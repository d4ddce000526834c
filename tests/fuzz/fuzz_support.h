// Shared by the fuzz targets: a scratch folder on a memory file system and a silent log, so a
// run measures the reader and not the disk or the terminal.
#pragma once
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline const std::string& scratchDir() {
  static const std::string dir = [] {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "hr_fuzz.XXXXXX").string();
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    return std::string(mkdtemp(pattern.data()));
  }();
  return dir;
}

inline void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A broken promise of the reader: libFuzzer keeps the input as a crash.
inline void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace fuzz
