/*
 * Checks that PNG files load as RGBA bytes with the top row first, that load errors name the file
 * and the cause, and that flipping and writing keep the pixels intact. Loading returns either an
 * image or an error text, while writing reports failure with a plain false.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

const std::string kFixtures = std::string(HR_TEST_FIXTURES) + "/render/";

TEST(Image, LoadsAPngTopRowFirstAsRgba) {
  auto image = loadImageFile(kFixtures + "four_colours.png");
  ASSERT_TRUE(image) << image.error();
  ASSERT_EQ(image->width, 2);
  ASSERT_EQ(image->height, 2);
  // Four bytes per pixel: red and green on top, blue and white below. The white pixel keeps 255 in
  // its colours at alpha 128, so colours are not multiplied by alpha on loading.
  const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                              0,   0, 255, 255, 255, 255, 255, 128};
  EXPECT_EQ(image->rgba, expected);
}

struct BadFile {
  const char* name;
  const char* file;
  const char* expected;
};
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class ImageErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(ImageErrors, NameTheFileAndWhatIsWrong) {
  const std::string path = kFixtures + GetParam().file;
  auto image = loadImageFile(path);
  // Fatal, because error() may be read only when there is no image.
  ASSERT_FALSE(image);
  EXPECT_NE(image.error().find(path), std::string::npos) << image.error();
  EXPECT_NE(image.error().find(GetParam().expected), std::string::npos) << image.error();
}

INSTANTIATE_TEST_SUITE_P(Files, ImageErrors,
                         ::testing::Values(BadFile{"Missing", "no_such.png", "cannot open"},
                                           BadFile{"NotAnImage", "broken.png", "not a readable"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Image, FlipRowsSwapsTopAndBottom) {
  // One pixel wide and three high: with an odd height the middle row must stay where it is.
  Image image{1, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}};
  flipRows(image);
  EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(Image, WritesAPngThatReadsBackTheSame) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "render_image_roundtrip.png").string();
  Image image{3, 1, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255}};
  ASSERT_TRUE(writePng(image, path));
  auto back = loadImageFile(path);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->rgba, image.rgba);
  std::remove(path.c_str());
  // The folder does not exist, and the writer must return false instead of creating it.
  EXPECT_FALSE(writePng(image, "/nonexistent/folder/out.png"));
}

}  // namespace
}  // namespace engine
