/*
 * Paints each texture pixel by pixel from seeded noise, so repeated runs give the same image. The
 * two ground painters lay down a noise base, blend strokes over it in place, and halve the result
 * last. Their noise periods match the canvas and their strokes wrap, which is what lets them tile.
 * The sky repeats only horizontally, and the palette is flat squares copied from a colour table.
 */
#include "tools/textures/scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/models/palette.h"
#include "tools/textures/noise.h"

namespace tools::textures {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Periodic noise over a square texture of `size` pixels with `cells` lattice cells across.
float tiled(int x, int y, int size, int cells, std::uint32_t seed, int octaves) {
  // Pixel `size` lands exactly on lattice cell `cells`, which is the period, so it equals pixel 0.
  // With size 512 and 4 cells, k is 1/128 and x = 512 gives 4, which wraps to 0.
  const float k = static_cast<float>(cells) / static_cast<float>(size);
  return fbm({static_cast<float>(x) * k, static_cast<float>(y) * k}, seed, octaves, {cells, cells});
}

// Draws short strokes (blades, cracks) that wrap around the edges of a tiling texture.
void stroke(Canvas& c, glm::vec2 from, glm::vec2 to, float width, glm::vec3 colour,
            float strength) {
  // The box is grown by the radius and one more pixel, which covers the soft edge and the casts
  // below that truncate toward zero.
  const glm::vec2 lo = glm::min(from, to) - width - 1.0f, hi = glm::max(from, to) + width + 1.0f;
  for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y) {
    for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const glm::vec2 d = to - from;
      // h is the position of the nearest point along the segment, 0 at `from` and 1 at `to`. The
      // floor on the divisor avoids dividing by zero when both ends coincide.
      const float h =
          std::clamp(glm::dot(p - from, d) / std::max(1e-6f, glm::dot(d, d)), 0.0f, 1.0f);
      const float dist = glm::length(p - from - d * h);
      // Width acts as a radius and shrinks to 30% at `to`, so a blade of 1.2 ends at 0.36.
      // Argument order therefore decides which end is thin.
      const float taper = width * (1.0f - 0.7f * h);
      const float a = strength * std::clamp(taper + 0.5f - dist, 0.0f, 1.0f);
      if (a <= 0.0f) continue;
      // Adding the width before the second remainder handles negative x: -3 on a 512 canvas
      // becomes 509, so a stroke leaving one edge continues at the opposite one.
      const int wx = (x % c.width() + c.width()) % c.width();
      const int wy = (y % c.height() + c.height()) % c.height();
      c.at(wx, wy) = glm::mix(c.at(wx, wy), colour, a);
    }
  }
}

}  // namespace

Canvas paintGrass() {
  const int n = 512;
  Canvas c(n, n);
  const glm::vec3 light = hex(0x86d24f), mid = hex(0x6cbf3f), dark = hex(0x4f9e33),
                  dry = hex(0xa8c54a);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float broad = tiled(x, y, n, 4, 11, 3);
      const float fine = tiled(x, y, n, 64, 12, 2);
      glm::vec3 g = glm::mix(dark, light, smoothstep(0.25f, 0.75f, broad));
      // Dry patches appear only where this noise exceeds 0.62, and replace at most 35% of the
      // green.
      g = glm::mix(g, dry, 0.35f * smoothstep(0.62f, 0.8f, tiled(x, y, n, 3, 13, 2)));
      c.at(x, y) = glm::mix(g, mid, 0.3f) * (0.9f + 0.2f * fine);
    }
  }
  // Blades: thousands of short strokes leaning one way, lighter and darker, bold enough to
  // still read once the texture is averaged down.
  for (std::uint32_t i = 0; i < 5200; ++i) {
    // The stroke index, a property number and a seed per feature form the hash key. A new property
    // needs an unused number, or it would be correlated with an existing one.
    const glm::vec2 root(hash01(i, 1, 21) * n, hash01(i, 2, 21) * n);
    // Rows run downward, so an angle near -1.57 points the tip up the image, with about 0.45
    // radians of spread either way.
    const float angle = -1.57f + (hash01(i, 3, 21) - 0.5f) * 0.9f;
    const float length = 5.0f + 7.0f * hash01(i, 4, 21);
    const glm::vec2 tip = root + length * glm::vec2(std::cos(angle), std::sin(angle));
    const bool bright = hash01(i, 5, 21) < 0.5f;
    stroke(c, root, tip, 1.2f, bright ? light * 1.1f : dark * 0.8f, 0.8f);
  }
  // A few tiny flowers, white and yellow.
  for (std::uint32_t i = 0; i < 40; ++i) {
    const glm::vec2 p(hash01(i, 1, 31) * n, hash01(i, 2, 31) * n);
    const glm::vec3 petal = hash01(i, 3, 31) < 0.5f ? hex(0xfafaf0) : hex(0xffe14d);
    stroke(c, p, p + glm::vec2(0.5f, 0.5f), 1.6f, petal, 0.9f);
  }
  return c.downscaled(2);
}

Canvas paintPath() {
  const int n = 512;
  Canvas c(n, n);
  const glm::vec3 light = hex(0xc9a26f), mid = hex(0xb08a5a), dark = hex(0x8e6c45);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float broad = tiled(x, y, n, 5, 41, 4);
      const float fine = tiled(x, y, n, 96, 42, 2);
      glm::vec3 d = glm::mix(dark, light, smoothstep(0.2f, 0.8f, broad));
      d = glm::mix(d, mid, 0.4f);
      // Hoof-trodden ruts: soft darker bands running along the path (v direction).
      const float rut = 0.5f + 0.5f * std::sin(kTwoPi * (static_cast<float>(x) / n * 3.0f +
                                                         0.15f * tiled(x, y, n, 4, 43, 2)));
      d *= 0.92f + 0.08f * rut;
      c.at(x, y) = d * (0.9f + 0.2f * fine);
    }
  }
  // Pebbles: small rounded stones with a lit top edge.
  for (std::uint32_t i = 0; i < 260; ++i) {
    const glm::vec2 p(hash01(i, 1, 51) * n, hash01(i, 2, 51) * n);
    const float r = 1.5f + 3.0f * hash01(i, 3, 51);
    const glm::vec3 stone = glm::mix(hex(0x9a8a78), hex(0xd8cbb5), hash01(i, 4, 51));
    // The dark, larger stroke must come first, since the lighter one covers it. With r = 4 the
    // light stroke has radius 2.6 and sits 1.2 higher, so at its start it reaches 3.8 above the
    // centre but 1.4 below, leaving a dark lower rim.
    stroke(c, p, p + glm::vec2(r * 0.6f, 0.0f), r, stone * 0.7f, 0.9f);
    stroke(c, p - glm::vec2(0.0f, r * 0.3f), p + glm::vec2(r * 0.6f, -r * 0.3f), r * 0.65f, stone,
           0.9f);
  }
  return c.downscaled(2);
}

Canvas paintSky() {
  const int w = 1024, h = 512;
  Canvas c(w, h);
  const glm::vec3 zenith = hex(0x3f8ee0), high = hex(0x72b2ef), horizon = hex(0xd6ecfa);
  const glm::vec3 below = hex(0xc9dfe9);
  for (int y = 0; y < h; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / h;  // 0 zenith, 0.5 horizon, 1 nadir
    glm::vec3 sky;
    if (v < 0.5f) {
      const float a = v / 0.5f;
      sky = glm::mix(glm::mix(zenith, high, smoothstep(0.0f, 0.6f, a)), horizon,
                     smoothstep(0.55f, 1.0f, a));
    } else {
      // Both branches give the plain horizon colour at v = 0.5, so no line shows where they meet.
      sky = glm::mix(horizon, below, smoothstep(0.5f, 0.6f, v));
    }
    for (int x = 0; x < w; ++x) {
      glm::vec3 col = sky;
      // The cloud band has already faded to zero at both limits, so skipping the other rows saves
      // noise work without a visible edge.
      if (v > 0.12f && v < 0.5f) {
        // Clouds flatten toward the horizon, as they would on a panorama.
        const float elevation = (0.5f - v) / 0.5f;
        const float squash = 1.0f + 5.0f * (1.0f - elevation);
        // Twelve cells span the width, matching the x period of 12 in the fbm calls below; change
        // them together or a seam appears. The y period of 0 means no vertical repeat.
        const glm::vec2 grid(static_cast<float>(x) / w * 12.0f, (0.5f - v) * 12.0f * squash);
        // A warp that repeats around the panorama breaks up the noise lattice's blockiness.
        const glm::vec2 warp(fbm(grid + glm::vec2(0.0f, 5.2f), 71, 3, {12, 0}) - 0.5f,
                             fbm(grid + glm::vec2(0.0f, 9.7f), 72, 3, {12, 0}) - 0.5f);
        const glm::vec2 p = grid + warp * 1.8f;
        const float n = fbm(p, 61, 6, {12, 0});
        // The second ramp has its edges reversed, so it falls from 1 at elevation 0.25 to 0 at
        // 0.6.
        const float band = smoothstep(0.0f, 0.1f, elevation) * smoothstep(0.6f, 0.25f, elevation);
        const float cloud = smoothstep(0.52f, 0.72f, n) * band;
        // Same seed as the cloud shape, sampled slightly higher in the sky. Where cloud lies
        // above, the value is high and the colour turns greyer, which shades the undersides.
        const float shade = fbm(p + glm::vec2(0.0f, 0.35f), 61, 5, {12, 0});
        const glm::vec3 cloudColour =
            glm::mix(hex(0xffffff), hex(0xc8d3df), smoothstep(0.55f, 0.85f, shade) * 0.7f);
        col = glm::mix(col, cloudColour, cloud * 0.95f);
      }
      c.at(x, y) = col;
    }
  }
  return c;
}

Canvas paintPalette() {
  // Texels that no swatch covers keep this magenta fill, so a wrong texture coordinate stands out.
  Canvas c(palette::kTextureSize, palette::kTextureSize, hex(0xff00ff));
  for (int s = 0; s < palette::kSwatchCount; ++s) {
    // Swatches fill the grid row by row: index kGrid wraps to column 0 of the second row. Models
    // must use the same layout to hit their colour.
    const int x0 = (s % palette::kGrid) * palette::kSwatchPixels;
    const int y0 = (s / palette::kGrid) * palette::kSwatchPixels;
    for (int y = 0; y < palette::kSwatchPixels; ++y) {
      for (int x = 0; x < palette::kSwatchPixels; ++x) {
        c.at(x0 + x, y0 + y) = hex(palette::kColours[static_cast<std::size_t>(s)]);
      }
    }
  }
  return c;
}

}  // namespace tools::textures
