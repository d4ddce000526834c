/*
 * Lays out UTF-8 text as one textured quad per visible glyph. layoutText places the block
 * vertically from its line count, then handles each line twice: once to measure its width for
 * alignment, once to emit quads along a moving pen. Both passes decode through nextCodePoint, so
 * they agree on malformed text.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Reads one UTF-8 code point and advances `i`; malformed bytes read as '?'.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  // Plain char may be signed, in which case bytes from 0x80 up would be negative and pass the
  // ASCII test below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t code = 0;
  // The lead byte's high bits give the number of continuation bytes, each adding six bits: 0xC3
  // 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return U'?';
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call reads it as the start of a character.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return U'?';
    code = (code << 6) | (byte(i++) & 0x3F);
  }
  return code;
}

// The result is in atlas units; the caller applies the scale.
float lineWidth(const FontAtlas& atlas, std::string_view line) {
  float width = 0.0f;
  for (std::size_t i = 0; i < line.size();) width += atlas.glyph(nextCodePoint(line, i)).advance;
  return width;
}

// Both helpers depend on TextAnchor listing three anchors per row: MiddleRight is 5, so column 2
// and row 1.
int column(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;
}  // 0 left .. 2 right
int row(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
}  // 0 upper .. 2 lower

}  // namespace

TextBounds layoutText(const FontAtlas& atlas, std::string_view text, const TextStyle& style,
                      std::vector<GlyphQuad>& quads) {
  quads.clear();
  // An atlas without a height gives scale 0 instead of a division by zero.
  const float scale = atlas.pixelHeight() > 0.0f ? style.characterSize / atlas.pixelHeight() : 0.0f;
  const float advance =
      (atlas.ascent() - atlas.descent() + atlas.lineGap()) * style.lineSpacing * scale;
  const float lineHeight = (atlas.ascent() - atlas.descent()) * scale;

  const auto lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const float blockHeight = lineHeight + advance * static_cast<float>(lineCount - 1);
  // Top of the block relative to the origin.
  const float top = row(style.anchor) == 0   ? 0.0f
                    : row(style.anchor) == 1 ? blockHeight * 0.5f
                                             : blockHeight;

  TextBounds bounds{{0.0f, top - blockHeight}, {0.0f, top}};
  bool firstLine = true;
  float baseline = top - atlas.ascent() * scale;
  // Using <= gives a trailing newline its empty last line, matching lineCount.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);

    const float width = lineWidth(atlas, line) * scale;
    float pen = column(style.anchor) == 0   ? 0.0f
                : column(style.anchor) == 1 ? -width * 0.5f
                                            : -width;
    if (firstLine) {
      bounds.min.x = pen;
      bounds.max.x = pen + width;
      firstLine = false;
    } else {
      bounds.min.x = std::min(bounds.min.x, pen);
      bounds.max.x = std::max(bounds.max.x, pen + width);
    }
    for (std::size_t i = 0; i < line.size();) {
      const GlyphInfo& g = atlas.glyph(nextCodePoint(line, i));
      // Glyphs with an empty box, such as a space, add no quad but still move the pen.
      if (g.boxMax.x > g.boxMin.x && g.boxMax.y > g.boxMin.y) {
        const glm::vec2 origin(pen, baseline);
        quads.push_back({origin + g.boxMin * scale, origin + g.boxMax * scale, g.uvMin, g.uvMax});
      }
      pen += g.advance * scale;
    }
    baseline -= advance;
    start = end + 1;
  }
  return bounds;
}

}  // namespace engine
