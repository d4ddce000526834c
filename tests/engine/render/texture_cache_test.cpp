/*
 * Checks that TextureCache loads a PNG by resource name once, that a file it cannot use gives a
 * magenta fallback and one logged error, and that a screen image shows only the part of a texture
 * its uv window names. The fixture points the asset root at the test fixtures and collects error
 * messages, so a test can hold what get() returned against what was logged. The drawing tests go
 * on to render a frame off to an image and read back its middle pixel.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "gl_test_window.h"

namespace engine {
namespace {

// Loads textures from the test fixtures folder and records every error logged.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GL();
    // The old root is saved before it is replaced, since the asset root outlives the test and
    // later tests would otherwise read from the fixtures.
    previousRoot_ = assetRoot();
    setAssetRoot(std::string(HR_TEST_FIXTURES) + "/render");
    setLogSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Error) errors_.emplace_back(message);
    });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's address, so it has to be taken out before the fixture
    // is destroyed.
    setLogSink({});
    // TearDown runs even when SetUp stopped early; previousRoot_ is then still empty and the root
    // is left alone.
    if (!previousRoot_.empty()) setAssetRoot(previousRoot_);
  }

  TextureCache cache_;
  std::vector<std::string> errors_;
  std::string previousRoot_;
};

TEST_F(TextureCacheTest, LoadsAPngByResourceNameOnce) {
  const Texture& texture = cache_.get("four_colours");
  EXPECT_FALSE(cache_.isFallback(texture));
  EXPECT_EQ(texture.width(), 2);
  EXPECT_EQ(texture.height(), 2);
  // Equal addresses mean the second call handed back the same Texture object and not an equal
  // copy.
  EXPECT_EQ(&cache_.get("four_colours"), &texture);
  EXPECT_TRUE(errors_.empty());
}

struct BadTexture {
  const char* name;
  const char* resource;
  const char* problem;
};

// googletest finds this by overload lookup and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const BadTexture& c, std::ostream* os) {
  *os << c.name;
}

class TextureFallbacks : public TextureCacheTest,
                         public ::testing::WithParamInterface<BadTexture> {};

TEST_P(TextureFallbacks, LogOnceNamingTheFileAndShowMagenta) {
  const Texture& texture = cache_.get(GetParam().resource);
  // The second get() comes before the errors are counted: exactly one message then shows that a
  // failed load is remembered too, not tried and reported again.
  const Texture& again = cache_.get(GetParam().resource);
  EXPECT_TRUE(cache_.isFallback(texture));
  EXPECT_EQ(&again, &texture);
  EXPECT_EQ(texture.width(), 1);
  ASSERT_EQ(errors_.size(), 1u);
  const std::string file = assetPath(std::string(GetParam().resource) + ".png");
  EXPECT_NE(errors_[0].find(file), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find(GetParam().problem), std::string::npos) << errors_[0];

  // What the player sees: magenta where the image should be.
  Renderer renderer;
  ASSERT_TRUE(renderer.init());
  RenderFrame frame;
  // The rectangle 0, 0, 1, 1 covers the whole screen and the white tint leaves the texture's
  // colour as it is, so the middle pixel is the fallback's own magenta.
  frame.screenImages.push_back({&texture, {0, 0, 1, 1}, glm::vec4(1), 0});
  const Image image = renderer.capture(frame, 32, 32);
  const glm::vec3 c = testing::colorAt(image, 16, 16);
  EXPECT_GT(c.r, 250.0f);
  EXPECT_LT(c.g, 5.0f);
  EXPECT_GT(c.b, 250.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextureFallbacks,
    ::testing::Values(BadTexture{"Missing", "sprites/no_such_sprite", "cannot open"},
                      BadTexture{"NotAnImage", "broken", "not a readable image"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, TexturesFromMemoryKeepTheirSize) {
  // 3 x 5 pixels of 4 bytes each, 60 bytes. Width and height differ so that swapping them would
  // fail the test.
  const std::vector<std::uint8_t> pixels(3 * 5 * 4, 200);
  const Texture texture = Texture::fromRgba(pixels.data(), 3, 5);
  EXPECT_TRUE(texture.valid());
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 5);
  EXPECT_FALSE(Texture::fromRgba(nullptr, 3, 5).valid());
}

// A 2x2 picture of four colours drawn over the whole screen through a window of one texel: the
// screen shows that texel's colour, the top row of the picture at the top.
struct Window {
  const char* name;
  // Left, top, width and height as fractions of the texture: 0.5, 0, 0.5, 0.5 is the right half of
  // the top half, the green texel.
  glm::vec4 uv;
  glm::vec3 expected;
};

class ScreenImageWindow : public TextureCacheTest, public ::testing::WithParamInterface<Window> {};

TEST_P(ScreenImageWindow, ShowsOnlyThatPartOfTheTexture) {
  // Top row red, green; bottom row blue, white.
  const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
  const Texture texture = Texture::fromRgba(pixels.data(), 2, 2);
  Renderer renderer;
  ASSERT_TRUE(renderer.init());
  RenderFrame frame;
  ScreenImageItem image{&texture, {0, 0, 1, 1}, glm::vec4(1), 0};
  image.uv = GetParam().uv;
  frame.screenImages.push_back(image);
  const Image shot = renderer.capture(frame, 32, 32);
  // The middle of the screen is the middle of the window's texel, whatever the filtering.
  const glm::vec3 c = testing::colorAt(shot, 16, 16);
  // The wide tolerance of 40 allows for small colour shifts on the way to the screen, while the
  // expected channels are 0 or 255 and cannot be confused.
  EXPECT_NEAR(c.r, GetParam().expected.r, 40.0f);
  EXPECT_NEAR(c.g, GetParam().expected.g, 40.0f);
  EXPECT_NEAR(c.b, GetParam().expected.b, 40.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Texels, ScreenImageWindow,
    ::testing::Values(Window{"TopLeft", {0.0f, 0.0f, 0.5f, 0.5f}, {255, 0, 0}},
                      Window{"TopRight", {0.5f, 0.0f, 0.5f, 0.5f}, {0, 255, 0}},
                      Window{"BottomLeft", {0.0f, 0.5f, 0.5f, 0.5f}, {0, 0, 255}},
                      Window{"BottomRight", {0.5f, 0.5f, 0.5f, 0.5f}, {255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
