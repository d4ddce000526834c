// Image: an RGBA8 picture, top row first, as previews, textures read from models and PNG files
// use it.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tools::preview {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int w, int h, glm::u8vec4 fill);
  glm::u8vec4 at(int x, int y) const;
  void set(int x, int y, glm::u8vec4 c);
};

}  // namespace tools::preview
