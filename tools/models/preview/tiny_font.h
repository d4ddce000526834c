// A 5x7 pixel font for labelling preview tiles: A-Z, 0-9 and " .-:_/". Lower case is drawn as
// upper case; other characters as blanks.
#pragma once
#include <string>

#include "tools/models/preview/rasterizer.h"

namespace tools::preview {

// Draws `text` with its top-left corner at (x, y), each font pixel `scale` image pixels.
void drawText(Image& image, int x, int y, const std::string& text, glm::u8vec4 color,
              int scale = 2);

}  // namespace tools::preview
