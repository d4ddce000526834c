// Text: turns a line of text into a Shape with stb_truetype, so labels get outlines, shadows
// and gradients exactly like every other shape. Glyphs are rasterised at several times the
// target size and turned into distance fields, sampled smoothly, which keeps small text sharp
// and thick outlines round.
//
//   auto font = Font::load("assets/fonts/game.ttf");      // !font: font.error() says why
//   Shape label = font->line("Play", 44.0f, {110, 45});     // centred on (110, 45)
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/expected.h"
#include "tools/sprites/geometry.h"

namespace sprites {

class Font {
 public:
  static engine::Expected<Font> load(const std::string& path);

  // Width in pixels of the line at the given cap-to-descender size (the font's pixel height).
  float width(std::string_view text, float pixelHeight) const;
  // The line centred on the given point (horizontally on its advance, vertically on its cap
  // height, so mixed-case labels sit visually centred). Outlines up to maxOutline pixels thick
  // stay exact.
  Shape line(std::string_view text, float pixelHeight, Vec2 centre, float maxOutline = 12.0f) const;
  // The largest size up to pixelHeight at which the line fits in maxWidth.
  float fitSize(std::string_view text, float pixelHeight, float maxWidth) const;

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

}  // namespace sprites
