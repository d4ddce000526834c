/*
 * Builds one matrix per entry of a skin's joint list, in that list's order, from world matrices
 * the caller has already computed.
 */
#include "engine/animation/skinning.h"

namespace engine {

void computeJointMatrices(const Skin& skin, std::span<const glm::mat4> nodeWorld,
                          const glm::mat4& meshNodeWorld, std::vector<glm::mat4>& out) {
  out.resize(skin.joints.size());
  const glm::mat4 worldToMesh = glm::inverse(meshNodeWorld);
  for (std::size_t j = 0; j < skin.joints.size(); ++j) {
    const int node = skin.joints[j];
    const bool known = node >= 0 && static_cast<std::size_t>(node) < nodeWorld.size();
    const glm::mat4 jointWorld = known ? nodeWorld[static_cast<std::size_t>(node)] : glm::mat4(1);
    const glm::mat4 inverseBind =
        j < skin.inverseBindMatrices.size() ? skin.inverseBindMatrices[j] : glm::mat4(1.0f);
    // Applied right to left: inverseBind takes a vertex into the joint's bind space, jointWorld
    // places it in the world, worldToMesh brings it back.
    out[j] = worldToMesh * jointWorld * inverseBind;
  }
}

}  // namespace engine
