// Canvas: a floating-point RGB picture (sRGB values 0..1, top row first) that the painters
// fill pixel by pixel, and its PNG writer.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tools::textures {

class Canvas {
 public:
  Canvas(int width, int height, glm::vec3 fill = glm::vec3(0.0f));

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec3& at(int x, int y) { return pixels_[index(x, y)]; }
  const glm::vec3& at(int x, int y) const { return pixels_[index(x, y)]; }

  // Each pixel the average of a factor x factor block; the size must divide by the factor. A
  // tiling picture still tiles.
  Canvas downscaled(int factor) const;

  // Throws std::runtime_error naming the file when it cannot be written.
  void savePng(const std::string& path) const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_, height_;
  std::vector<glm::vec3> pixels_;
};

// "#rrggbb" style colour as 0..1 floats.
glm::vec3 hex(unsigned rgb);

}  // namespace tools::textures
