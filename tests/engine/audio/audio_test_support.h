// Small builders shared by the audio tests: WAV files as bytes, generated clips, Ogg checksum
// repair (to hand damaged-but-consistent files to the Vorbis decoder), and a log capture.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace audio_test {

// One WAV file. The fields are what the fmt chunk declares, so a test can declare nonsense.
struct WavSpec {
  std::uint16_t format = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 8000;
  std::uint16_t bitsPerSample = 16;
  int blockAlign = -1;  // -1: channels * bits / 8
  std::vector<std::uint8_t> data;
};

void appendU16(std::vector<std::uint8_t>& out, std::uint16_t value);
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value);
void appendChunk(std::vector<std::uint8_t>& out, const char* id,
                 const std::vector<std::uint8_t>& body);

std::vector<std::uint8_t> fmtChunkBody(const WavSpec& desc);
// "RIFF" header, "WAVE", then the given chunks as they are.
std::vector<std::uint8_t> riffFile(const std::vector<std::uint8_t>& chunks);
// A well-formed file: fmt chunk then data chunk.
std::vector<std::uint8_t> wavFile(const WavSpec& desc);
// 16-bit little-endian sample bytes.
std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples);

// A clip of `seconds` of a quiet sine, at 8 kHz.
std::shared_ptr<const engine::AudioClip> makeClip(const std::string& name, double seconds,
                                                  int channels = 1);

// Rewrites the checksum of every whole Ogg page so edits inside pages look intact.
void repairOggChecksums(std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> readFixture(const std::string& relative);
std::string writeTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace audio_test
