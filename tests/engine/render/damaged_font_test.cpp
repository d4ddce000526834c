// Damaged fonts and images are refused before their decoders read them: the files are inputs
// that once read out of bounds or asked for gigabytes.
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/render/font.h"
#include "engine/render/image.h"

namespace engine {
namespace {

const std::string kCorpus = std::string(HR_TEST_FIXTURES) + "/../fuzz/corpus";

// A failed read is recorded but does not stop the test, as the ASSERT macros need a function
// returning void; the caller carries on with an empty vector.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
  auto bytes = readBinaryFile(path);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(DamagedFont, IsRefusedWithOneMessageNamingIt) {
  const auto good = bytesOf(kCorpus + "/font/game.ttf");
  // Baking the undamaged font first shows that the refusals below come from the damage, not from
  // the size or from a bake that refuses everything.
  ASSERT_TRUE(FontAtlas::bake(good, "game.ttf", 16.0f)) << "the game's own font";

  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    // A piece of the reason expected in the message. "(" is already part of the prefix checked
    // below, so the cases using it leave the wording of the reason open.
    const char* problem;
  };
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  const Case cases[] = {
      {"out_of_bounds", bytesOf(kCorpus + "/font/crash-out-of-bounds-glyph.ttf"), "("},
      {"inverted_box", bytesOf(kCorpus + "/font/crash-inverted-glyph-box.ttf"), "("},
      {"truncated", truncated, "runs past the end"},
      {"empty", {}, "too short for a font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atlas = FontAtlas::bake(c.bytes, c.name + ".ttf", 16.0f);
    ASSERT_FALSE(atlas);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(atlas.error().rfind(c.name + ".ttf: not a TrueType font we can read (", 0), 0u)
        << atlas.error();
    EXPECT_NE(atlas.error().find(c.problem), std::string::npos) << atlas.error();
  }
}

TEST(DamagedImage, AChunkPastTheEndIsRefusedBeforeDecoding) {
  auto image = decodeImage(bytesOf(kCorpus + "/image/oom-chunk-past-the-end.png"), "bad.png");
  ASSERT_FALSE(image);
  EXPECT_EQ(image.error(), "bad.png: a PNG chunk runs past the end of the file");
}

TEST(DamagedImage, FormatsOtherThanPngAreNotDecoded) {
  // Each file is passed under the label bad.ppm, the JPEG too, so one expected message fits them
  // all.
  for (const char* name :
       {"crash-empty-pnm.ppm", "crash-pnm-size-overflow.ppm", "crash-jpeg-huffman-table.jpg"}) {
    auto image = decodeImage(bytesOf(kCorpus + "/image/" + name), "bad.ppm");
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error(), "bad.ppm: not a readable image (unknown image type)");
  }
}

}  // namespace
}  // namespace engine
