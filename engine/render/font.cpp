#include "engine/render/font.h"

#include <stb_truetype.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/truetype_check.h"

namespace engine {

namespace {

// The blocks the atlas may bake: printable ASCII with Latin-1, Latin Extended-A and the basic
// Cyrillic block. Within them only the code points the font maps are baked, so a font cut to
// the characters a game uses keeps its atlas small.
struct CodeRange {
  char32_t first, last;
};
constexpr CodeRange kRanges[] = {{0x20, 0xFF}, {0x100, 0x17F}, {0x400, 0x4FF}};
constexpr char32_t kLastCodePoint = 0x4FF;

}  // namespace

Expected<FontAtlas> FontAtlas::bake(std::span<const std::uint8_t> ttf, const std::string& name,
                                    float pixelHeight) {
  // The glyph reader trusts every offset in the file, so nothing unchecked reaches it. The
  // first block must be sound; a character beyond it that fails the check is left out.
  if (const std::string problem = trueTypeProblem(ttf, kRanges[0].first, kRanges[0].last);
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

  // Printable ASCII is always baked (as empty boxes where the font has nothing), so '?' and
  // the space exist whatever the font; beyond it only what the font maps.
  std::vector<int> codes;
  int leftOut = 0;
  for (const CodeRange& range : kRanges) {
    for (char32_t c = range.first; c <= range.last; ++c) {
      if (c < 0x7F) {
        codes.push_back(static_cast<int>(c));
      } else if (range.first != kRanges[0].first && !trueTypeProblem(ttf, c, c).empty()) {
        ++leftOut;  // checked before the reader looks the character up
      } else if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) {
        codes.push_back(static_cast<int>(c));
      }
    }
  }
  if (leftOut > 0) {
    logWarning("font: " + name + ": " + std::to_string(leftOut) +
               " characters beyond Latin-1 cannot be read and show as '?'");
  }
  std::vector<stbtt_packedchar> packed(codes.size());
  stbtt_pack_range range{};
  range.font_size = pixelHeight;
  range.array_of_unicode_codepoints = codes.data();
  range.num_chars = static_cast<int>(codes.size());
  range.chardata_for_range = packed.data();
  // Grow the atlas until every glyph fits; 64-pixel Latin-1 needs 1024 x 1024.
  for (int size = 512; size <= 4096; size *= 2) {
    atlas.coverage_.assign(static_cast<std::size_t>(size) * size, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, atlas.coverage_.data(), size, size, 0, 2, nullptr)) break;
    const int ok = stbtt_PackFontRanges(&context, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&context);
    if (ok) {
      atlas.width_ = atlas.height_ = size;
      break;
    }
  }
  if (atlas.width_ == 0) return Error{name + ": glyphs do not fit a 4096 x 4096 atlas"};

  const float inverse = 1.0f / static_cast<float>(atlas.width_);
  atlas.slots_.assign(kLastCodePoint + 1, -1);
  atlas.glyphs_.resize(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    GlyphInfo& g = atlas.glyphs_[i];
    g.boxMin = {p.xoff, -p.yoff2};
    g.boxMax = {p.xoff2, -p.yoff};
    g.uvMin = glm::vec2(p.x0, p.y0) * inverse;
    g.uvMax = glm::vec2(p.x1, p.y1) * inverse;
    g.advance = p.xadvance;
    atlas.slots_[static_cast<std::size_t>(codes[i])] = static_cast<int>(i);
  }
  return atlas;
}

Expected<FontAtlas> FontAtlas::loadFile(const std::string& path, float pixelHeight) {
  auto bytes = readBinaryFile(path);
  if (!bytes) return Error{bytes.error()};
  return bake(*bytes, path, pixelHeight);
}

bool FontAtlas::has(char32_t codePoint) const {
  return codePoint < slots_.size() && slots_[codePoint] >= 0;
}

const GlyphInfo& FontAtlas::glyph(char32_t codePoint) const {
  if (!has(codePoint)) codePoint = U'?';
  return glyphs_[static_cast<std::size_t>(slots_[codePoint])];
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

// The upload reads the member, not the moved-from parameter, and so relies on atlas_ being
// declared before texture_.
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
    // A failed load is stored as null too, so the file is not read again, nor the error repeated,
    // until clear(). That call also destroys the fonts behind pointers handed out earlier.
    found = fonts_.emplace(path, std::move(font)).first;
  }
  return found->second.get();
}

const Font* FontCache::get(const std::string& name) {
  return getFile(assetPath("fonts/" + name + ".ttf"));
}

}  // namespace engine
