/*
 * Checks that a recorded ride survives being encoded and decoded, that damaged bytes are refused
 * with a message naming the problem, and that a ride can be read at any moment between its
 * samples. One made-up ride feeds both the round trip and the damage cases. Each damage case
 * changes the encoded bytes in place, and some then recompute the checksum so that decoding gets
 * past it to a later check.
 */
#include "game/state/ghost_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

// Built to touch the awkward spots: the heading starts at 350 and passes 360 after half a second,
// x and z move in opposite directions, and the clip changes every ten samples, from 0 to 3.
GhostTrack sampleRide() {
  GhostTrack ride;
  for (int i = 0; i < 40; ++i) {
    const float t = static_cast<float>(i) / kGhostSamplesPerSecond;
    ride.push_back({{466.0f + 6.0f * t, 0.25f * std::sin(t), -25.0f - 3.0f * t},
                    std::fmod(350.0f + 20.0f * t, 360.0f),
                    static_cast<std::uint8_t>(i / 10 % kGhostClips.size())});
  }
  return ride;
}

TEST(GhostFile, ARideComesBackToTheCentimetreAndTheClip) {
  const GhostTrack ride = sampleRide();
  const std::string bytes = encodeGhost(ride);
  // 40 samples take 28 + 9 x 40 = 388 bytes: 24 in front of the samples, 9 for each, and a 4-byte
  // checksum at the end.
  EXPECT_EQ(bytes.size(), 28u + 9u * ride.size()) << "a few bytes a sample";
  const auto back = decodeGhost(bytes);
  ASSERT_TRUE(back) << back.error();
  ASSERT_EQ(back->size(), ride.size());
  for (std::size_t i = 0; i < ride.size(); ++i) {
    SCOPED_TRACE(i);
    for (int axis = 0; axis < 3; ++axis) {
      // Rounding to whole centimetres is off by up to 0.005; the rest is room for float error.
      EXPECT_NEAR((*back)[i].position[axis], ride[i].position[axis], 0.006f);
    }
    // Wrapping the difference makes 359.995 and 0 count as close together, not almost a full turn
    // apart.
    EXPECT_NEAR(std::abs(engine::wrap180((*back)[i].heading - ride[i].heading)), 0.0f, 0.01f);
    EXPECT_EQ((*back)[i].clip, ride[i].clip);
  }
}

struct DamageCase {
  const char* name;
  void (*damage)(std::string& bytes);
  const char* problem;  // part of the message
};

// Rewrites the checksum after a change, so the check behind it is the one that must catch it.
void reseal(std::string& b) {
  // This is 32-bit FNV-1a over all bytes but the last four, which hold the checksum itself. It
  // must match the encoder, or the resealed cases would stop at the checksum.
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i + 4 < b.size(); ++i) {
    h ^= static_cast<std::uint8_t>(b[i]);
    h *= 16777619u;
  }
  // Stored with the lowest byte first.
  for (int k = 0; k < 4; ++k) b[b.size() - 4 + k] = static_cast<char>(h >> (8 * k) & 0xff);
}

// GoogleTest finds this by overload lookup and prints the case's name in place of its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedGhost : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedGhost, IsAnErrorSayingWhatIsWrong) {
  std::string bytes = encodeGhost(sampleRide());
  GetParam().damage(bytes);
  const auto read = decodeGhost(bytes);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find(GetParam().problem), std::string::npos) << read.error();
}

// Cases that do not reseal leave a stale checksum, so apart from the flipped bit they also show
// that their own check comes before the checksum's.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGhost,
    ::testing::Values(
        DamageCase{"Empty", [](std::string& b) { b.clear(); }, "shorter than any"},
        DamageCase{"Cut", [](std::string& b) { b.resize(b.size() - 5); }, "samples take"},
        DamageCase{"Longer", [](std::string& b) { b += "xx"; }, "samples take"},
        DamageCase{"NotOurs", [](std::string& b) { b[0] = 'P'; }, "HRGH"},
        DamageCase{"NewerVersion", [](std::string& b) { b[4] = 2; }, "version 2"},
        DamageCase{"OtherRate", [](std::string& b) { b[5] = 30; }, "samples a second"},
        DamageCase{"NoSamples",
                   [](std::string& b) {
                     // Bytes 8 to 11 hold the sample count.
                     b[8] = b[9] = b[10] = b[11] = 0;
                     reseal(b);
                   },
                   "0 samples"},
        DamageCase{"HugeCount", [](std::string& b) { b[11] = '\x7f'; }, "expected 1 to"},
        DamageCase{"FlippedBit", [](std::string& b) { b[40] ^= 0x10; }, "checksum"},
        DamageCase{"ClipOutOfRange",
                   [](std::string& b) {
                     // The first sample begins at byte 24, and its clip is the last of its 9
                     // bytes, at offset 8.
                     b[24 + 8] = 9;
                     reseal(b);
                   },
                   "plays clip 9"},
        DamageCase{"OriginNoNumber",
                   [](std::string& b) {
                     // Read with the lowest byte first, these four bytes are 0x7FC0FFFF, a float
                     // that is not a number.
                     b[12] = b[13] = '\xff';
                     b[14] = '\xc0';
                     b[15] = '\x7f';
                     reseal(b);
                   },
                   "origin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GhostFile, TheRideAtAMomentBlendsItsSamplesAndHoldsItsEnd) {
  const GhostTrack ride = {{{0, 0, 0}, 350.0f, 2}, {{1, 0, 2}, 10.0f, 3}, {{3, 0, 2}, 20.0f, 3}};
  // Samples lie 0.1 s apart, so 0.05 s is halfway between the first two: x = 0.5, z = 1, and the
  // heading goes from 350 to 10 through 0. The clip cannot be blended and comes from the earlier
  // sample.
  const GhostSample half = ghostAt(ride, 0.05f);
  EXPECT_NEAR(half.position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(half.position.z, 1.0f, 1e-4f);
  EXPECT_NEAR(engine::wrap180(half.heading), 0.0f, 1e-3f) << "the short way round";
  EXPECT_EQ(half.clip, 2);
  EXPECT_EQ(ghostAt(ride, -1.0f).position, ride[0].position);
  EXPECT_EQ(ghostAt(ride, 60.0f).position, ride[2].position) << "held at the winning place";
  // A ride of one sample has nothing to blend with and gives that sample at any time.
  EXPECT_EQ(ghostAt(GhostTrack{ride[1]}, 3.0f).clip, 3);
}

TEST(GhostFile, ClipsByName) {
  EXPECT_EQ(ghostClipIndex("Gallop"), 2);
  EXPECT_EQ(ghostClipIndex("Rearing"), 4);
  // An empty or unknown name falls back to clip 0 and is not an error.
  EXPECT_EQ(ghostClipIndex(""), 0);
  EXPECT_EQ(ghostClipIndex("Swim"), 0);
}

}  // namespace
}  // namespace game
