// Canvas: an RGBA picture that shapes are painted onto, and its PNG input and output.
// Colours are straight (not premultiplied) sRGB values from 0 to 1; the canvas keeps
// premultiplied pixels so that soft edges and translucent layers blend without dark fringes,
// and writes straight alpha to PNG. Painting is "source over". Fill coverage comes from the
// shape's distance: a softness of one pixel gives a crisp anti-aliased edge, more gives a
// blurred one (shadows, glows).
//
//   Canvas c(96, 96);
//   c.fill(circle({48, 48}, 40), solid(palette::kGreen));
//   auto saved = c.savePng("out/icon.png");   // !saved: saved.error() names the file
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/expected.h"
#include "tools/sprites/geometry.h"

namespace sprites {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color rgb(unsigned hex, float alpha = 1.0f);
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float alpha);
// Multiplies the colour channels (alpha kept): below 1 darkens.
Color shade(Color c, float factor);
// Moves the colour toward white by t.
Color tint(Color c, float t);

using Paint = std::function<Color(Vec2)>;

Paint solid(Color c);
// Blend from c0 at y0 to c1 at y1, constant outside.
Paint verticalGradient(float y0, Color c0, float y1, Color c1);
Paint radialGradient(Vec2 centre, float radius, Color inner, Color outer);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
  void fill(const Shape& shape, Color color, float softness = 1.0f) {
    fill(shape, solid(color), softness);
  }
  // Paints another canvas over this one with its top-left corner at (x, y).
  void draw(const Canvas& other, int x, int y);
  // Multiplies every pixel's colour (not its alpha).
  void darken(float factor);
  // Box-filtered copy at a smaller size, for thumbnails.
  Canvas downscaled(int width, int height) const;

  // Straight-alpha bytes, 4 per pixel, rows from the top.
  std::vector<unsigned char> rgba8() const;
  engine::Expected<bool> savePng(const std::string& path) const;
  static engine::Expected<Canvas> loadPng(const std::string& path);

 private:
  int width_ = 0, height_ = 0;
  std::vector<glm::vec4> pixels_;  // premultiplied
};

}  // namespace sprites
