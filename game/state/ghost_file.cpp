/*
 * Packs a ride into a byte string, unpacks it again and blends between its samples for playback.
 * The put and get helpers fix the byte order, so encodeGhost and decodeGhost agree on any machine.
 * decodeGhost runs its checks in an order where each one makes the next reads valid, and builds
 * the track only after the length and checksum match.
 */
#include "game/state/ghost_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {
namespace {

constexpr char kMagic[4] = {'H', 'R', 'G', 'H'};
constexpr std::uint8_t kVersion = 1;
// 4 bytes of mark, 1 of version, 1 of rate, 2 of zero, 4 of count and 12 of origin: this puts the
// count at offset 8 and the origin at 12, where decodeGhost reads them.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kSampleBytes = 9;
constexpr std::size_t kChecksumBytes = 4;

std::uint32_t fnv1a(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (const char c : bytes) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and change the upper bits of the hash.
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

void putU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

void putU32(std::string& out, std::uint32_t v) {
  putU16(out, static_cast<std::uint16_t>(v & 0xffff));
  putU16(out, static_cast<std::uint16_t>(v >> 16));
}

void putF32(std::string& out, float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  putU32(out, v);
}

// Does no range check of its own, so the caller must know that at + 1 lies inside the view.
std::uint16_t getU16(std::string_view in, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(in[at]) |
                                    static_cast<std::uint8_t>(in[at + 1]) << 8);
}

std::uint32_t getU32(std::string_view in, std::size_t at) {
  return getU16(in, at) | static_cast<std::uint32_t>(getU16(in, at + 2)) << 16;
}

float getF32(std::string_view in, std::size_t at) {
  const std::uint32_t v = getU32(in, at);
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

// Offsets past 327.67 units stay pinned at the limit instead of wrapping to the other side: 400
// units would be 40000 and is kept as 32767.
std::int16_t centimetres(float units) {
  return static_cast<std::int16_t>(std::clamp(std::lround(units * 100.0f), -32767l, 32767l));
}

std::uint16_t turnFraction(float degrees) {
  // Subtracting the floor brings negative angles into one turn: -90 degrees gives -0.25 + 1 =
  // 0.75, stored as 49152.
  const float turns = degrees / 360.0f - std::floor(degrees / 360.0f);
  // A fraction just under 1 can round up to 65536, which does not fit; the mask makes it 0, the
  // same heading.
  return static_cast<std::uint16_t>(std::lround(turns * 65536.0f) & 0xffff);
}

engine::Error damaged(const std::string& what) {
  return engine::Error{"not a recorded ride: " + what};
}

}  // namespace

std::string ghostFileName(std::int32_t level) {
  return "ghost_level_" + std::to_string(level) + ".bin";
}

std::uint8_t ghostClipIndex(const std::string& clip) {
  for (std::size_t i = 0; i < kGhostClips.size(); ++i) {
    if (clip == kGhostClips[i]) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

std::string encodeGhost(const GhostTrack& ride) {
  std::string out(kMagic, sizeof kMagic);
  out += static_cast<char>(kVersion);
  out += static_cast<char>(kGhostSamplesPerSecond);
  putU16(out, 0);
  putU32(out, static_cast<std::uint32_t>(ride.size()));
  // An empty ride has no front to read, so its origin is zero. It still encodes, but decodeGhost
  // refuses its count of 0.
  const engine::Vec3 origin = ride.empty() ? engine::Vec3(0.0f) : ride.front().position;
  for (int axis = 0; axis < 3; ++axis) putF32(out, origin[axis]);
  for (const GhostSample& s : ride) {
    for (int axis = 0; axis < 3; ++axis) {
      putU16(out, static_cast<std::uint16_t>(centimetres(s.position[axis] - origin[axis])));
    }
    putU16(out, turnFraction(s.heading));
    out += static_cast<char>(s.clip);
  }
  // The hash is computed before putU32 appends anything, so it covers all the bytes except its own
  // four.
  putU32(out, fnv1a(out));
  return out;
}

engine::Expected<GhostTrack> decodeGhost(std::string_view in) {
  if (in.size() < kHeaderBytes + kChecksumBytes) {
    return damaged(std::to_string(in.size()) + " bytes, shorter than any");
  }
  if (std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return damaged("no HRGH mark");
  if (static_cast<std::uint8_t>(in[4]) != kVersion) {
    return damaged("version " + std::to_string(static_cast<std::uint8_t>(in[4])) + ", expected " +
                   std::to_string(kVersion));
  }
  if (static_cast<std::uint8_t>(in[5]) != kGhostSamplesPerSecond) {
    return damaged(std::to_string(static_cast<std::uint8_t>(in[5])) +
                   " samples a second, expected " + std::to_string(kGhostSamplesPerSecond));
  }
  const std::uint32_t count = getU32(in, 8);
  // Bounding the count first keeps the size below small and the allocation modest: 6000 samples at
  // most, or 54028 bytes.
  if (count == 0 || count > kMostGhostSamples) {
    return damaged(std::to_string(count) + " samples, expected 1 to " +
                   std::to_string(kMostGhostSamples));
  }
  const std::size_t expected = kHeaderBytes + count * kSampleBytes + kChecksumBytes;
  if (in.size() != expected) {
    return damaged(std::to_string(in.size()) + " bytes where " + std::to_string(count) +
                   " samples take " + std::to_string(expected));
  }
  const std::size_t body = in.size() - kChecksumBytes;
  if (getU32(in, body) != fnv1a(in.substr(0, body))) return damaged("its checksum does not match");
  engine::Vec3 origin;
  for (int axis = 0; axis < 3; ++axis) {
    origin[axis] = getF32(in, 12 + 4 * static_cast<std::size_t>(axis));
    // The finite test is needed beside the limit, because a NaN compares false with everything and
    // would pass the second test.
    if (!std::isfinite(origin[axis]) || std::abs(origin[axis]) > 1.0e6f) {
      return damaged("its origin is no place in the world");
    }
  }
  GhostTrack ride(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderBytes + i * kSampleBytes;
    GhostSample& s = ride[i];
    for (int axis = 0; axis < 3; ++axis) {
      // The cast back to signed restores negative offsets: -1.5 units was written as 65386 and
      // reads as -150 here.
      const auto cm =
          static_cast<std::int16_t>(getU16(in, at + 2 * static_cast<std::size_t>(axis)));
      s.position[axis] = origin[axis] + static_cast<float>(cm) / 100.0f;
    }
    // Headings come back from 0 up to just under 360, so a ride recorded at -90 degrees returns as
    // 270.
    s.heading = static_cast<float>(getU16(in, at + 6)) * (360.0f / 65536.0f);
    s.clip = static_cast<std::uint8_t>(in[at + 8]);
    if (s.clip >= kGhostClips.size()) {
      return damaged("sample " + std::to_string(i) + " plays clip " + std::to_string(s.clip) +
                     ", expected 0 to " + std::to_string(kGhostClips.size() - 1));
    }
  }
  return ride;
}

GhostSample ghostAt(const GhostTrack& ride, float seconds) {
  const float at = std::max(seconds, 0.0f) * kGhostSamplesPerSecond;
  // The cap comes before the cast, since converting a float too large for the integer type is
  // undefined. At 1.25 seconds, at is 12.5, so samples 12 and 13 are blended half and half.
  const auto before = static_cast<std::size_t>(std::min(at, static_cast<float>(ride.size() - 1)));
  if (before + 1 >= ride.size()) return ride.back();
  const GhostSample& a = ride[before];
  const GhostSample& b = ride[before + 1];
  const float t = at - static_cast<float>(before);
  return {a.position + (b.position - a.position) * t, engine::lerpAngle(a.heading, b.heading, t),
          a.clip};
}

}  // namespace game
