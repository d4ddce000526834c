// Skin: which nodes deform a mesh and how the mesh sat relative to them when it was bound.
// computeJointMatrices() gives the per-joint matrices a skinning shader multiplies vertex
// positions by, in the mesh node's own space: inverse(meshNodeWorld) * jointWorld * inverseBind.
// At the bind pose they are all identity.
#pragma once
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Skin {
  std::string name;
  std::vector<int> joints;                     // node indices; vertex JOINTS_0 index this list
  std::vector<glm::mat4> inverseBindMatrices;  // one per joint (identity when the file has none)
  int skeleton = -1;                           // the skeleton's root node, -1 when not given
};

// Resizes `out` to one matrix per joint. nodeWorld holds every node's world matrix (see
// computeWorldMatrices); a joint outside it counts as identity.
void computeJointMatrices(const Skin& skin, std::span<const glm::mat4> nodeWorld,
                          const glm::mat4& meshNodeWorld, std::vector<glm::mat4>& out);

}  // namespace engine
