#include "tools/textures/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <stb_image_write.h>

namespace tools::textures {

Canvas::Canvas(int width, int height, glm::vec3 fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Canvas::savePng(const std::string& path) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 3);
  for (const glm::vec3& p : pixels_) {
    for (int c = 0; c < 3; ++c) {
      bytes.push_back(
          static_cast<std::uint8_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
    }
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 3, bytes.data(), width_ * 3)) {
    throw std::runtime_error(path + ": cannot write PNG");
  }
}

glm::vec3 hex(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                   static_cast<float>(rgb & 0xFF)) /
         255.0f;
}

}  // namespace tools::textures
