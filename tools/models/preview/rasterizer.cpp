/*
 * Draws triangles one by one into an image the caller owns, keeping the nearest surface at each
 * pixel. draw() projects and lights the corners, then walks the pixels of their bounding box. The
 * depth buffer is filled once, in the constructor, so a fresh picture needs a fresh Rasterizer,
 * and the target must outlive it and keep its size.
 */
#include "tools/models/preview/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace tools::preview {
namespace {

// Points from the surface towards the light, so a normal along it is brightest.
const glm::vec3 kLight = glm::normalize(glm::vec3(0.45f, 0.8f, -0.35f));

glm::vec4 sample(const Image& image, glm::vec2 uv) {
  // Dropping the whole part repeats the texture: 1.25 and -0.75 both become 0.25. A tiny negative
  // value can round to exactly 1, which the clamp below brings back to the last pixel.
  const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
  const int x =
      std::clamp(static_cast<int>(u * static_cast<float>(image.width)), 0, image.width - 1);
  const int y =
      std::clamp(static_cast<int>(v * static_cast<float>(image.height)), 0, image.height - 1);
  return glm::vec4(image.at(x, y)) / 255.0f;
}

}  // namespace

Rasterizer::Rasterizer(Image& target, const Camera& camera)
    : image_(target),
      depth_(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height),
             INFINITY) {
  eye_ = camera.eye;
  forward_ = glm::normalize(camera.target - camera.eye);
  // Left-handed: right = up x forward keeps +X on the right when looking along +Z.
  right_ = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward_));
  up_ = glm::cross(forward_, right_);
  // Pixels per unit of sideways offset at depth 1: a height of 384 at 30 degrees gives 192 /
  // tan(15 degrees), about 717. Both axes use it, so pixels are square.
  focal_ = 0.5f * static_cast<float>(target.height) /
           std::tan(0.5f * camera.verticalFovDegrees * 3.14159265f / 180.0f);
}

void Rasterizer::draw(const WorldTriangle& t, const Texture& texture, const glm::vec4& color) {
  glm::vec3 screen[3];  // x right, y up (pixels from the centre), depth
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 d = t.position[i] - eye_;
    const float z = glm::dot(d, forward_);
    // One corner nearer than 0.05, or behind the eye, drops the whole triangle; the divisions by z
    // rely on this.
    if (z < 0.05f) return;
    screen[i] = {glm::dot(d, right_) / z * focal_ + 0.5f * static_cast<float>(image_.width),
                 glm::dot(d, up_) / z * focal_ + 0.5f * static_cast<float>(image_.height), z};
  }
  // Twice the signed area. Dividing by it below makes the weights positive inside the triangle for
  // either winding.
  const float area = (screen[1].x - screen[0].x) * (screen[2].y - screen[0].y) -
                     (screen[2].x - screen[0].x) * (screen[1].y - screen[0].y);
  if (area == 0.0f) return;
  const bool front = area > 0.0f;  // counter-clockwise on screen, y up
  float shade[3];
  for (int i = 0; i < 3; ++i) {
    const float n = glm::dot(glm::normalize(t.normal[i]), kLight);
    shade[i] = 0.42f + 0.58f * std::max(0.0f, n);
  }
  const int x0 =
      std::max(0, static_cast<int>(std::floor(std::min({screen[0].x, screen[1].x, screen[2].x}))));
  const int x1 =
      std::min(image_.width - 1,
               static_cast<int>(std::ceil(std::max({screen[0].x, screen[1].x, screen[2].x}))));
  const int y0 =
      std::max(0, static_cast<int>(std::floor(std::min({screen[0].y, screen[1].y, screen[2].y}))));
  const int y1 =
      std::min(image_.height - 1,
               static_cast<int>(std::ceil(std::max({screen[0].y, screen[1].y, screen[2].y}))));
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      const glm::vec2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
      float w[3];
      for (int i = 0; i < 3; ++i) {
        const glm::vec3& a = screen[(i + 1) % 3];
        const glm::vec3& b = screen[(i + 2) % 3];
        // The weight of corner i comes from the edge opposite it: 1 at the corner, 0 on that edge.
        w[i] = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
      }
      if (w[0] < 0.0f || w[1] < 0.0f || w[2] < 0.0f) continue;
      // Perspective-correct interpolation.
      const float iz = w[0] / screen[0].z + w[1] / screen[1].z + w[2] / screen[2].z;
      // 1 / z is linear across the screen, z is not: halfway between depths 2 and 6 this gives 3,
      // not 4.
      const float z = 1.0f / iz;
      // Screen y counts up but image rows count down from the top.
      const int row = image_.height - 1 - py;
      float& stored =
          depth_[static_cast<std::size_t>(row) * static_cast<std::size_t>(image_.width) +
                 static_cast<std::size_t>(px)];
      if (z >= stored) continue;
      stored = z;
      glm::vec4 c(1.0f, 0.0f, 1.0f, 1.0f);
      if (front) {
        glm::vec2 uv(0.0f);
        float s = 0.0f;
        for (int i = 0; i < 3; ++i) {
          // Depth-corrected weights, which again sum to 1: in the halfway case the near corner
          // counts 0.75 and the far one 0.25.
          const float k = w[i] / screen[i].z * z;
          uv += t.uv[i] * k;
          s += shade[i] * k;
        }
        c = color * (texture.image ? sample(*texture.image, uv) : glm::vec4(1.0f));
        c = glm::vec4(glm::vec3(c) * s, 1.0f);
      }
      image_.set(px, row, glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
    }
  }
}

}  // namespace tools::preview
