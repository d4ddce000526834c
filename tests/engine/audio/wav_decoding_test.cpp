// WAV decoding: the layouts we accept, the files we refuse (each with a message naming the file
// and the fault) and damaged files, which must never crash.
#include <gtest/gtest.h>

#include <random>

#include "audio_test_support.h"
#include "engine/audio/audio_clip.h"

namespace {

using audio_test::WavSpec;
using engine::decodeAudioClip;

// Six values over two channels make three frames, so 1, 32767 and 1234 are the left samples. The
// samples stay interleaved in file order, and the two extremes of the 16-bit range show that
// nothing is clamped or loses its sign.
TEST(WavDecoding, Reads16BitStereoSamplesInOrder) {
  WavSpec desc;
  desc.channels = 2;
  desc.sampleRate = 22050;
  desc.data = audio_test::pcm16({1, -1, 32767, -32768, 1234, -4321});
  auto clip = decodeAudioClip("sounds/tone.wav", audio_test::wavFile(desc));
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->name, "tone");
  EXPECT_EQ((*clip)->channels, 2);
  EXPECT_EQ((*clip)->sampleRate, 22050);
  EXPECT_EQ((*clip)->samples, (std::vector<std::int16_t>{1, -1, 32767, -32768, 1234, -4321}));
  EXPECT_EQ((*clip)->frameCount(), 3u);
  // The length counts frames, not samples: six samples would give twice this time.
  EXPECT_DOUBLE_EQ((*clip)->lengthSeconds(), 3.0 / 22050);
}

// 8-bit WAV samples are unsigned with silence at 128, so widening is (v - 128) * 256: 0 gives
// -32768, 64 gives -16384 and 255 gives 32512, not 32767. The upper-case extension in the name
// must be recognised as well.
TEST(WavDecoding, Widens8BitUnsignedSamples) {
  WavSpec desc;
  desc.bitsPerSample = 8;
  desc.data = {0, 128, 255, 64};
  auto clip = decodeAudioClip("click.WAV", audio_test::wavFile(desc));
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->channels, 1);
  EXPECT_EQ((*clip)->samples, (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));
}

// If the pad byte after the 3-byte LIST body were not skipped, the reader would look for the next
// chunk one byte early and miss the fmt chunk. The chunk after the data must not disturb the
// samples already found.
TEST(WavDecoding, SkipsOtherChunksIncludingOddSizedOnes) {
  WavSpec desc;
  desc.data = audio_test::pcm16({7, 8});
  std::vector<std::uint8_t> chunks;
  audio_test::appendChunk(chunks, "LIST", {1, 2, 3});  // odd size: padded to 4 bytes
  audio_test::appendChunk(chunks, "fmt ", audio_test::fmtChunkBody(desc));
  audio_test::appendChunk(chunks, "fact", {0, 0, 0, 0});
  audio_test::appendChunk(chunks, "data", desc.data);
  audio_test::appendChunk(chunks, "cue ", {9});
  auto clip = decodeAudioClip("a.wav", audio_test::riffFile(chunks));
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->samples, (std::vector<std::int16_t>{7, 8}));
}

TEST(WavDecoding, AcceptsExtensibleFormatHoldingPcm) {
  WavSpec desc;
  // 0xFFFE marks the extensible layout, where the real format code moves into the sub-format
  // field. The extension size of 22 covers what follows it: 2 bytes of valid bits, 4 of channel
  // mask and 16 of GUID.
  desc.format = 0xFFFE;
  std::vector<std::uint8_t> fmt = audio_test::fmtChunkBody(desc);
  audio_test::appendU16(fmt, 22);   // extension size
  audio_test::appendU16(fmt, 16);   // valid bits
  audio_test::appendU32(fmt, 0);    // channel mask
  audio_test::appendU16(fmt, 1);    // sub-format GUID begins with the format code: PCM
  fmt.insert(fmt.end(), 14, 0xAA);  // rest of the GUID
  std::vector<std::uint8_t> chunks;
  audio_test::appendChunk(chunks, "fmt ", fmt);
  audio_test::appendChunk(chunks, "data", audio_test::pcm16({5}));
  auto clip = decodeAudioClip("ext.wav", audio_test::riffFile(chunks));
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->samples, (std::vector<std::int16_t>{5}));
}

// A stray half frame is dropped rather than refused, so the sample count stays a multiple of the
// channel count: three samples in stereo keep 1 and 2, and 3 goes.
TEST(WavDecoding, DropsAPartialFrameAtTheEnd) {
  WavSpec desc;
  desc.channels = 2;
  desc.data = audio_test::pcm16({1, 2, 3});  // one and a half stereo frames
  auto clip = decodeAudioClip("a.wav", audio_test::wavFile(desc));
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->samples, (std::vector<std::int16_t>{1, 2}));
}

// The clip takes its name from the file name without directory or extension.
TEST(WavDecoding, LoadsFromDiskAndNamesAMissingFile) {
  WavSpec desc;
  desc.data = audio_test::pcm16({42, 43});
  std::string path = audio_test::writeTempFile("neigh.wav", audio_test::wavFile(desc));
  auto clip = engine::loadAudioClip(path);
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ((*clip)->name, "neigh");
  EXPECT_EQ((*clip)->samples, (std::vector<std::int16_t>{42, 43}));

  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // message begins with the full path. Whatever follows "cannot open" is left free.
  auto missing = engine::loadAudioClip(path + ".gone.wav");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind(path + ".gone.wav: cannot open", 0), 0u) << missing.error();
}

// One row of the table of refused files. The label also becomes part of the test's name, so labels
// must stay distinct even after their punctuation is replaced, and the problem is a piece of the
// message, not the whole of it.
struct BadFile {
  const char* label;
  std::vector<std::uint8_t> bytes;
  const char* problem;
};

// The four samples (8 bytes) are set before the edit runs, so an edit may change or clear them.
// The edit is a plain function pointer, so only lambdas without captures can be passed.
std::vector<std::uint8_t> withSpec(void (*edit)(WavSpec&)) {
  WavSpec desc;
  desc.data = audio_test::pcm16({1, 2, 3, 4});
  edit(desc);
  return audio_test::wavFile(desc);
}

// Only the RIFF wrapper is added here; the callback decides which chunks exist, in which order and
// how well formed they are.
std::vector<std::uint8_t> chunksOnly(void (*add)(std::vector<std::uint8_t>&)) {
  std::vector<std::uint8_t> chunks;
  add(chunks);
  return audio_test::riffFile(chunks);
}

// The cut comes after the file is built, so the header still promises 8 bytes while 5 remain.
// Shortening the samples in the spec instead would give a consistent, valid file.
std::vector<std::uint8_t> truncatedData() {
  auto bytes = withSpec([](WavSpec&) {});
  bytes.resize(bytes.size() - 3);
  return bytes;
}

// Kept at namespace scope because the lambdas in the table become function pointers and so cannot
// capture a local.
const std::vector<std::uint8_t> kFmt = audio_test::fmtChunkBody(WavSpec{});

std::vector<BadFile> badFiles() {
  return {
      {"empty", {}, "empty file"},
      {"wrong magic", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
      {"riff but not wave",
       {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
       "not a RIFF/WAVE file"},
      {"shorter than a header", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
      {"float samples", withSpec([](WavSpec& s) {
         // A depth of 32 bits is itself outside the accepted 8 and 16, so the expected message
         // also fixes that the format is judged before the depth.
         s.format = 3;
         s.bitsPerSample = 32;
       }),
       "unsupported format 3 (float)"},
      {"mp3 inside", withSpec([](WavSpec& s) { s.format = 0x55; }), "unsupported format 85 (MP3)"},
      {"24-bit", withSpec([](WavSpec& s) { s.bitsPerSample = 24; }),
       "unsupported bit depth 24 (expected 8 or 16)"},
      {"six channels", withSpec([](WavSpec& s) { s.channels = 6; }),
       "unsupported channel count 6 (expected mono or stereo)"},
      {"zero channels", withSpec([](WavSpec& s) { s.channels = 0; }),
       "unsupported channel count 0"},
      {"zero sample rate", withSpec([](WavSpec& s) { s.sampleRate = 0; }), "invalid sample rate 0"},
      {"wrong block align", withSpec([](WavSpec& s) { s.blockAlign = 3; }),
       "invalid block align 3 (expected 2)"},
      {"no samples", withSpec([](WavSpec& s) { s.data.clear(); }), "data chunk holds no samples"},
      {"truncated data", truncatedData(),
       "truncated data chunk (header says 8 bytes, file holds 5)"},
      {"no chunks", audio_test::riffFile({}), "no fmt chunk"},
      {"no data chunk",
       chunksOnly([](std::vector<std::uint8_t>& c) { audio_test::appendChunk(c, "fmt ", kFmt); }),
       "no data chunk"},
      {"data before fmt", chunksOnly([](std::vector<std::uint8_t>& c) {
         // Two bytes are one whole 16-bit sample, so the order of the chunks is the fault here and
         // not their content.
         audio_test::appendChunk(c, "data", {0, 0});
         audio_test::appendChunk(c, "fmt ", kFmt);
       }),
       "data chunk comes before the fmt chunk"},
      {"short fmt", chunksOnly([](std::vector<std::uint8_t>& c) {
         // These bytes are format 1 and channel count 1, both little-endian; the body ends before
         // the sample rate.
         audio_test::appendChunk(c, "fmt ", {1, 0, 1, 0});
       }),
       "fmt chunk too short (4 bytes)"},
      {"chunk runs past the end", chunksOnly([](std::vector<std::uint8_t>& c) {
         // The chunk is written byte by byte so that its size field can disagree with its body: it
         // claims 100 bytes and holds 2.
         c.insert(c.end(), {'L', 'I', 'S', 'T', 100, 0, 0, 0, 1, 2});
       }),
       "truncated 'LIST' chunk"},
      {"unprintable chunk id", chunksOnly([](std::vector<std::uint8_t>& c) {
         // The id holds the bytes 0 and 0xFF, which must reach the message as '?' so that the text
         // stays printable. The size claims 9 bytes and none follow.
         c.insert(c.end(), {0, 'a', 0xFF, 'b', 9, 0, 0, 0});
       }),
       "truncated '?a?b' chunk"},
  };
}

// GoogleTest finds this overload by argument lookup, so a failing case shows its label instead of
// a dump of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.label;
}

class WavBadFile : public ::testing::TestWithParam<BadFile> {};

// The file name must open the message, while the description of the fault may stand anywhere after
// it.
TEST_P(WavBadFile, GivesOneMessageNamingTheFileAndTheFault) {
  auto clip = decodeAudioClip("sounds/bad.wav", GetParam().bytes);
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error().rfind("sounds/bad.wav: ", 0), 0u) << clip.error();
  EXPECT_NE(clip.error().find(GetParam().problem), std::string::npos) << clip.error();
}

INSTANTIATE_TEST_SUITE_P(Table, WavBadFile, ::testing::ValuesIn(badFiles()), [](const auto& info) {
  std::string name = info.param.label;
  // GoogleTest accepts only letters, digits and underscores here, so "24-bit" becomes "24_bit".
  // The cast matters because isalnum is undefined for negative char values.
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// The message is compared whole, and it speaks of the extension rather than of the three
// meaningless bytes.
TEST(WavDecoding, RefusesFileTypesItDoesNotKnow) {
  auto clip = decodeAudioClip("music/theme.mp3", std::vector<std::uint8_t>{1, 2, 3});
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error(),
            "music/theme.mp3: unsupported sound file type '.mp3' (expected .wav or .ogg)");
}

// Forty bytes are ten stereo frames of 16-bit samples. The products wrap at 256 (7 * 37 = 259 is
// stored as 3), and since 37 is odd no byte value repeats within the forty.
std::vector<std::uint8_t> stereoTone() {
  WavSpec desc;
  desc.channels = 2;
  for (int i = 0; i < 40; ++i) desc.data.push_back(static_cast<std::uint8_t>(i * 37));
  return audio_test::wavFile(desc);
}

// The loop covers each length from zero up to one byte short of the whole file. The span views the
// full buffer, so the decoder has to go by the span's length, not by where the bytes happen to
// stop.
TEST(WavDamage, EveryTruncationIsRefused) {
  auto full = stereoTone();
  for (std::size_t size = 0; size < full.size(); ++size) {
    auto clip = decodeAudioClip("t.wav", std::span(full.data(), size));
    EXPECT_FALSE(clip.ok()) << "cut at " << size;
    if (!clip.ok()) {
      EXPECT_EQ(clip.error().rfind("t.wav: ", 0), 0u) << clip.error();
    }
  }
}

// The fixed seed gives the same damage on each run, so a failure can be repeated. A round writes
// one to six bytes, possibly the same one twice or with its old value, so a clip is as acceptable
// as an error, provided it has one or two channels and some samples.
TEST(WavDamage, RandomByteDamageNeverCrashes) {
  auto full = stereoTone();
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    auto bytes = full;
    int hits = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < hits; ++i)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    auto clip = decodeAudioClip("t.wav", bytes);
    if (clip.ok()) {
      EXPECT_TRUE((*clip)->channels == 1 || (*clip)->channels == 2);
      EXPECT_FALSE((*clip)->samples.empty());
    } else {
      EXPECT_EQ(clip.error().rfind("t.wav: ", 0), 0u) << clip.error();
    }
  }
}

}  // namespace
