/*
 * Finds nodes and clips by name with linear scans, and turns one local pose per node into world
 * matrices by walking the hierarchy from the roots down.
 */
#include "engine/animation/model_asset.h"

namespace engine {

int ModelAsset::findNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* ModelAsset::findClip(std::string_view name) const {
  for (const AnimationClip& clip : clips) {
    // The pointer refers into clips, so it goes stale if that vector is reallocated.
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

std::vector<NodePose> restPoses(const ModelAsset& model) {
  std::vector<NodePose> poses;
  poses.reserve(model.nodes.size());
  for (const ModelNode& node : model.nodes) poses.push_back(node.local);
  return poses;
}

void computeWorldMatrices(const ModelAsset& model, std::span<const NodePose> poses,
                          std::vector<glm::mat4>& world) {
  world.resize(model.nodes.size());
  for (const int index : model.parentsFirst) {
    const auto i = static_cast<std::size_t>(index);
    const ModelNode& node = model.nodes[i];
    const glm::mat4 local = i < poses.size() ? poses[i].matrix() : node.local.matrix();
    // The order of parentsFirst means the parent's entry was already written in this pass; plain
    // index order could multiply by a leftover matrix.
    world[i] = node.parent >= 0 ? world[static_cast<std::size_t>(node.parent)] * local : local;
  }
}

}  // namespace engine
