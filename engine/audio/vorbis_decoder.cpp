// Ogg Vorbis through stb_vorbis: the whole file is in memory, so the pull API decodes it in
// one pass. stb_vorbis's implementation is compiled in stb_vorbis_impl.cpp only.
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_decoders.h"
#include "engine/audio/ogg_pages.h"

#include "engine/audio/stb_vorbis_options.h"
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio_detail {
namespace {

bool startsWithOggPage(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::string describeOpenError(int error) {
  switch (error) {
    case VORBIS_outofmem:
      return "Ogg Vorbis stream needs more decoder memory than allowed";
    case VORBIS_feature_not_supported:
      return "Ogg Vorbis stream uses floor type 0, which is not supported";
    case VORBIS_too_many_channels:
      return "too many channels (expected mono or stereo)";
    case VORBIS_ogg_skeleton_not_supported:
      return "Ogg Skeleton streams are not supported";
    default:
      return "damaged Ogg Vorbis headers (decoder error " + std::to_string(error) + ")";
  }
}

constexpr std::uint8_t kIdentificationHeader = 1;
constexpr std::uint8_t kCommentHeader = 3;

bool isVorbisHeader(std::span<const std::uint8_t> packet, std::uint8_t type) {
  return packet.size() >= 7 && packet[0] == type &&
         std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// stb_vorbis copies the comment header's lengths into allocations without checking them
// against the packet, so a damaged one crashes it. Header layout: type 3, "vorbis", vendor
// string, comment count, comments (each a 32-bit length and bytes), framing bit.
bool commentHeaderIsSound(std::span<const std::uint8_t> packet) {
  if (!isVorbisHeader(packet, kCommentHeader)) return false;
  std::size_t at = 7;
  auto readLength = [&](std::size_t& out) {
    if (packet.size() - at < 4) return false;
    out = static_cast<std::size_t>(packet[at]) | (static_cast<std::size_t>(packet[at + 1]) << 8) |
          (static_cast<std::size_t>(packet[at + 2]) << 16) |
          (static_cast<std::size_t>(packet[at + 3]) << 24);
    at += 4;
    return true;
  };
  std::size_t vendor = 0;
  if (!readLength(vendor) || packet.size() - at < vendor) return false;
  at += vendor;
  std::size_t comments = 0;
  if (!readLength(comments)) return false;
  for (std::size_t i = 0; i < comments; ++i) {
    std::size_t length = 0;
    if (!readLength(length) || packet.size() - at < length) return false;
    at += length;
  }
  return at < packet.size() && (packet[at] & 1) != 0;
}

// Our own conversion rather than stb_vorbis's: a damaged packet can decode to huge values or
// NaN, which its bit-trick conversion overflows on.
std::int16_t toSample(float value) {
  if (!(value > -1.0f)) return value < 0.0f ? -32767 : 0;  // also catches NaN
  if (value >= 1.0f) return 32767;
  return static_cast<std::int16_t>(std::lround(value * 32767.0f));
}

struct DecoderCloser {
  void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};
using Decoder = std::unique_ptr<stb_vorbis, DecoderCloser>;

// stb_vorbis leaks its malloc'd setup memory when a damaged header makes it give up, so all
// of its memory comes from a buffer we own. How much it needs is only known once it opens: try
// growing sizes. Typical files need under 200 KB.
constexpr std::size_t kFirstArenaBytes = 256 * 1024;
constexpr std::size_t kMaxArenaBytes = 32 * 1024 * 1024;

Decoder openDecoder(std::span<const std::uint8_t> bytes, std::vector<char>& arena, int& error) {
  for (std::size_t size = kFirstArenaBytes; size <= kMaxArenaBytes; size *= 2) {
    arena.assign(size, 0);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    Decoder decoder(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
    if (decoder || error != VORBIS_outofmem) return decoder;
  }
  return nullptr;
}

}  // namespace

Expected<AudioClip> decodeVorbis(const std::string& path, std::span<const std::uint8_t> bytes) {
  auto fail = [&](const std::string& what) { return Error{path + ": " + what}; };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("file too large");
  if (!startsWithOggPage(bytes)) return fail("not an Ogg Vorbis file");
  if (auto problem = findOggPageProblem(bytes)) return fail(*problem);
  auto headers = firstOggPackets(bytes, 2);
  if (headers.empty() || !isVorbisHeader(headers[0], kIdentificationHeader)) {
    return fail("the Ogg stream does not hold Vorbis audio");
  }
  if (headers.size() < 2 || !commentHeaderIsSound(headers[1])) {
    return fail("damaged Vorbis comment header");
  }
  int error = 0;
  std::vector<char> arena;  // declared before the decoder, which lives inside it
  Decoder decoder = openDecoder(bytes, arena, error);
  if (!decoder) return fail(describeOpenError(error));
  stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
  if (auto problem = findLayoutProblem(info.channels, info.sample_rate)) return fail(*problem);
  AudioClip clip;
  clip.channels = info.channels;
  clip.sampleRate = static_cast<int>(info.sample_rate);
  float block[4096];
  for (;;) {
    int frames = stb_vorbis_get_samples_float_interleaved(decoder.get(), info.channels, block,
                                                          static_cast<int>(std::size(block)));
    if (frames <= 0) break;
    for (int i = 0; i < frames * info.channels; ++i) clip.samples.push_back(toSample(block[i]));
  }
  if (clip.samples.empty()) return fail("Ogg Vorbis stream holds no samples");
  return clip;
}

}  // namespace engine::audio_detail
