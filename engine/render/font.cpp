#include "engine/render/font.h"

#include <stb_truetype.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/truetype_check.h"

namespace engine {

namespace {

constexpr char32_t kFirstCodePoint = 32;
constexpr char32_t kLastCodePoint = 255;
// Code points 127..159 are control characters; they are baked too (as empty boxes) so the
// glyph table stays a plain array.
constexpr int kGlyphCount = static_cast<int>(kLastCodePoint - kFirstCodePoint + 1);

}  // namespace

Expected<FontAtlas> FontAtlas::bake(std::span<const std::uint8_t> ttf, const std::string& name,
                                    float pixelHeight) {
  // The glyph reader trusts every offset in the file, so nothing unchecked reaches it.
  if (const std::string problem = trueTypeProblem(ttf, kFirstCodePoint, kLastCodePoint);
      !problem.empty()) {
    return Error{name + ": not a TrueType font we can read (" + problem + ")"};
  }
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    return Error{name + ": not a TrueType font"};
  }

  FontAtlas atlas;
  atlas.pixelHeight_ = pixelHeight;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas.ascent_ = static_cast<float>(ascent) * scale;
  atlas.descent_ = static_cast<float>(descent) * scale;
  atlas.lineGap_ = static_cast<float>(lineGap) * scale;

  std::vector<stbtt_packedchar> packed(kGlyphCount);
  // Grow the atlas until every glyph fits; 64-pixel Latin-1 needs 1024 x 1024.
  for (int size = 512; size <= 4096; size *= 2) {
    atlas.coverage_.assign(static_cast<std::size_t>(size) * size, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, atlas.coverage_.data(), size, size, 0, 2, nullptr)) break;
    const int ok =
        stbtt_PackFontRange(&context, ttf.data(), 0, pixelHeight, static_cast<int>(kFirstCodePoint),
                            kGlyphCount, packed.data());
    stbtt_PackEnd(&context);
    if (ok) {
      atlas.width_ = atlas.height_ = size;
      break;
    }
  }
  if (atlas.width_ == 0) return Error{name + ": glyphs do not fit a 4096 x 4096 atlas"};

  const float inverse = 1.0f / static_cast<float>(atlas.width_);
  atlas.glyphs_.resize(kGlyphCount);
  for (int i = 0; i < kGlyphCount; ++i) {
    const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
    GlyphInfo& g = atlas.glyphs_[static_cast<std::size_t>(i)];
    g.boxMin = {p.xoff, -p.yoff2};
    g.boxMax = {p.xoff2, -p.yoff};
    g.uvMin = glm::vec2(p.x0, p.y0) * inverse;
    g.uvMax = glm::vec2(p.x1, p.y1) * inverse;
    g.advance = p.xadvance;
  }
  return atlas;
}

Expected<FontAtlas> FontAtlas::loadFile(const std::string& path, float pixelHeight) {
  auto bytes = readBinaryFile(path);
  if (!bytes) return Error{bytes.error()};
  return bake(*bytes, path, pixelHeight);
}

const GlyphInfo& FontAtlas::glyph(char32_t codePoint) const {
  if (codePoint < kFirstCodePoint || codePoint > kLastCodePoint) codePoint = U'?';
  return glyphs_[codePoint - kFirstCodePoint];
}

namespace {

Texture uploadCoverage(const FontAtlas& atlas) {
  // White glyphs with coverage as alpha, so text shares the sprite shader and its tint.
  std::vector<std::uint8_t> rgba(atlas.coverage().size() * 4);
  for (std::size_t i = 0; i < atlas.coverage().size(); ++i) {
    rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = atlas.coverage()[i];
  }
  return Texture::fromRgba(rgba.data(), atlas.width(), atlas.height());
}

}  // namespace

Font::Font(FontAtlas atlas) : atlas_(std::move(atlas)), texture_(uploadCoverage(atlas_)) {}

const Font* FontCache::getFile(const std::string& path) {
  auto found = fonts_.find(path);
  if (found == fonts_.end()) {
    auto atlas = FontAtlas::loadFile(path);
    std::unique_ptr<Font> font;
    if (atlas) {
      font = std::make_unique<Font>(std::move(*atlas));
    } else {
      logError("font: " + atlas.error() + "; its text is not drawn");
    }
    found = fonts_.emplace(path, std::move(font)).first;
  }
  return found->second.get();
}

const Font* FontCache::get(const std::string& name) {
  return getFile(assetPath("fonts/" + name + ".ttf"));
}

}  // namespace engine
