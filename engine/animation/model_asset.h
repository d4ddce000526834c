// ModelAsset: everything a glTF 2.0 model file holds that the engine uses: the node tree,
// meshes (one MeshData per primitive), materials, decoded embedded images, skins and animation
// clips with their events. It knows nothing of scene objects; the animation and render
// components build theirs from it.
//
// Use:
//   auto model = loadModel(assetPath("models/horse.glb"));
//   if (!model) { logError(model.error()); ... }
//   std::vector<NodePose> poses = restPoses(**model);
//   sampleClip(*(*model)->findClip("Trot"), t, poses);
//   computeWorldMatrices(**model, poses, world);
//
// Data is as in the file: glTF axes and units, rotations as quaternions, colours linear.
// Errors: loadModel() returns one message "<path>: <what is wrong>" for a missing or unreadable
// file, bytes that are not glTF, a truncated container, a missing buffer, an accessor or index
// out of range, an unsupported primitive mode or required extension, a malformed event list.
// It does not throw and does not crash on bad input.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/node_pose.h"
#include "engine/animation/skinning.h"
#include "engine/core/expected.h"
#include "engine/render/mesh_data.h"

namespace engine {

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;  // in file order
  NodePose local;             // the rest pose (a node matrix is split into T, R, S)
  int mesh = -1;              // index into ModelAsset::meshes
  int skin = -1;              // index into ModelAsset::skins
};

// One glTF primitive: geometry drawn with one material (index into materials, -1 = default).
struct MeshPart {
  MeshData data;
  int material = -1;
};

// A mesh may name a lower-detail mesh of the same file to draw instead when the object is small
// on screen (its extras: {"farDetail": {"mesh": 3, "screenHeight": 0.12}}): its parts pair with
// this mesh's in order, and a skinned one addresses the same skin's joints.
struct FarDetail {
  int mesh = -1;              // index into ModelAsset::meshes; -1 when there is none
  float screenHeight = 0.0f;  // drawn when the bounds span less of the view's height than this
};

struct ModelMesh {
  std::string name;
  std::vector<MeshPart> parts;
  FarDetail far;
};

// An image of the file. Images stored inside the file are decoded to RGBA8; an image given by
// uri is left to the texture loader (rgba stays empty; materials carry its resource name).
struct ImageData {
  std::string name;
  std::string uri;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

struct ModelAsset {
  std::string path;
  std::vector<ModelNode> nodes;
  std::vector<int> sceneRoots;    // root nodes of the default scene, in file order
  std::vector<int> parentsFirst;  // every node index, each after its parent
  std::vector<ModelMesh> meshes;
  std::vector<MaterialData> materials;
  std::vector<ImageData> images;
  std::vector<Skin> skins;
  std::vector<AnimationClip> clips;

  int findNode(std::string_view name) const;                   // first node with that name, or -1
  const AnimationClip* findClip(std::string_view name) const;  // nullptr when absent
};

Expected<std::shared_ptr<ModelAsset>> loadModel(const std::string& path);

// One pose per node: the nodes' rest poses.
std::vector<NodePose> restPoses(const ModelAsset& model);

// Resizes `world` to one matrix per node: parent world * pose matrix. A node beyond the pose
// span uses its rest pose.
void computeWorldMatrices(const ModelAsset& model, std::span<const NodePose> poses,
                          std::vector<glm::mat4>& world);

}  // namespace engine
