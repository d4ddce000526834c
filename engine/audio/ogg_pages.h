// Structural check of an Ogg file (internal to engine/audio): every page is whole, carries a
// correct checksum, and the last one ends the stream. stb_vorbis trusts its input and can crash
// on damaged headers, and decodes a cut file without complaint, so files pass this first.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_detail {

// Returns what is wrong ("truncated Ogg stream", "damaged Ogg page at byte 4096 (bad
// checksum)"), or nothing when the page structure is sound.
std::optional<std::string> findOggPageProblem(std::span<const std::uint8_t> bytes);

// The first `count` packets of a file that passed findOggPageProblem (fewer if it holds fewer).
// A packet is the concatenation of segments up to the first one shorter than 255 bytes.
std::vector<std::vector<std::uint8_t>> firstOggPackets(std::span<const std::uint8_t> bytes,
                                                       std::size_t count);

}  // namespace engine::audio_detail
