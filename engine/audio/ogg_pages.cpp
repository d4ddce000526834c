/*
 * Walks the pages of an Ogg file held in memory. findOggPageProblem checks the length, marker and
 * checksum of each page and that the last one ends the stream; firstOggPackets then joins segments
 * into packets. The second relies on the first having accepted the same bytes, because it does not
 * check segment sizes against the end of the data.
 */
#include "engine/audio/ogg_pages.h"

#include <array>
#include <cstring>
#include <utility>

namespace engine::audio_detail {
namespace {

constexpr std::size_t kHeaderBytes = 27;
constexpr std::size_t kChecksumOffset = 22;
constexpr std::uint8_t kEndOfStreamFlag = 0x04;

// Ogg's CRC-32: polynomial 0x04c11db7, most significant bit first, no reflection, initial
// value and final xor both zero.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    // Each step shifts out the top bit and folds in the polynomial if that bit was set. For i = 1
    // the bit reaches the top after seven shifts, and the eighth leaves 0x04c11db7.
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
    table[i] = r;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t pageChecksum(std::span<const std::uint8_t> page) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    bool inChecksumField = i >= kChecksumOffset && i < kChecksumOffset + 4;
    // The checksum was computed with its own four bytes taken as zero, so they are zeroed here
    // too.
    std::uint8_t byte = inChecksumField ? 0 : page[i];
    crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// Reads little-endian whatever the host's byte order: 78 56 34 12 gives 0x12345678. The caller
// ensures that four bytes are there.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

std::optional<std::string> findOggPageProblem(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  bool endOfStream = false;
  while (at < bytes.size()) {
    std::string where = " at byte " + std::to_string(at);
    // Tested at the top of the next pass, so an end page that closes the file exactly is accepted
    // and any byte after it is refused.
    if (endOfStream) return "data after the end of the Ogg stream" + where;
    std::size_t left = bytes.size() - at;
    // Must come before the read at offset 26, which would otherwise run past a short tail.
    if (left < kHeaderBytes) return std::string("truncated Ogg stream");
    if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) return "no Ogg page" + where;
    std::size_t segments = bytes[at + 26];
    if (left < kHeaderBytes + segments) return std::string("truncated Ogg stream");
    std::size_t length = kHeaderBytes + segments;
    // The segment table holds one size byte per segment. Two segments of 255 and 45 bytes give 27
    // + 2 + 255 + 45 = 329.
    for (std::size_t i = 0; i < segments; ++i) length += bytes[at + kHeaderBytes + i];
    if (left < length) return std::string("truncated Ogg stream");
    auto page = bytes.subspan(at, length);
    if (pageChecksum(page) != readU32(page, kChecksumOffset)) {
      return "damaged Ogg page" + where + " (bad checksum)";
    }
    endOfStream = (page[5] & kEndOfStreamFlag) != 0;
    at += length;
  }
  // Empty input also ends up here, since the loop never ran.
  if (!endOfStream) return std::string("truncated Ogg stream (no end-of-stream page)");
  return std::nullopt;
}

std::vector<std::vector<std::uint8_t>> firstOggPackets(std::span<const std::uint8_t> bytes,
                                                       std::size_t count) {
  std::vector<std::vector<std::uint8_t>> packets;
  // Kept outside the page loop so that a packet continuing on the next page is joined; one still
  // unfinished at the end is dropped.
  std::vector<std::uint8_t> current;
  std::size_t at = 0;
  while (at + kHeaderBytes <= bytes.size() && packets.size() < count) {
    std::size_t segments = bytes[at + 26];
    std::size_t data = at + kHeaderBytes + segments;
    for (std::size_t i = 0; i < segments && packets.size() < count; ++i) {
      std::size_t length = bytes[at + kHeaderBytes + i];
      current.insert(current.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                     bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
      data += length;
      // A 510-byte packet is stored as 255, 255, 0, and the zero-length segment closes it. The
      // exchange also empties current for the next packet.
      if (length < 255) packets.push_back(std::exchange(current, {}));
    }
    at = data;
  }
  return packets;
}

}  // namespace engine::audio_detail
