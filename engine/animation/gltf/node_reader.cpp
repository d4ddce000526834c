/*
 * Turns the nodes and skins of a parsed glTF document into the engine's own types, checking node,
 * mesh and skin indices before they are stored. readNodeTree first copies the nodes with their
 * poses and child lists, then derives the parent links from those lists; the traversal order and
 * the scene roots come last because both read the parent links. readSkin works from the document
 * alone. A failed check leaves through fail, so no partial result is returned.
 */
#include "engine/animation/gltf/node_reader.h"

#include "engine/animation/gltf/accessor_reader.h"

namespace engine::gltf {
namespace {

bool isIndex(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A node matrix split into translation, rotation and scale (a mirroring goes into scale x).
NodePose poseFromMatrix(const std::vector<double>& m) {
  glm::mat4 matrix;
  // The 16 numbers are column by column: m[12], m[13] and m[14] land in matrix[3], the
  // translation.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) matrix[c][r] = float(m[static_cast<std::size_t>(c * 4 + r)]);
  }
  NodePose pose;
  pose.translation = glm::vec3(matrix[3]);
  glm::mat3 basis(matrix);
  pose.scale = {glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])};
  // Column lengths are never negative, so a mirroring shows only in the determinant. Flipping x is
  // enough whichever axis was mirrored: diag(2, -3, 4) gives scale (-2, 3, 4) and leaves diag(-1,
  // -1, 1), a half turn about z.
  if (glm::determinant(basis) < 0.0f) pose.scale.x = -pose.scale.x;
  // quat_cast needs a pure rotation, so the scale is divided out first. With a zero scale that is
  // impossible, and the rotation stays identity.
  if (pose.scale.x != 0.0f && pose.scale.y != 0.0f && pose.scale.z != 0.0f) {
    for (int i = 0; i < 3; ++i) basis[i] /= pose.scale[i];
    pose.rotation = glm::normalize(glm::quat_cast(basis));
  }
  return pose;
}

NodePose readPose(const doc::Node& node, const std::string& label) {
  // An empty list passes, since it means the node does not give that field; the pose then keeps
  // its default.
  auto requireSize = [&](const std::vector<double>& v, std::size_t size, const char* field) {
    if (!v.empty() && v.size() != size) {
      fail(label + " " + field + " has " + std::to_string(v.size()) + " numbers, expected " +
           std::to_string(size));
    }
  };
  requireSize(node.translation, 3, "translation");
  requireSize(node.rotation, 4, "rotation");
  requireSize(node.scale, 3, "scale");
  requireSize(node.matrix, 16, "matrix");
  // A matrix takes precedence: translation, rotation and scale are then ignored, though their
  // sizes have been checked.
  if (!node.matrix.empty()) return poseFromMatrix(node.matrix);
  NodePose pose;
  const auto& t = node.translation;
  const auto& r = node.rotation;
  const auto& s = node.scale;
  if (!t.empty()) pose.translation = glm::vec3(float(t[0]), float(t[1]), float(t[2]));
  if (!r.empty()) {
    // The file stores x, y, z, w but glm's constructor takes w first, so [0, 0, 0, 1] becomes the
    // identity.
    pose.rotation = glm::quat(float(r[3]), float(r[0]), float(r[1]), float(r[2]));
    // A zero length has no direction to normalize. Other lengths are scaled to 1 below.
    if (glm::length(pose.rotation) == 0.0f) fail(label + " rotation is not a unit quaternion");
    pose.rotation = glm::normalize(pose.rotation);
  }
  if (!s.empty()) pose.scale = glm::vec3(float(s[0]), float(s[1]), float(s[2]));
  return pose;
}

std::string nodeLabel(const Document& model, std::size_t index) {
  return describe("node", index, model.nodes[index].name);
}

// Every node after its parent, depth first from each root, children in file order. A node
// left over afterwards hangs in a cycle.
std::vector<int> orderParentsFirst(const Document& model, const std::vector<ModelNode>& nodes) {
  std::vector<int> order;
  order.reserve(nodes.size());
  std::vector<int> stack;
  for (std::size_t root = 0; root < nodes.size(); ++root) {
    // Walks start only at parentless nodes. As each node has at most one parent by now, none is
    // reached twice.
    if (nodes[root].parent >= 0) continue;
    stack.push_back(static_cast<int>(root));
    while (!stack.empty()) {
      const int node = stack.back();
      stack.pop_back();
      order.push_back(node);
      const auto& children = nodes[static_cast<std::size_t>(node)].children;
      // Pushed in reverse because the stack pops from the back: for children 1, 2 it holds 2, 1,
      // so 1 and its whole subtree come before 2.
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
  }
  // Nodes on a cycle all have a parent, so no root leads to them and the order comes out short.
  // The lowest unplaced index is the one reported.
  if (order.size() != nodes.size()) {
    std::vector<bool> placed(nodes.size(), false);
    for (const int node : order) placed[static_cast<std::size_t>(node)] = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!placed[i])
        fail(nodeLabel(model, i) + " is its own ancestor (the node tree has a cycle)");
    }
  }
  return order;
}

std::vector<int> readSceneRoots(const Document& model, const std::vector<ModelNode>& nodes) {
  std::vector<int> roots;
  if (model.scenes.empty()) {
    // No scene: every parentless node is a root.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
    }
    return roots;
  }
  // Without a default scene the first one is used; the list is not empty here.
  const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
  if (!isIndex(sceneIndex, model.scenes.size())) {
    fail("the default scene " + std::to_string(sceneIndex) + " does not exist");
  }
  const doc::Scene& scene = model.scenes[static_cast<std::size_t>(sceneIndex)];
  const std::string label = describe("scene", static_cast<std::size_t>(sceneIndex), scene.name);
  for (const int node : scene.nodes) {
    if (!isIndex(node, nodes.size())) {
      fail(label + " lists node " + std::to_string(node) + ", which does not exist");
    }
    // A scene root must have no parent, so the parent links have to be complete before this runs.
    if (nodes[static_cast<std::size_t>(node)].parent >= 0) {
      fail(label + " lists " + nodeLabel(model, static_cast<std::size_t>(node)) +
           " as a root, but it is a child of node " +
           std::to_string(nodes[static_cast<std::size_t>(node)].parent));
    }
    roots.push_back(node);
  }
  return roots;
}

}  // namespace

NodeTree readNodeTree(const Document& model) {
  NodeTree tree;
  // Sized once up front, so nodes can be filled by index and references into the list stay valid.
  tree.nodes.resize(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const doc::Node& source = model.nodes[i];
    const std::string label = nodeLabel(model, i);
    ModelNode& node = tree.nodes[i];
    node.name = source.name;
    node.local = readPose(source, label);
    if (source.mesh >= 0 && !isIndex(source.mesh, model.meshes.size())) {
      fail(label + " uses mesh " + std::to_string(source.mesh) + ", which does not exist");
    }
    if (source.skin >= 0 && !isIndex(source.skin, model.skins.size())) {
      fail(label + " uses skin " + std::to_string(source.skin) + ", which does not exist");
    }
    // Any negative index means none and is stored as -1.
    node.mesh = source.mesh >= 0 ? source.mesh : -1;
    node.skin = source.skin >= 0 ? source.skin : -1;
    for (const int child : source.children) {
      if (!isIndex(child, model.nodes.size())) {
        fail(label + " lists child " + std::to_string(child) + ", which does not exist");
      }
      node.children.push_back(child);
    }
  }
  // A second pass, because a child may come before its parent in the file. The child indices were
  // checked in the first pass.
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    for (const int child : tree.nodes[i].children) {
      ModelNode& node = tree.nodes[static_cast<std::size_t>(child)];
      // Also catches a child listed twice by the same node, which is then named as both parents.
      if (node.parent >= 0) {
        fail(nodeLabel(model, static_cast<std::size_t>(child)) + " has two parents, node " +
             std::to_string(node.parent) + " and node " + std::to_string(i));
      }
      node.parent = static_cast<int>(i);
    }
  }
  tree.parentsFirst = orderParentsFirst(model, tree.nodes);
  tree.sceneRoots = readSceneRoots(model, tree.nodes);
  return tree;
}

// index must be below model.skins.size(). The joints keep their file order, which pairs them with
// the matrices.
Skin readSkin(const Document& model, std::size_t index) {
  const doc::Skin& source = model.skins[index];
  const std::string label = describe("skin", index, source.name);
  Skin skin;
  skin.name = source.name;
  for (const int joint : source.joints) {
    if (!isIndex(joint, model.nodes.size())) {
      fail(label + " lists joint node " + std::to_string(joint) + ", which does not exist");
    }
    skin.joints.push_back(joint);
  }
  if (source.skeleton >= 0 && !isIndex(source.skeleton, model.nodes.size())) {
    fail(label + " names skeleton node " + std::to_string(source.skeleton) +
         ", which does not exist");
  }
  skin.skeleton = source.skeleton >= 0 ? source.skeleton : -1;
  // Without an accessor each joint gets an identity matrix, so the two lists still match in
  // length.
  if (source.inverseBindMatrices < 0) {
    skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1.0f));
    return skin;
  }
  const std::string what = label + " inverse bind matrices";
  const AccessorData<float> data = readFloats(model, source.inverseBindMatrices, what);
  requireComponents(data.components, 16, source.inverseBindMatrices, what);
  // Too few matrices fail; extra ones are ignored, as only one per joint is copied below.
  if (data.count < skin.joints.size()) {
    fail(what + " hold " + std::to_string(data.count) + " matrices for " +
         std::to_string(skin.joints.size()) + " joints");
  }
  skin.inverseBindMatrices.resize(skin.joints.size());
  for (std::size_t j = 0; j < skin.joints.size(); ++j) {
    // Sixteen floats per joint, column by column: joint 2, column 3, row 0 is values[44].
    glm::mat4& m = skin.inverseBindMatrices[j];
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r)
        m[c][r] = data.values[j * 16 + static_cast<std::size_t>(c * 4 + r)];
    }
  }
  return skin;
}

}  // namespace engine::gltf
