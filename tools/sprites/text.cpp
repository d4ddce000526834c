/*
 * Turns a line of text into a shape: a function giving the signed distance, in pixels, from a
 * point to the letters' edge, negative inside. Loading keeps the font file in memory, and text is
 * decoded to code points and laid out by advance and kerning. Each glyph is rasterised larger than
 * needed, converted to distances and merged into one grid by taking the minimum, and the shape
 * interpolates in that grid. Measuring and drawing repeat the same pen steps, so a change to one
 * must be made in the other or text will no longer be centred.
 */
#include "tools/sprites/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <stb_truetype.h>

#include "engine/core/files.h"

namespace sprites {

// `info` keeps a pointer into `bytes`, so the bytes must be in place before the font is
// initialised and must not change or be freed while it is in use.
struct Font::Data {
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
};

namespace {

// Decodes UTF-8; malformed bytes become '?', so a typo shows instead of vanishing.
std::vector<int> codepoints(std::string_view text) {
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // A byte that can't start a character, or a sequence cut off by the end of the text, costs one
    // '?' and one byte; decoding then tries again at the next byte.
    if (len == 0 || i + static_cast<std::size_t>(len) > text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. The bytes C3
    // A9 give 3, then 3 * 64 + 41 = 233, which is é.
    int cp = len == 1 ? c : c & (0x3f >> (len - 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Distances in target pixels on a regular grid, `step` pixels apart. It needs at least two samples
// each way, because reading blends neighbouring samples.
struct DistanceGrid {
  Vec2 origin;  // target pixel position of the grid's first sample's top-left corner
  float step = 1;
  int width = 0, height = 0;
  float far = 0;
  std::vector<float> values;

  float sample(Vec2 p) const {
    // Samples sit in the middle of their cells, hence the half: with origin 0 and step 0.5, the
    // point 0.25 falls exactly on sample 0.
    const Vec2 g = (p - origin) / step - Vec2(0.5f);
    const Vec2 size(static_cast<float>(width - 1), static_cast<float>(height - 1));
    if (g.x < 0 || g.y < 0 || g.x > size.x || g.y > size.y) {
      // Outside the grid, the distance back to its edge is added to `far`, so values keep growing
      // and distant points never count as inside.
      const Vec2 clamped = glm::clamp(g, Vec2(0.0f), size);
      return far + glm::length(g - clamped) * step;
    }
    // Stopping at the second-last sample keeps x0 + 1 valid; on the far edge the fraction simply
    // becomes 1.
    const int x0 = std::min(static_cast<int>(g.x), width - 2);
    const int y0 = std::min(static_cast<int>(g.y), height - 2);
    const float fx = g.x - static_cast<float>(x0), fy = g.y - static_cast<float>(y0);
    auto at = [&](int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
  }
};

// Squared distances along one line (Felzenszwalb and Huttenlocher's lower envelope of
// parabolas): f holds 0 at feature samples and a large value elsewhere.
void distanceTransform1d(std::vector<float>& f, int n, std::vector<float>& d, std::vector<int>& v,
                         std::vector<float>& z) {
  // `k` is the last parabola on the envelope, `v` holds the position of each and `z` the borders
  // between them, so `z` needs n + 1 entries. The result is written back to `f`, while `d` is
  // scratch space.
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s = 0;
    while (true) {
      const int p = v[k];
      // This is where the parabolas at p and q cross. With f = 0 at both 0 and 4 it is 16 / 8 = 2,
      // halfway. If the crossing is at or before the start of the last parabola's range, that
      // parabola is hidden and is dropped.
      s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
          static_cast<float>(2 * q - 2 * p);
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) {
      v[0] = q;
      z[0] = -std::numeric_limits<float>::infinity();
      z[1] = std::numeric_limits<float>::infinity();
      k = 0;
      continue;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  // The borders are in rising order, so `k` only moves forward and the whole pass takes linear
  // time.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
  for (int q = 0; q < n; ++q) f[q] = d[q];
}

// Squared Euclidean distance from every sample to the nearest sample where `feature` holds.
std::vector<float> squaredDistances(const std::vector<bool>& feature, int w, int h) {
  // Larger than any squared distance in the grid, yet finite: with infinities, the crossing
  // formula would subtract infinity from infinity.
  const float far = static_cast<float>(w * w + h * h);
  std::vector<float> grid(feature.size());
  for (std::size_t i = 0; i < feature.size(); ++i) grid[i] = feature[i] ? 0.0f : far;
  const int n = std::max(w, h);
  std::vector<float> line(n), out(n), z(n + 1);
  std::vector<int> v(n);
  // Columns first, then rows over the column results, which works because squared distances add
  // up. A sample 3 across and 4 down from the only feature gets 16 from its column, then 16 + 9 =
  // 25.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line[y] = grid[static_cast<std::size_t>(y) * w + x];
    distanceTransform1d(line, h, out, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = line[y];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) line[x] = grid[static_cast<std::size_t>(y) * w + x];
    distanceTransform1d(line, w, out, v, z);
    for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = line[x];
  }
  return grid;
}

// Signed distances in bitmap samples from a coverage bitmap with `pad` empty samples added on
// every side. Working from the filled picture (not the outline) keeps overlapping contours of
// a glyph from leaving seams inside it.
std::vector<float> signedDistances(const unsigned char* coverage, int bw, int bh, int pad) {
  // The padding gives distances outside the glyph somewhere to be stored; beyond `pad` samples
  // from the bitmap there are none.
  const int w = bw + 2 * pad, h = bh + 2 * pad;
  std::vector<float> level(static_cast<std::size_t>(w) * h, 0.0f);
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      level[static_cast<std::size_t>(y + pad) * w + x + pad] =
          static_cast<float>(coverage[y * bw + x]) / 255.0f;
    }
  }
  std::vector<bool> inside(level.size()), outside(level.size());
  for (std::size_t i = 0; i < level.size(); ++i) {
    inside[i] = level[i] >= 0.5f;
    outside[i] = !inside[i];
  }
  const std::vector<float> toInside = squaredDistances(inside, w, h);
  const std::vector<float> toOutside = squaredDistances(outside, w, h);
  std::vector<float> d(level.size());
  for (std::size_t i = 0; i < level.size(); ++i) {
    // Distances run between sample centres while the edge lies halfway between them, so half a
    // sample is taken off: neighbours across an edge get -0.5 and 0.5. A rim sample with coverage
    // 0.75 is then refined to -0.25.
    d[i] = inside[i] ? -(std::sqrt(toOutside[i]) - 0.5f) : std::sqrt(toInside[i]) - 0.5f;
    // On the anti-aliased rim the coverage itself places the edge more finely.
    if (level[i] > 0.0f && level[i] < 1.0f && std::abs(d[i]) <= 1.0f) d[i] = 0.5f - level[i];
  }
  return d;
}

}  // namespace

engine::Expected<Font> Font::load(const std::string& path) {
  auto bytes = engine::readBinaryFile(path);
  if (!bytes) return engine::Error{bytes.error()};
  auto data = std::make_shared<Data>();
  data->bytes = std::move(*bytes);
  // Index 0 picks the first font if the file is a collection; a negative offset means no font was
  // found there.
  const int offset = stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
    return engine::Error{path + ": not a TrueType font"};
  }
  Font font;
  font.data_ = std::move(data);
  return font;
}

// Sums advances, plus kerning between neighbours but not after the last character. Empty text has
// width 0.
float Font::width(std::string_view text, float pixelHeight) const {
  const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelHeight);
  const std::vector<int> cps = codepoints(text);
  float pen = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&data_->info, cps[i], &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    if (i + 1 < cps.size()) {
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, cps[i], cps[i + 1])) *
             scale;
    }
  }
  return pen;
}

// Width grows in proportion to height, so one division is enough: text 300 px wide at height 40
// with a limit of 240 gets 32. Text that already fits is never enlarged.
float Font::fitSize(std::string_view text, float pixelHeight, float maxWidth) const {
  const float w = width(text, pixelHeight);
  return w <= maxWidth ? pixelHeight : pixelHeight * maxWidth / w;
}

Shape Font::line(std::string_view text, float pixelHeight, Vec2 centre, float maxOutline) const {
  const stbtt_fontinfo& info = data_->info;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  // Small text gets more samples per pixel, because its thin strokes would otherwise cover too few
  // of them.
  const int oversample = pixelHeight < 40 ? 4 : pixelHeight < 80 ? 3 : 2;
  const float margin = maxOutline + 2.0f;

  int hx0 = 0, hy0 = 0, hx1 = 0, hy1 = 0;
  stbtt_GetCodepointBox(&info, 'H', &hx0, &hy0, &hx1, &hy1);
  const float capHeight = static_cast<float>(hy1) * scale;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

  // Centring uses the height of a capital H, not the full line, so capitals look centred and
  // descenders hang below. With y down, the baseline is half that height under the centre.
  const float baseline = centre.y + capHeight * 0.5f;
  const float left = centre.x - width(text, pixelHeight) * 0.5f;

  auto grid = std::make_shared<DistanceGrid>();
  grid->step = 1.0f / static_cast<float>(oversample);
  grid->far = margin;
  grid->origin = Vec2(left - margin, baseline - static_cast<float>(ascent) * scale - margin);
  // `descent` is normally negative, so subtracting it adds the part below the baseline.
  const float heightPx = static_cast<float>(ascent - descent) * scale + 2.0f * margin;
  // The extra 0.3 of the height leaves room for a last letter that reaches past its advance.
  const float widthPx = width(text, pixelHeight) + 2.0f * margin + pixelHeight * 0.3f;
  grid->width = static_cast<int>(std::ceil(widthPx * oversample)) + 1;
  grid->height = static_cast<int>(std::ceil(heightPx * oversample)) + 1;
  // Cells start at the margin and are only ever lowered, so no stored distance exceeds it.
  grid->values.assign(static_cast<std::size_t>(grid->width) * grid->height, margin);

  // Each glyph's field reaches at least the full margin; a margin of 24 at 2 samples per pixel
  // gives 49 samples.
  const int padding = static_cast<int>(std::ceil(margin * oversample)) + 1;
  const std::vector<int> cps = codepoints(text);
  float pen = left;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    int bw = 0, bh = 0, bx = 0, by = 0;
    unsigned char* coverage = stbtt_GetCodepointBitmap(
        &info, 0.0f, scale * static_cast<float>(oversample), cps[i], &bw, &bh, &bx, &by);
    // A space has no bitmap and only moves the pen.
    if (coverage && bw > 0 && bh > 0) {
      const std::vector<float> field = signedDistances(coverage, bw, bh, padding);
      const int w = bw + 2 * padding, h = bh + 2 * padding;
      // Glyph origin in grid samples; the field is laid with its own offsets from there.
      const int gx =
          static_cast<int>(std::lround((pen - grid->origin.x) * oversample)) + bx - padding;
      const int gy =
          static_cast<int>(std::lround((baseline - grid->origin.y) * oversample)) + by - padding;
      for (int y = 0; y < h; ++y) {
        const int ty = gy + y;
        if (ty < 0 || ty >= grid->height) continue;
        for (int x = 0; x < w; ++x) {
          const int tx = gx + x;
          if (tx < 0 || tx >= grid->width) continue;
          float& cell = grid->values[static_cast<std::size_t>(ty) * grid->width + tx];
          // Taking the smaller distance unites a glyph with its neighbours, even where their
          // fields overlap. The division turns samples into pixels.
          cell = std::min(
              cell, field[static_cast<std::size_t>(y) * w + x] / static_cast<float>(oversample));
        }
      }
    }
    stbtt_FreeBitmap(coverage, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    if (i + 1 < cps.size()) {
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1])) * scale;
    }
  }
  // The shape shares ownership of the grid, so copies of it are cheap and it stays usable after
  // the font is gone.
  return [grid](Vec2 p) { return grid->sample(p); };
}

}  // namespace sprites
