// Ogg Vorbis decoding of the committed fixture (a 0.25 s stereo tone: 440 Hz left, 880 Hz
// right, at half scale; see tests/fixtures/audio/make_fixtures.sh), and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "audio_test_support.h"
#include "engine/audio/audio_clip.h"

namespace {

using engine::decodeAudioClip;

const char* kFixture = "audio/tone_stereo.ogg";

std::vector<std::int16_t> channel(const engine::AudioClip& clip, int which) {
  std::vector<std::int16_t> out;
  for (std::size_t i = static_cast<std::size_t>(which); i < clip.samples.size();
       i += static_cast<std::size_t>(clip.channels)) {
    out.push_back(clip.samples[i]);
  }
  return out;
}

int upwardZeroCrossings(const std::vector<std::int16_t>& samples) {
  int count = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) count += samples[i - 1] < 0 && samples[i] >= 0;
  return count;
}

double rms(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(VorbisDecoding, DecodesTheStereoFixture) {
  auto clip = engine::loadAudioClip(std::string(HR_TEST_FIXTURES) + "/" + kFixture);
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->name, "tone_stereo");
  EXPECT_EQ((*clip)->channels, 2);
  EXPECT_EQ((*clip)->sampleRate, 22050);
  EXPECT_EQ((*clip)->frameCount(), 5512u);  // 0.25 s, trimmed exactly by the last granule
  EXPECT_NEAR((*clip)->lengthSeconds(), 0.25, 1e-3);

  // Interleaving: the left channel carries 440 Hz, the right 880 Hz (110 and 220 cycles).
  auto left = channel(**clip, 0);
  auto right = channel(**clip, 1);
  EXPECT_NEAR(upwardZeroCrossings(left), 110, 3);
  EXPECT_NEAR(upwardZeroCrossings(right), 220, 3);
  // Half-scale sines: RMS 16384 / sqrt(2).
  EXPECT_NEAR(rms(left), 11585, 600);
  EXPECT_NEAR(rms(right), 11585, 600);
}

struct Damage {
  const char* label;
  void (*apply)(std::vector<std::uint8_t>&);
  const char* problem;
};

std::vector<Damage> damages() {
  return {
      {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, "empty file"},
      {"wav bytes", [](std::vector<std::uint8_t>& b) { b = audio_test::wavFile({}); },
       "not an Ogg Vorbis file"},
      {"cut in the first page", [](std::vector<std::uint8_t>& b) { b.resize(20); },
       "truncated Ogg stream"},
      {"cut in the headers", [](std::vector<std::uint8_t>& b) { b.resize(500); },
       "truncated Ogg stream"},
      {"cut in the audio", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 100); },
       "truncated Ogg stream"},
      {"flipped byte", [](std::vector<std::uint8_t>& b) { b[b.size() / 2] ^= 0x40; },
       "(bad checksum)"},
      {"garbage after the end", [](std::vector<std::uint8_t>& b) { b.insert(b.end(), 30, 'x'); },
       "data after the end of the Ogg stream"},
      {"not vorbis inside",
       [](std::vector<std::uint8_t>& b) {
         // The first packet sits right after the first page's one-entry segment table.
         std::copy_n("\x01opus!", 7, b.begin() + 28);
         audio_test::repairOggChecksums(b);
       },
       "the Ogg stream does not hold Vorbis audio"},
      {"comment length beyond its packet",
       [](std::vector<std::uint8_t>& b) {
         // The comment header starts the second page; its vendor length follows "\x03vorbis".
         std::size_t at = 58;  // first page: 27 + 1 segment + 30-byte identification packet
         std::size_t segments = b[at + 26];
         std::size_t vendorLength = at + 27 + segments + 7;
         b[vendorLength + 3] = 0x7F;
         audio_test::repairOggChecksums(b);
       },
       "damaged Vorbis comment header"},
  };
}

void PrintTo(const Damage& file, std::ostream* out) {
  *out << file.label;
}

class VorbisDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(VorbisDamage, GivesOneMessageNamingTheFileAndTheFault) {
  auto bytes = audio_test::readFixture(kFixture);
  ASSERT_GT(bytes.size(), 1000u);
  GetParam().apply(bytes);
  auto clip = decodeAudioClip("sounds/bad.ogg", bytes);
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error().rfind("sounds/bad.ogg: ", 0), 0u) << clip.error();
  EXPECT_NE(clip.error().find(GetParam().problem), std::string::npos) << clip.error();
}

INSTANTIATE_TEST_SUITE_P(Table, VorbisDamage, ::testing::ValuesIn(damages()), [](const auto& info) {
  std::string name = info.param.label;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

TEST(VorbisDamage, EveryTruncationIsRefused) {
  auto full = audio_test::readFixture(kFixture);
  for (std::size_t size = 0; size < full.size(); size += 7) {
    auto clip = decodeAudioClip("t.ogg", std::span(full.data(), size));
    EXPECT_FALSE(clip.ok()) << "cut at " << size;
  }
}

// With the checksums repaired, damage reaches stb_vorbis itself: headers and audio packets
// full of nonsense must still end in a clip or a message.
TEST(VorbisDamage, DamageBehindValidChecksumsNeverCrashes) {
  auto full = audio_test::readFixture(kFixture);
  std::mt19937 random(99);
  int decoded = 0;
  for (int round = 0; round < 400; ++round) {
    auto bytes = full;
    int hits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < hits; ++i)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    audio_test::repairOggChecksums(bytes);
    auto clip = decodeAudioClip("t.ogg", bytes);
    if (clip.ok()) {
      ++decoded;
      EXPECT_TRUE((*clip)->channels == 1 || (*clip)->channels == 2);
    } else {
      EXPECT_EQ(clip.error().rfind("t.ogg: ", 0), 0u) << clip.error();
    }
  }
  // Most single hits land in audio packets, which decode to (noisy) sound.
  EXPECT_GT(decoded, 0);
}

}  // namespace
