// The ghost of a level's best ride as stored: the horse's place, heading and clip, sampled
// kGhostSamplesPerSecond times a second of the level's clock (sample i is the ride at i / that
// rate of time used), in a small binary file "ghost_level_N.bin" of the player's storage:
// 28 bytes of header and checksum and 9 bytes a sample, so a 90-second ride takes about 8 KB.
//
//   "HRGH", version 1, samples per second, 0, sample count (u32), origin x, y, z (f32)
//   per sample: x, y, z from the origin in centimetres (i16), heading (u16, a turn is 65536),
//               clip (u8, an index into kGhostClips)
//   FNV-1a of everything before it (u32); all little-endian
//
// decodeGhost takes any bytes: a file that is not one of these (short, long, wrong checksum,
// a clip or count out of range, an origin that is no number) is an error naming what is wrong,
// never a crash.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/expected.h"
#include "engine/math/math.h"

namespace game {

inline constexpr int kGhostSamplesPerSecond = 10;
// Ten minutes of riding: longer than any level's clock, and a bound on what a file may claim.
inline constexpr std::uint32_t kMostGhostSamples = 10 * 60 * kGhostSamplesPerSecond;
// New clips go at the end, so the files kept before still read as they were.
inline constexpr std::array<const char*, 6> kGhostClips = {"Idle", "Trot",    "Gallop",
                                                           "Jump", "Rearing", "Walk"};

struct GhostSample {
  engine::Vec3 position{0.0f};
  float heading = 0.0f;  // degrees
  std::uint8_t clip = 0;
};

using GhostTrack = std::vector<GhostSample>;

std::string ghostFileName(std::int32_t level);

// The clip's index in kGhostClips, or 0 (Idle) for any other name.
std::uint8_t ghostClipIndex(const std::string& clip);

// Positions are kept to the centimetre within 327 units of the first sample, headings to
// about a hundredth of a degree.
std::string encodeGhost(const GhostTrack& ride);
engine::Expected<GhostTrack> decodeGhost(std::string_view bytes);

// The ride at `seconds` of its clock: positions and headings between samples blended, the clip
// of the sample before. Past its end it stays at its last sample. Needs a ride of one sample
// or more.
GhostSample ghostAt(const GhostTrack& ride, float seconds);

}  // namespace game
