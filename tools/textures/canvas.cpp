/*
 * Stores a picture as one row-by-row array of float colours, shrinks it by block averaging and
 * writes it as an 8-bit PNG. Values may leave 0..1 while painting, since they are clamped only on
 * saving.
 */
#include "tools/textures/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <stb_image_write.h>

namespace tools::textures {

Canvas::Canvas(int width, int height, glm::vec3 fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Returns a new canvas and leaves this one unchanged. The average is taken on the stored values as
// they are: factor 2 gives four pixels a weight of 0.25 each.
Canvas Canvas::downscaled(int factor) const {
  if (factor < 1 || width_ % factor != 0 || height_ % factor != 0) {
    throw std::invalid_argument("cannot downscale a " + std::to_string(width_) + "x" +
                                std::to_string(height_) + " canvas by " + std::to_string(factor));
  }
  Canvas out(width_ / factor, height_ / factor);
  const float weight = 1.0f / static_cast<float>(factor * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      glm::vec3 sum(0.0f);
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) sum += at(x * factor + dx, y * factor + dy);
      }
      out.at(x, y) = sum * weight;
    }
  }
  return out;
}

void Canvas::savePng(const std::string& path) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 3);
  // Clamping comes before rounding so that an overbright value cannot wrap in the byte; 0.5
  // becomes 128.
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

// 0x8a4a22 splits into 138, 74 and 34 before the division; bits above the lowest 24 are ignored.
glm::vec3 hex(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                   static_cast<float>(rgb & 0xFF)) /
         255.0f;
}

}  // namespace tools::textures
