// A check of a TrueType file before stb_truetype reads it: that reader trusts every offset in
// the file, so a damaged font would be read out of bounds. Every table and structure it
// touches to bake code points first..last is checked here: the table directory, head, hhea,
// maxp, hmtx, loca, the cmap subtables it may pick and, for each of those code points, the
// glyph it maps to (composite glyphs followed to a bounded depth).
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Empty when the font is safe to hand to stb_truetype, else what is wrong.
std::string trueTypeProblem(std::span<const std::uint8_t> font, char32_t first, char32_t last);

}  // namespace engine
