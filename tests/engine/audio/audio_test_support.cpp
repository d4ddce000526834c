/*
 * Makes inputs for audio tests and catches the log lines they cause. A WAV file is built from the
 * inside out: fmtChunkBody fills the format fields, appendChunk wraps each body with its id and
 * size, and riffFile puts the total size in front. Sizes come from the real bytes while format
 * fields come from the WavSpec, so a test can declare a bad format inside a consistent container.
 * LogCapture installs a log sink and clears it again when destroyed, so only one should be alive
 * at a time.
 */
#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"

namespace audio_test {

// Low byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F.
void appendU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  appendU16(out, static_cast<std::uint16_t>(value));
  appendU16(out, static_cast<std::uint16_t>(value >> 16));
}

void appendChunk(std::vector<std::uint8_t>& out, const char* id,
                 const std::vector<std::uint8_t>& body) {
  // Copies exactly four characters, so a shorter id needs padding, as in "fmt " with its space.
  out.insert(out.end(), id, id + 4);
  appendU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // RIFF chunks start on even offsets. The pad byte is not counted in the size: a 3-byte body
  // declares 3 but takes up 4.
  if (body.size() % 2 == 1) out.push_back(0);
}

std::vector<std::uint8_t> fmtChunkBody(const WavSpec& desc) {
  // Any value from 0 up is written as given, even a wrong one. Otherwise 2 channels of 16 bits
  // give 2 * 16 / 8 = 4 bytes per frame.
  int align = desc.blockAlign >= 0 ? desc.blockAlign : desc.channels * desc.bitsPerSample / 8;
  std::vector<std::uint8_t> body;
  appendU16(body, desc.format);
  appendU16(body, desc.channels);
  appendU32(body, desc.sampleRate);
  appendU32(body, desc.sampleRate * static_cast<std::uint32_t>(align));
  appendU16(body, static_cast<std::uint16_t>(align));
  appendU16(body, desc.bitsPerSample);
  return body;
}

std::vector<std::uint8_t> riffFile(const std::vector<std::uint8_t>& chunks) {
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  // Counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself.
  appendU32(out, static_cast<std::uint32_t>(4 + chunks.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

std::vector<std::uint8_t> wavFile(const WavSpec& desc) {
  std::vector<std::uint8_t> chunks;
  appendChunk(chunks, "fmt ", fmtChunkBody(desc));
  appendChunk(chunks, "data", desc.data);
  return riffFile(chunks);
}

std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  for (std::int16_t s : samples) appendU16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::shared_ptr<const engine::AudioClip> makeClip(const std::string& name, double seconds,
                                                  int channels) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->sampleRate = 8000;
  // Rounds instead of truncating, so a product just below a whole number loses no frame; 0.51 s
  // gives 4080 frames.
  auto frames = static_cast<std::size_t>(std::lround(seconds * clip->sampleRate));
  for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
    clip->samples.push_back(
        static_cast<std::int16_t>(1000 * std::sin(0.1 * static_cast<double>(i))));
  }
  return clip;
}

void repairOggChecksums(std::vector<std::uint8_t>& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::size_t at = 0;
  // An Ogg page has a 27-byte fixed header whose last byte counts the segment lengths that follow.
  // With lengths 255 and 10 the page is 27 + 2 + 265 = 294 bytes. Pages must lie back to back from
  // byte 0, and a cut-off last page is left as it is.
  while (at + 27 <= bytes.size()) {
    std::size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) return;
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) length += bytes[at + 27 + i];
    if (at + length > bytes.size()) return;
    // The checksum is defined over the page with its own field set to zero, so the old value must
    // go first.
    for (std::size_t i = 22; i < 26; ++i) bytes[at + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
      crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[at + i]) & 0xFF];
    }
    for (std::size_t i = 0; i < 4; ++i)
      bytes[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    at += length;
  }
}

std::vector<std::uint8_t> readFixture(const std::string& relative) {
  auto bytes = engine::readBinaryFile(std::string(HR_TEST_FIXTURES) + "/" + relative);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

std::string writeTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // ctest runs cases in parallel, so each case gets its own folder.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Needs a running test, because current_test_info() is null outside one.
  std::filesystem::path dir = std::filesystem::path(HR_BINARY_DIR) / "audio_test_files" /
                              (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  std::filesystem::path path = dir / name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

LogCapture::LogCapture() {
  engine::resetLogOnce();
  // The sink holds this object's address, which is why the class cannot be copied and why the
  // destructor removes the sink before lines_ goes away.
  engine::setLogSink(
      [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  engine::setLogSink({});
}

}  // namespace audio_test
