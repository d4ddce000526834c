// The node tree and skins of a glTF model: names, local transforms, parent links checked for
// one parent per node and no cycles, the default scene's roots, and each skin's joints and
// inverse bind matrices. Problems throw LoadError.
#pragma once
#include <vector>

#include "engine/animation/gltf/document.h"
#include "engine/animation/model_asset.h"

namespace engine::gltf {

struct NodeTree {
  std::vector<ModelNode> nodes;
  std::vector<int> parentsFirst;
  std::vector<int> sceneRoots;
};

NodeTree readNodeTree(const Document& model);
Skin readSkin(const Document& model, std::size_t index);

}  // namespace engine::gltf
