// Writes a silent mono 16-bit WAV file at 8 kHz, for tests that need a sound of a known length.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::testing {

inline void writeSilentWav(const std::filesystem::path& path, double seconds) {
  auto put = [](std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  constexpr std::uint32_t kRate = 8000;
  const auto dataBytes = static_cast<std::uint32_t>(kRate * seconds) * 2;
  std::vector<char> bytes{'R', 'I', 'F', 'F'};
  put(bytes, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(c);
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // PCM
  put(bytes, 1, 2);  // mono
  put(bytes, kRate, 4);
  put(bytes, kRate * 2, 4);
  put(bytes, 2, 2);
  put(bytes, 16, 2);
  for (char c : std::string("data")) bytes.push_back(c);
  put(bytes, dataBytes, 4);
  bytes.resize(bytes.size() + dataBytes, 0);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

}  // namespace game::testing
