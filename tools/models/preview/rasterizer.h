// A tiny software rasteriser for previews: perspective camera in the game's left-handed
// world (+X right on screen), z-buffer, per-vertex lighting, texture times colour. Front
// faces are those the game's renderer keeps (cross(c - a, b - a) toward the viewer); back
// faces are drawn magenta so a wrongly wound triangle stands out.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "tools/models/preview/image.h"

namespace tools::preview {

struct Camera {
  glm::vec3 eye{0.0f, 1.5f, -6.0f};
  glm::vec3 target{0.0f, 1.0f, 0.0f};
  float verticalFovDegrees = 35.0f;
};

struct Texture {
  const Image* image = nullptr;  // null: white
};

// One triangle's corners, already in world space.
struct WorldTriangle {
  glm::vec3 position[3];
  glm::vec3 normal[3];
  glm::vec2 uv[3];
};

class Rasterizer {
 public:
  Rasterizer(Image& target, const Camera& camera);
  void draw(const WorldTriangle& t, const Texture& texture, const glm::vec4& color);

 private:
  Image& image_;
  std::vector<float> depth_;
  glm::vec3 eye_, right_, up_, forward_;
  float focal_;
};

}  // namespace tools::preview
