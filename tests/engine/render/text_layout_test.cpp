/*
 * Lays out short strings with a real font and checks the resulting boxes and glyph quads, along
 * with the atlas they are drawn from. The atlas is loaded once per test suite and shared through a
 * static pointer, while the quads belong to the single test. Layout space has Y pointing up, so
 * later lines have smaller y values. Tests mostly compare edges and ratios instead of exact glyph
 * sizes, which keeps them independent of the font's outlines.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextLayoutTest : public ::testing::Test {
 protected:
  // TextAnchors inherits this, so GoogleTest runs the load and the matching teardown again for
  // that suite.
  static void SetUpTestSuite() {
    auto atlas = FontAtlas::loadFile(kFontPath);
    ASSERT_TRUE(atlas) << atlas.error();
    atlas_ = new FontAtlas(std::move(*atlas));
  }
  static void TearDownTestSuite() {
    delete atlas_;
    atlas_ = nullptr;
  }

  // Refills quads_ on each call, so anything needed from an earlier layout has to be read before
  // the next one.
  TextBounds layout(std::string_view text, TextStyle style) {
    return layoutText(*atlas_, text, style, quads_);
  }

  static FontAtlas* atlas_;
  std::vector<GlyphQuad> quads_;
};

FontAtlas* TextLayoutTest::atlas_ = nullptr;

TEST_F(TextLayoutTest, BakesPrintableGlyphsIntoTheAtlas) {
  EXPECT_GT(atlas_->ascent(), 0.0f);
  EXPECT_LT(atlas_->descent(), 0.0f);
  // The descent is negative, so subtracting it adds the depth below the baseline to the height
  // above it.
  EXPECT_NEAR(atlas_->ascent() - atlas_->descent(), atlas_->pixelHeight(), 0.5f);
  const GlyphInfo& a = atlas_->glyph(U'A');
  EXPECT_GT(a.advance, 0.0f);
  EXPECT_GT(a.uvMax.x, a.uvMin.x);
  EXPECT_GT(a.uvMax.y, a.uvMin.y);
  // Some coverage was drawn for the glyphs.
  std::size_t inked = 0;
  for (std::uint8_t c : atlas_->coverage()) inked += c > 128;
  EXPECT_GT(inked, 1000u);
  // A character outside the baked range falls back to '?'.
  EXPECT_EQ(&atlas_->glyph(U'\u4E2D'), &atlas_->glyph(U'?'));
}

TEST_F(TextLayoutTest, CharacterSizeIsTheLineHeightInLocalUnits) {
  const TextBounds one = layout("Hi", {1.0f, 1.0f, TextAnchor::UpperLeft});
  EXPECT_NEAR(one.max.y - one.min.y, 1.0f, 1e-4f);
  const TextBounds three = layout("Hi", {3.0f, 1.0f, TextAnchor::UpperLeft});
  EXPECT_NEAR(three.max.y - three.min.y, 3.0f, 1e-4f);
  EXPECT_NEAR(three.max.x - three.min.x, (one.max.x - one.min.x) * 3.0f, 1e-3f);
  // Two layouts of two glyphs still leave two quads: the output is replaced, not appended to.
  EXPECT_EQ(quads_.size(), 2u);
}

struct AnchorCase {
  TextAnchor anchor;
  float x;  // where the origin sits across the box: 0 left, 0.5 centre, 1 right
  float y;  // and down it: 0 top, 0.5 middle, 1 bottom
};
void PrintTo(const AnchorCase& c, std::ostream* os) {
  *os << "anchor " << static_cast<int>(c.anchor);
}

class TextAnchors : public TextLayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, PutTheOriginAtTheAnchoredEdge) {
  const TextBounds box = layout("Carrots\n12", {2.0f, 1.0f, GetParam().anchor});
  const glm::vec2 size = box.max - box.min;
  // The origin is at 0, so the distance to the left edge is -min.x and the distance to the top is
  // max.y. For LowerRight the box spans -w to 0 across and 0 to h up, giving w / w = 1 and h / h =
  // 1.
  EXPECT_NEAR(-box.min.x / size.x, GetParam().x, 1e-4f);
  EXPECT_NEAR(box.max.y / size.y, GetParam().y, 1e-4f);
  // Every glyph lies within the box across; ink may pass the ascent line only slightly.
  for (const GlyphQuad& q : quads_) {
    EXPECT_GE(q.min.x, box.min.x - 0.2f);
    EXPECT_LE(q.max.x, box.max.x + 0.2f);
    EXPECT_GE(q.min.y, box.min.y - 0.2f);
    EXPECT_LE(q.max.y, box.max.y + 0.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllNine, TextAnchors,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0},
                                           AnchorCase{TextAnchor::UpperCenter, 0.5f, 0},
                                           AnchorCase{TextAnchor::UpperRight, 1, 0},
                                           AnchorCase{TextAnchor::MiddleLeft, 0, 0.5f},
                                           AnchorCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AnchorCase{TextAnchor::MiddleRight, 1, 0.5f},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 1},
                                           AnchorCase{TextAnchor::LowerCenter, 0.5f, 1},
                                           AnchorCase{TextAnchor::LowerRight, 1, 1}));

TEST_F(TextLayoutTest, LinesStackDownwardsAndAlignToTheAnchorSide) {
  const TextStyle right{1.0f, 1.0f, TextAnchor::UpperRight};
  layout("W\nWWW", right);
  // Quad 0 is the first line and quads 1 to 3 the second, as the newline makes no quad. The assert
  // also protects the indexing below.
  ASSERT_EQ(quads_.size(), 4u);
  // The short first line is above the long second one and both end at the right edge.
  EXPECT_GT(quads_[0].min.y, quads_[1].max.y - 0.01f);
  EXPECT_NEAR(quads_[0].max.x, quads_[3].max.x, 0.05f);
  EXPECT_LT(quads_[1].min.x, quads_[0].min.x);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheGapBetweenLines) {
  const float single = layout("a\nb", {1.0f, 1.0f, TextAnchor::UpperLeft}).min.y;
  // Comparing the bottoms of the two quads gives the line gap only because a and b reach equally
  // far down. A letter with a descender would add an offset that does not double with the spacing.
  const float firstBaselineSingle = quads_[0].min.y - quads_[1].min.y;
  const float doubled = layout("a\nb", {1.0f, 2.0f, TextAnchor::UpperLeft}).min.y;
  const float firstBaselineDoubled = quads_[0].min.y - quads_[1].min.y;
  EXPECT_NEAR(firstBaselineDoubled, firstBaselineSingle * 2.0f, 1e-3f);
  EXPECT_LT(doubled, single);
}

TEST_F(TextLayoutTest, SpacesAdvanceWithoutQuadsAndUtf8IsDecoded) {
  layout("a b", {});
  EXPECT_EQ(quads_.size(), 2u);
  // The t ends the hex escape before it; a letter from a to f there would be read as part of the
  // escape.
  const TextBounds accented = layout("\xC3\xA9t\xC3\xA9", {});  // "été"
  EXPECT_EQ(quads_.size(), 3u);
  // Advances are in atlas pixels, so dividing by the pixel height gives the width at character
  // size 1, which the default style must therefore use.
  EXPECT_NEAR(
      accented.max.x - accented.min.x,
      (atlas_->glyph(U'\u00E9').advance * 2 + atlas_->glyph(U't').advance) / atlas_->pixelHeight(),
      1e-4f);
  layout("\xFF", {});  // not UTF-8: one '?'
  EXPECT_EQ(quads_.size(), 1u);
}

TEST(FontAtlas, BadFilesGiveAnErrorNamingThem) {
  auto missing = FontAtlas::loadFile("/nonexistent/Nope.ttf");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/Nope.ttf"), std::string::npos);

  const std::vector<std::uint8_t> junk(200, 0x5A);
  // The second argument only has to label the error, since the bytes are passed in directly.
  auto broken = FontAtlas::bake(junk, "fonts/Junk.ttf");
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().find("fonts/Junk.ttf: not a TrueType font"), std::string::npos);
}

}  // namespace
}  // namespace engine
