// RIFF/WAVE reader. The file is a list of chunks (4-byte id, 32-bit little-endian size, data
// padded to an even length); we need "fmt " for the layout and "data" for the samples and skip
// everything else (LIST, fact, cue…).
#include <cstring>
#include <optional>

#include "engine/audio/audio_decoders.h"

namespace engine::audio_detail {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Chunk ids of a damaged file can hold any byte; keep the message printable.
std::string printableTag(std::span<const std::uint8_t> b, std::size_t at) {
  std::string tag;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = static_cast<char>(b[at + i]);
    tag += (c >= 32 && c < 127) ? c : '?';
  }
  return tag;
}

bool hasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

std::string formatName(std::uint16_t format) {
  switch (format) {
    case 2:
      return " (MS ADPCM)";
    case 3:
      return " (float)";
    case 6:
      return " (A-law)";
    case 7:
      return " (mu-law)";
    case 0x11:
      return " (IMA ADPCM)";
    case 0x55:
      return " (MP3)";
    default:
      return "";
  }
}

struct WavLayout {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

// Checks the fmt chunk; returns the reason it cannot be used, or nothing when it can.
std::optional<std::string> parseFormat(std::span<const std::uint8_t> chunk, WavLayout& layout) {
  if (chunk.size() < 16) return "fmt chunk too short (" + std::to_string(chunk.size()) + " bytes)";
  std::uint16_t format = readU16(chunk, 0);
  if (format == kFormatExtensible) {
    // The real format code is the first two bytes of the sub-format GUID at offset 24.
    if (chunk.size() < 40) return std::string("extensible fmt chunk too short");
    format = readU16(chunk, 24);
  }
  if (format != kFormatPcm) {
    return "unsupported format " + std::to_string(format) + formatName(format) + " (expected PCM)";
  }
  std::uint16_t channels = readU16(chunk, 2);
  std::uint32_t rate = readU32(chunk, 4);
  if (auto problem = findLayoutProblem(channels, rate)) return problem;
  layout.channels = channels;
  layout.sampleRate = static_cast<int>(rate);
  layout.blockAlign = readU16(chunk, 12);
  layout.bitsPerSample = readU16(chunk, 14);
  if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16) {
    return "unsupported bit depth " + std::to_string(layout.bitsPerSample) + " (expected 8 or 16)";
  }
  int expectedAlign = layout.channels * layout.bitsPerSample / 8;
  if (layout.blockAlign != expectedAlign) {
    return "invalid block align " + std::to_string(layout.blockAlign) + " (expected " +
           std::to_string(expectedAlign) + ")";
  }
  return std::nullopt;
}

std::vector<std::int16_t> convertSamples(std::span<const std::uint8_t> data,
                                         const WavLayout& layout) {
  // A partial frame at the end is dropped.
  std::size_t frames = data.size() / static_cast<std::size_t>(layout.blockAlign);
  std::size_t count = frames * static_cast<std::size_t>(layout.channels);
  std::vector<std::int16_t> samples(count);
  if (layout.bitsPerSample == 8) {
    // 8-bit WAV is unsigned with 128 as silence.
    for (std::size_t i = 0; i < count; ++i) {
      samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      samples[i] = static_cast<std::int16_t>(readU16(data, 2 * i));
    }
  }
  return samples;
}

}  // namespace

Expected<AudioClip> decodeWav(const std::string& path, std::span<const std::uint8_t> bytes) {
  auto fail = [&](const std::string& what) { return Error{path + ": " + what}; };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
    return fail("not a RIFF/WAVE file");
  }
  std::optional<WavLayout> layout;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = printableTag(bytes, at);
    std::size_t size = readU32(bytes, at + 4);
    std::size_t body = at + 8;
    std::size_t available = bytes.size() - body;
    if (id == "data") {
      if (!layout) return fail("data chunk comes before the fmt chunk");
      if (size > available) {
        return fail("truncated data chunk (header says " + std::to_string(size) +
                    " bytes, file holds " + std::to_string(available) + ")");
      }
      AudioClip clip;
      clip.channels = layout->channels;
      clip.sampleRate = layout->sampleRate;
      clip.samples = convertSamples(bytes.subspan(body, size), *layout);
      if (clip.samples.empty()) return fail("data chunk holds no samples");
      return clip;
    }
    if (size > available) return fail("truncated '" + id + "' chunk");
    if (id == "fmt ") {
      WavLayout parsed;
      if (auto problem = parseFormat(bytes.subspan(body, size), parsed)) return fail(*problem);
      layout = parsed;
    }
    at = body + size + (size & 1);
  }
  return fail(layout ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine::audio_detail
