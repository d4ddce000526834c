// Fonts: TrueType files baked into a glyph atlas with stb_truetype, after truetype_check.h has
// checked every part of the file that the baking reads.
//
// FontAtlas is the CPU side (glyph boxes, metrics, coverage pixels) and needs no GPU, so text
// layout is testable anywhere. Font adds the atlas texture. FontCache::get("Game") loads
// assetPath("fonts/Game.ttf") once; a missing or broken file logs one error naming it and
// returns null, and the renderer skips text without a font.
// Baked: printable ASCII, and what the font maps of Latin-1, Latin Extended-A and basic
// Cyrillic (U+0400..U+04FF); other characters show as '?'.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/expected.h"
#include "engine/render/texture.h"

namespace engine {

struct GlyphInfo {
  glm::vec2 boxMin{0.0f}, boxMax{0.0f};  // pixels from the pen on the baseline, y up
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};    // atlas uvs, v down (uvMin is the top-left)
  float advance = 0.0f;                  // pixels
};

class FontAtlas {
 public:
  static constexpr float kDefaultPixelHeight = 64.0f;

  // `name` is used in error messages.
  static Expected<FontAtlas> bake(std::span<const std::uint8_t> ttf, const std::string& name,
                                  float pixelHeight = kDefaultPixelHeight);
  static Expected<FontAtlas> loadFile(const std::string& path,
                                      float pixelHeight = kDefaultPixelHeight);

  // The glyph of a code point, or of '?' when the font has none baked.
  const GlyphInfo& glyph(char32_t codePoint) const;
  // Whether the code point was baked from a glyph of the font (or is printable ASCII).
  bool has(char32_t codePoint) const;

  float pixelHeight() const { return pixelHeight_; }  // ascent to descent, pixels
  float ascent() const { return ascent_; }            // above the baseline, pixels
  float descent() const { return descent_; }          // below the baseline, negative
  float lineGap() const { return lineGap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // width * height coverage values, top row first.
  const std::vector<std::uint8_t>& coverage() const { return coverage_; }

 private:
  std::vector<GlyphInfo> glyphs_;  // in baking order
  std::vector<int> slots_;         // by code point: the index into glyphs_, or -1
  float pixelHeight_ = 0.0f, ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> coverage_;
};

class Font {
 public:
  // Uploads the atlas as a white texture whose alpha is the glyph coverage. Needs GL.
  explicit Font(FontAtlas atlas);

  const FontAtlas& atlas() const { return atlas_; }
  const Texture& texture() const { return texture_; }

 private:
  FontAtlas atlas_;
  Texture texture_;
};

class FontCache {
 public:
  // Null (after one logged error) when the font cannot be loaded.
  const Font* get(const std::string& name);
  // Loads a font from an explicit file path, cached under that path.
  const Font* getFile(const std::string& path);
  void clear() { fonts_.clear(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
