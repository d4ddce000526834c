// A plain-text summary of a model file: its node tree, triangles, materials and textures,
// skin, and each clip's length, whether it ends where it starts, and its events. For checking
// a generated file or an artist's replacement against what the game expects.
#pragma once
#include <string>

#include "tools/models/preview/gltf_scene.h"

namespace tools::preview {

std::string describeScene(const GltfScene& scene);

}  // namespace tools::preview
