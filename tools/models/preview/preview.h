// Preview renders of a model file: the scene at a moment of a clip (or at rest), skinned on the
// CPU, seen from one of a few standard views framed on the model's rest bounds.
//
// Use:
//   GltfScene scene = loadGltfScene("assets/models/horse.glb");
//   Image img = renderPreview(scene, {.view = View::Rider, .clip = "Trot", .time = 0.2f});
// Errors: a clip name the file lacks throws std::runtime_error naming it.
#pragma once
#include <string>

#include "tools/models/preview/gltf_scene.h"
#include "tools/models/preview/rasterizer.h"

namespace tools::preview {

enum class View { Right, Left, Rider, Front, Quarter, Top };

struct PreviewOptions {
  View view = View::Quarter;
  std::string clip;  // empty: rest pose
  float time = 0.0f;
  int size = 384;
  const Image* textureOverride = nullptr;  // e.g. another coat for every textured material
  bool far = false;  // draw each mesh's far mesh where it has one (framed as the near one)
};

Image renderPreview(const GltfScene& scene, const PreviewOptions& options);

bool parseView(const std::string& name, View& view);

Image loadPng(const std::string& path);  // throws std::runtime_error naming the file
void savePng(const Image& image, const std::string& path);

}  // namespace tools::preview
