/*
 * Paints antialiased shapes into a grid of float pixels and converts that grid to and from PNG. A
 * shape gives a signed distance and a paint gives a colour, both sampled at pixel centres. Stored
 * pixels are premultiplied by alpha, so layering is one blend step and averaging takes no colour
 * from clear pixels. Paints and PNG files use straight alpha instead: fill and loadPng multiply it
 * in, and rgba8 divides it out again.
 */
#include "tools/sprites/canvas.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>
#include <stb_image_write.h>

namespace sprites {

Color rgb(unsigned hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
          static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
          alpha};
}

// Blends straight colours, alpha included. The factor is not limited here, so a value outside 0 to
// 1 overshoots; the gradients clamp it before calling.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

Color shade(Color c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color tint(Color c, float t) {
  return mix(c, Color{1, 1, 1, c.a}, t);
}

Paint solid(Color c) {
  return [c](Vec2) { return c; };
}

// Holds the end colours beyond y0 and y1. The two must differ, as their distance is the divisor.
Paint verticalGradient(float y0, Color c0, float y1, Color c1) {
  return [=](Vec2 p) { return mix(c0, c1, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint radialGradient(Vec2 centre, float radius, Color inner, Color outer) {
  return [=](Vec2 p) {
    return mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f));
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)) {
}

// Blends the paint over the pixels, weighted by how far each centre lies inside the shape.
// Softness is the width in pixels of the edge ramp and must be above zero.
void Canvas::fill(const Shape& shape, const Paint& paint, float softness) {
  // Shapes are distance bounds, so one sample at a block's centre tells whether the block can
  // be touched at all; the slack covers distances that are only estimates (ellipses, text).
  constexpr int kBlock = 8;
  // Half a block's diagonal is 8 * 0.7072 = 5.66. With a softness of 1 the limit becomes (5.66 +
  // 0.5) * 1.5 + 1, about 10.2 pixels. A shape whose distances overshoot by more than this slack
  // would lose whole blocks.
  const float reach = (static_cast<float>(kBlock) * 0.7072f + softness * 0.5f) * 1.5f + 1.0f;
  for (int by = 0; by < height_; by += kBlock) {
    for (int bx = 0; bx < width_; bx += kBlock) {
      const Vec2 centre(static_cast<float>(bx) + kBlock * 0.5f,
                        static_cast<float>(by) + kBlock * 0.5f);
      if (shape(centre) > reach) continue;
      for (int y = by; y < std::min(by + kBlock, height_); ++y) {
        for (int x = bx; x < std::min(bx + kBlock, width_); ++x) {
          const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          const float d = shape(p);
          // With a softness of 1, a distance of -0.5 gives full cover, 0 gives half and 0.5 none.
          float cover = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
          if (cover <= 0.0f) continue;
          // Wide edges get an S-curve so blurs and shadows start and end gently; narrow ones stay
          // linear.
          if (softness > 1.0f) cover = cover * cover * (3.0f - 2.0f * cover);
          const Color c = paint(p);
          const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
          glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
          // The new colour is multiplied by its alpha here, while the old pixel is already
          // premultiplied and only has to be dimmed.
          dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
      }
    }
  }
}

// Layers another canvas with its top-left corner at x0, y0; parts that fall outside are skipped,
// so negative offsets work.
void Canvas::draw(const Canvas& other, int x0, int y0) {
  for (int y = 0; y < other.height_; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < other.width_; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= width_) continue;
      const glm::vec4 src = other.pixels_[static_cast<std::size_t>(y) * other.width_ + x];
      glm::vec4& dst = pixels_[static_cast<std::size_t>(ty) * width_ + tx];
      dst = src + dst * (1.0f - src.a);
    }
  }
}

void Canvas::darken(float factor) {
  for (glm::vec4& p : pixels_) {
    // Alpha stays as it is, so the picture gets darker but no more see-through. A factor above 1
    // could push colour past alpha.
    p.r *= factor;
    p.g *= factor;
    p.b *= factor;
  }
}

Canvas Canvas::downscaled(int width, int height) const {
  Canvas out(width, height);
  const float sx = static_cast<float>(width_) / static_cast<float>(width);
  const float sy = static_cast<float>(height_) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(std::floor(y * sy));
    // Takes at least one source row, so enlarging repeats pixels: from 4 rows to 8, the first two
    // output rows both read row 0. Columns work the same way.
    const int y1 = std::max(y0 + 1, static_cast<int>(std::floor((y + 1) * sy)));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(std::floor(x * sx));
      const int x1 = std::max(x0 + 1, static_cast<int>(std::floor((x + 1) * sx)));
      glm::vec4 sum(0.0f);
      int count = 0;
      for (int yy = y0; yy < std::min(y1, height_); ++yy) {
        for (int xx = x0; xx < std::min(x1, width_); ++xx) {
          sum += pixels_[static_cast<std::size_t>(yy) * width_ + xx];
          ++count;
        }
      }
      out.pixels_[static_cast<std::size_t>(y) * width + x] =
          count > 0 ? sum / static_cast<float>(count) : glm::vec4(0.0f);
    }
  }
  return out;
}

std::vector<unsigned char> Canvas::rgba8() const {
  std::vector<unsigned char> bytes(pixels_.size() * 4);
  auto toByte = [](float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4 p = pixels_[i];
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    const unsigned char alpha = toByte(a);
    // Fully transparent pixels get black so the file compresses well and carries no stray colour.
    const float inv = alpha == 0 ? 0.0f : 1.0f / a;
    bytes[i * 4 + 0] = toByte(p.r * inv);
    bytes[i * 4 + 1] = toByte(p.g * inv);
    bytes[i * 4 + 2] = toByte(p.b * inv);
    bytes[i * 4 + 3] = alpha;
  }
  return bytes;
}

engine::Expected<bool> Canvas::savePng(const std::string& path) const {
  const std::vector<unsigned char> bytes = rgba8();
  // This is a global setting of the library, so it also affects later PNG writes elsewhere in the
  // program.
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) {
    return engine::Error{path + ": cannot write the PNG file"};
  }
  return true;
}

engine::Expected<Canvas> Canvas::loadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes the library expand grey or RGB files to RGBA, which the loop below
  // relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return engine::Error{path + ": cannot read the image (" + stbi_failure_reason() + ")"};
  Canvas c(w, h);
  for (std::size_t i = 0; i < c.pixels_.size(); ++i) {
    const float a = static_cast<float>(data[i * 4 + 3]) / 255.0f;
    c.pixels_[i] = glm::vec4(static_cast<float>(data[i * 4 + 0]) / 255.0f * a,
                             static_cast<float>(data[i * 4 + 1]) / 255.0f * a,
                             static_cast<float>(data[i * 4 + 2]) / 255.0f * a, a);
  }
  // The pixels have been copied by now, and the library's buffer has to be released with its own
  // function.
  stbi_image_free(data);
  return c;
}

}  // namespace sprites
