/*
 * Keeps pixels in one flat array, four bytes each, and has at() and set() compute the same byte
 * offset.
 */
#include "tools/models/preview/image.h"

namespace tools::preview {

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
  rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int i = 0; i < w * h; ++i) {
    for (int c = 0; c < 4; ++c)
      rgba[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(c)] = fill[c];
  }
}

// The caller keeps x in 0 to width - 1 and y in 0 to height - 1. In a 10-wide image, (3, 2) starts
// at byte (2 * 10 + 3) * 4 = 92.
glm::u8vec4 Image::at(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::set(int x, int y, glm::u8vec4 c) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  for (int k = 0; k < 4; ++k) rgba[i + static_cast<std::size_t>(k)] = c[k];
}

}  // namespace tools::preview
