/*
 * Follows a TrueType font's bytes the way the font reader would for a range of characters, and
 * returns an empty string or a phrase for the first problem met. The check starts with the table
 * directory and headers, keeps the table ranges and glyph count in the Font, then goes through
 * each usable cmap subtable from code points to glyph outlines and the parts of composites. The
 * order matters: the functions that read numbers test no bounds, so every stage relies on sizes
 * that an earlier one has established. Glyphs that the range does not reach are not examined.
 */
#include "engine/render/truetype_check.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The reader keeps points in 16 bits, composite transforms included: points and offsets within
// this bound, scales of at most 1 and two levels of composites keep every sum inside them.
constexpr int kMaxCompositeDepth = 2;
// In font units, either way from 0. It limits each point of a simple glyph and each offset of a
// composite's part, not the composed result.
constexpr std::int32_t kLargestCoordinate = 4096;

// Offsets count from the start of the font. They are 64 bits wide so that sums of 32-bit fields
// from the font can't wrap round.
struct Range {
  std::uint64_t offset = 0, length = 0;
};

class Font {
 public:
  explicit Font(std::span<const std::uint8_t> bytes) : b_(bytes) {}

  // Subtracts instead of adding, so a huge n can't overflow. Of 100 bytes, 10 at offset 90 fit and
  // 11 do not.
  bool has(std::uint64_t at, std::uint64_t n) const {
    return at <= b_.size() && n <= b_.size() - at;
  }
  std::uint32_t u8(std::uint64_t at) const { return b_[at]; }
  // Font numbers are big-endian: the bytes 1 and 2 make 258.
  std::uint32_t u16(std::uint64_t at) const { return (u8(at) << 8) | u8(at + 1); }
  std::int32_t s16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::uint64_t at) const { return (u16(at) << 16) | u16(at + 2); }

  std::string check(char32_t first, char32_t last) {
    if (!has(0, 12)) return "too short for a font";
    const std::uint32_t version = u32(0);
    if (version != 0x00010000 && version != 0x74727565) {
      return "not a TrueType font with glyph outlines";
    }
    const std::uint32_t tables = u16(4);
    // Must come before the first find(), which reads the 16-byte entries without testing bounds.
    if (!has(12, 16ull * tables)) return "its table directory runs past the end";
    // Once every table is known to exist and to lie inside the font, the lookups below can be
    // dereferenced, and later checks need only compare with a table's own length.
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
      const auto range = find(tables, tag);
      if (!range) return std::string("no ") + tag + " table";
      if (!has(range->offset, range->length))
        return std::string("its ") + tag + " table runs past the end";
    }
    cmap_ = *find(tables, "cmap");
    const Range head = *find(tables, "head"), hhea = *find(tables, "hhea"),
                hmtx = *find(tables, "hmtx"), maxp = *find(tables, "maxp");
    loca_ = *find(tables, "loca");
    glyf_ = *find(tables, "glyf");
    // Long enough for the furthest field read from each: offset 50 in head, 34 in hhea and 4 in
    // maxp.
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6)
      return "a header table is too short";
    numGlyphs_ = u16(maxp.offset + 4);
    const std::uint32_t longMetrics = u16(hhea.offset + 34);
    if (numGlyphs_ == 0 || longMetrics == 0 || longMetrics > numGlyphs_) return "bad glyph counts";
    // Four bytes for each long metric and two for each remaining glyph: 100 glyphs with 40 long
    // ones need 160 + 120 = 280. The test above keeps the subtraction from wrapping.
    if (hmtx.length < 4ull * longMetrics + 2ull * (numGlyphs_ - longMetrics)) {
      return "its hmtx table is too short";
    }
    // Both are signed and the descent is usually negative: 800 and -200 make a height of 1000.
    if (s16(hhea.offset + 4) - s16(hhea.offset + 6) <= 0)
      return "its ascent is not above its descent";
    longLoca_ = u16(head.offset + 50) == 1;
    if (u16(head.offset + 50) > 1) return "unknown loca format";
    // One entry more than there are glyphs, because a glyph ends where the next entry starts.
    // checkGlyph relies on this when it reads entry glyph + 1.
    if (loca_.length < (numGlyphs_ + 1ull) * (longLoca_ ? 4 : 2))
      return "its loca table is too short";
    // Comes last because following a code point to its outline uses the glyph count, the loca
    // format and the table ranges set above.
    if (auto problem = checkCmap(first, last); !problem.empty()) return problem;
    return {};
  }

 private:
  std::optional<Range> find(std::uint32_t tables, const char* tag) const {
    for (std::uint32_t i = 0; i < tables; ++i) {
      const std::uint64_t entry = 12 + 16ull * i;
      // If a tag occurs twice the first entry wins, so repeated lookups agree.
      if (std::memcmp(b_.data() + entry, tag, 4) == 0)
        return Range{u32(entry + 8), u32(entry + 12)};
    }
    return std::nullopt;
  }

  // Every subtable the reader may pick, and every code point looked up through it.
  std::string checkCmap(char32_t first, char32_t last) {
    if (cmap_.length < 4) return "its cmap table is too short";
    const std::uint32_t count = u16(cmap_.offset + 2);
    if (4ull + 8ull * count > cmap_.length) return "its cmap table is too short";
    bool any = false;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint64_t record = cmap_.offset + 4 + 8ull * i;
      const std::uint32_t platform = u16(record), encoding = u16(record + 2);
      // Subtables for other platforms or encodings are skipped whole, so damage in them does not
      // reject the font.
      if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
      any = true;
      const std::uint64_t at = u32(record + 4);
      if (at >= cmap_.length) return "a cmap subtable starts past its table";
      if (auto problem = checkSubtable(cmap_.offset + at, cmap_.length - at, first, last);
          !problem.empty()) {
        return problem;
      }
    }
    return any ? "" : "no Unicode cmap subtable";
  }

  // `at` is the subtable's place in the font and `room` the bytes from there to the end of cmap.
  // The size implied by the format's own counts must fit in `room` before any code point is looked
  // up.
  std::string checkSubtable(std::uint64_t at, std::uint64_t room, char32_t first, char32_t last) {
    if (room < 14) return "a cmap subtable is too short";
    const std::uint32_t format = u16(at);
    std::uint64_t need = 0;
    if (format == 0) {
      need = 6 + 256;
    } else if (format == 6) {
      need = 10 + 2ull * u16(at + 8);
    } else if (format == 4) {
      const std::uint32_t segments = u16(at + 6) / 2;
      if (segments == 0) return "a cmap subtable has no segments";
      // The reader's binary search trusts these three; they must be the ones the count implies.
      std::uint32_t range = 1, selector = 0;
      while (range * 2 <= segments) {
        range *= 2;
        ++selector;
      }
      // With 5 segments the loop ends at range 4 and selector 2, so the fields must hold 8, 2 and
      // 2; the first and last are stored doubled.
      if (u16(at + 8) / 2 != range || u16(at + 10) != selector ||
          u16(at + 12) / 2 != segments - range) {
        return "a cmap subtable's search fields do not match its segments";
      }
      need = 16 + 8ull * segments;
      if (need > room) return "a cmap subtable runs past its table";
      // Has to finish before checkGlyphsOf, which follows the same range offsets without testing
      // them.
      for (char32_t c = first; c <= last; ++c) {
        if (auto problem = checkFormat4(at, room, segments, c); !problem.empty()) return problem;
      }
      return checkGlyphsOf(at, first, last);
    } else if (format == 12 || format == 13) {
      if (room < 16) return "a cmap subtable is too short";
      need = 16 + 12ull * u32(at + 12);
    } else {
      return "a cmap subtable of format " + std::to_string(format) + " is not supported";
    }
    if (need > room) return "a cmap subtable runs past its table";
    return checkGlyphsOf(at, first, last);
  }

  std::string checkFormat4(std::uint64_t at, std::uint64_t room, std::uint32_t segments,
                           char32_t c) {
    for (std::uint32_t i = 0; i < segments; ++i) {
      const std::uint32_t end = u16(at + 14 + 2ull * i);
      const std::uint32_t start = u16(at + 16 + 2ull * segments + 2ull * i);
      const std::uint64_t rangeAt = at + 16 + 6ull * segments + 2ull * i;
      const std::uint32_t rangeOffset = u16(rangeAt);
      if (c < start || c > end || rangeOffset == 0) continue;
      // The offset counts from its own field: at position 100, an offset of 20 and a character 3
      // past the segment's start lead to 126.
      const std::uint64_t glyphAt = rangeAt + rangeOffset + 2ull * (c - start);
      if (glyphAt + 2 > at + room) return "a cmap subtable points past its table";
    }
    return {};
  }

  // The glyph of each code point, as the reader finds it: where several segments or groups
  // hold a code point, its search may land on any of them, so each is checked.
  std::string checkGlyphsOf(std::uint64_t at, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) {
      std::string problem;
      forEachCandidate(at, c, [&](std::uint64_t glyph) {
        // The visitor can't stop the walk, so later candidates are ignored to keep the first
        // problem.
        if (!problem.empty()) return;
        if (glyph >= numGlyphs_) {
          problem = "a code point maps to a glyph the font does not have";
        } else {
          problem = checkGlyph(static_cast<std::uint32_t>(glyph), 0);
        }
      });
      if (!problem.empty()) return problem;
    }
    return {};
  }

  // The reader's lookup, on bounds already checked; a code point found nowhere is glyph 0.
  template <class Visit>
  void forEachCandidate(std::uint64_t at, char32_t c, Visit visit) const {
    // Visited for every code point, found or not, so glyph 0 itself must pass.
    visit(0);
    const std::uint32_t format = u16(at);
    if (format == 0) {
      if (c < 256 && c + 6 < u16(at + 2)) visit(u8(at + 6 + c));
    } else if (format == 6) {
      const std::uint32_t firstCode = u16(at + 6), count = u16(at + 8);
      if (c >= firstCode && c < firstCode + count) visit(u16(at + 10 + 2ull * (c - firstCode)));
    } else if (format == 4) {
      const std::uint32_t segments = u16(at + 6) / 2;
      for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t end = u16(at + 14 + 2ull * i);
        const std::uint32_t start = u16(at + 16 + 2ull * segments + 2ull * i);
        if (c < start || c > end) continue;
        const std::uint64_t rangeAt = at + 16 + 6ull * segments + 2ull * i;
        // The delta is added modulo 65536, which lets it act as a negative number: 65 + 65507
        // wraps to glyph 36.
        visit(u16(rangeAt) == 0 ? (c + u16(at + 16 + 4ull * segments + 2ull * i)) & 0xFFFF
                                : u16(rangeAt + u16(rangeAt) + 2ull * (c - start)));
      }
    } else {
      const std::uint32_t groups = u32(at + 12);
      for (std::uint32_t i = 0; i < groups; ++i) {
        const std::uint64_t g = at + 16 + 12ull * i;
        if (c < u32(g) || c > u32(g + 4)) continue;
        // Format 12 counts up through a group, so one starting at code 100 with glyph 7 gives 9
        // for code 102; format 13 gives the whole group one glyph. The 64-bit sum can't wrap back
        // to a valid number.
        visit(format == 12 ? std::uint64_t(u32(g + 8)) + (c - u32(g)) : u32(g + 8));
      }
    }
  }

  std::string checkGlyph(std::uint32_t glyph, int depth) {
    // Glyphs from the cmap have depth 0. The limit also ends the recursion when a composite
    // contains itself.
    if (depth > kMaxCompositeDepth) return "its composite glyphs nest too deep";
    if (glyph >= numGlyphs_) return "a composite glyph names a glyph the font does not have";
    const std::uint64_t from = locaEntry(glyph), to = locaEntry(glyph + 1);
    if (from > to || to > glyf_.length) return "its loca table points past its glyf table";
    // Equal offsets mean a glyph without an outline, such as a space.
    if (from == to) return {};
    const std::uint64_t at = glyf_.offset + from, end = glyf_.offset + to;
    if (to - from < 10) return "a glyph is shorter than its header";
    // The rasterizer sizes its bitmap from this box; an inverted one gives a negative size.
    if (s16(at + 2) > s16(at + 6) || s16(at + 4) > s16(at + 8)) return "a glyph's box is inverted";
    const std::int32_t contours = s16(at);
    if (contours > 0) return checkSimple(at, end, static_cast<std::uint32_t>(contours));
    if (contours < 0) return checkComposite(at + 10, end, depth);  // as the reader takes it
    return {};
  }

  std::uint64_t locaEntry(std::uint32_t i) const {
    // The short format stores half the offset: 150 stands for byte 300.
    return longLoca_ ? u32(loca_.offset + 4ull * i) : 2ull * u16(loca_.offset + 2ull * i);
  }

  std::string checkSimple(std::uint64_t at, std::uint64_t end, std::uint32_t contours) {
    std::uint64_t p = at + 10;
    if (p + 2ull * contours + 2 > end) return "a glyph's contours run past its end";
    // Contours rising by two points or more: the reader looks one point past the start of
    // each contour and walks the ends in order.
    std::int64_t previousEnd = -1;
    for (std::uint32_t i = 0; i < contours; ++i) {
      const std::int64_t contourEnd = u16(p + 2ull * i);
      // Starting from -1, the first end must be at least 1; after an end of 3, 5 is accepted and 4
      // is not.
      if (contourEnd < previousEnd + 2) return "a glyph's contours are out of order or too short";
      previousEnd = contourEnd;
    }
    const std::uint32_t points = u16(p + 2ull * (contours - 1)) + 1;
    p += 2ull * contours;
    p += 2 + u16(p);  // instructions
    if (p > end) return "a glyph's instructions run past its end";
    std::uint64_t xBytes = 0, yBytes = 0;
    std::vector<std::uint8_t> flagOf;
    flagOf.reserve(points);
    for (std::uint32_t i = 0; i < points;) {
      if (p >= end) return "a glyph's flags run past its end";
      const std::uint32_t flags = u8(p++);
      std::uint32_t repeat = 1;
      if (flags & 8) {
        if (p >= end) return "a glyph's flags run past its end";
        repeat += u8(p++);
      }
      // A repeat count that overshoots is cut to the points still missing: with 2 left, a run of 5
      // adds 2.
      const std::uint32_t n = repeat < points - i ? repeat : points - i;
      flagOf.insert(flagOf.end(), n, static_cast<std::uint8_t>(flags));
      xBytes += n * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
      yBytes += n * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
      i += n;
    }
    // All x bytes come before all y bytes. Testing their total here lets the loop below read
    // without further checks.
    if (p + xBytes + yBytes > end) return "a glyph's points run past its end";
    // Each axis: a byte with its sign in the flags (short bit, same bit), else a word or
    // nothing; points add up from 0.
    for (const auto& [shortBit, sameBit] : {std::pair{2u, 16u}, std::pair{4u, 32u}}) {
      // A running coordinate, separate from the parameter of that name. p is not reset between the
      // axes, so y starts where x ended.
      std::int32_t at = 0;
      for (const std::uint8_t flags : flagOf) {
        if (flags & shortBit) {
          at += (flags & sameBit) ? static_cast<std::int32_t>(u8(p))
                                  : -static_cast<std::int32_t>(u8(p));
          p += 1;
        } else if (!(flags & sameBit)) {
          at += s16(p);
          p += 2;
        }
        if (at < -kLargestCoordinate || at > kLargestCoordinate)
          return "a glyph's points lie too far out";
      }
    }
    return {};
  }

  std::string checkComposite(std::uint64_t p, std::uint64_t end, int depth) {
    for (;;) {
      if (p + 4 > end) return "a composite glyph runs past its end";
      const std::uint32_t flags = u16(p), glyph = u16(p + 2);
      if (p + ((flags & 1) ? 8 : 6) > end) return "a composite glyph runs past its end";
      // The reader reads no offsets without this bit, and then loses its place.
      if (!(flags & 2)) return "a composite glyph places a part by matching points";
      const std::int32_t dx = (flags & 1) ? s16(p + 4) : static_cast<std::int8_t>(u8(p + 4));
      const std::int32_t dy = (flags & 1) ? s16(p + 6) : static_cast<std::int8_t>(u8(p + 5));
      if (std::abs(dx) > kLargestCoordinate || std::abs(dy) > kLargestCoordinate) {
        return "a composite glyph moves a part too far out";
      }
      p += 4 + ((flags & 1) ? 4 : 2);
      // The number of 16-bit factors that follow: one for both axes, one for each, or a 2x2
      // matrix. 0x4000 below is 1.0 in this 2.14 fixed-point form.
      const std::uint64_t scales = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
      if (p + 2 * scales > end) return "a composite glyph runs past its end";
      for (std::uint64_t i = 0; i < scales; ++i) {
        if (std::abs(s16(p + 2 * i)) > 0x4000) return "a composite glyph scales a part up";
      }
      if (flags & 8)
        p += 2;
      else if (flags & 64)
        p += 4;
      else if (flags & 128)
        p += 8;
      if (p > end) return "a composite glyph runs past its end";
      if (auto problem = checkGlyph(glyph, depth + 1); !problem.empty()) return problem;
      // This bit announces another part. Without it the list ends, and bytes left after it are not
      // read.
      if (!(flags & 32)) return {};
    }
  }

  // A view, not a copy: the caller's bytes must outlive the Font.
  std::span<const std::uint8_t> b_;
  Range cmap_, loca_, glyf_;
  std::uint32_t numGlyphs_ = 0;
  bool longLoca_ = false;
};

}  // namespace

std::string trueTypeProblem(std::span<const std::uint8_t> font, char32_t first, char32_t last) {
  return Font(font).check(first, last);
}

}  // namespace engine
