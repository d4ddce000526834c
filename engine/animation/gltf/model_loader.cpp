// loadModel(): reads the file, reads its glTF document and turns that into a ModelAsset. Every
// problem leaves as one "<path>: <what>" message.
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/animation/gltf/clip_reader.h"
#include "engine/animation/gltf/document.h"
#include "engine/animation/gltf/load_error.h"
#include "engine/animation/gltf/material_reader.h"
#include "engine/animation/gltf/mesh_reader.h"
#include "engine/animation/gltf/node_reader.h"
#include "engine/animation/model_asset.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace gltf {
namespace {

void checkVersionAndExtensions(const Document& model) {
  if (model.version.rfind("2.", 0) != 0) {
    fail("glTF version '" + model.version + "' is not supported (need 2.x)");
  }
  // We read any component type glTF allows, which is all that mesh quantisation needs.
  static const char* const supported[] = {"KHR_materials_unlit", "KHR_mesh_quantization"};
  for (const std::string& extension : model.extensionsRequired) {
    if (std::find(std::begin(supported), std::end(supported), extension) == std::end(supported)) {
      fail("requires the unsupported extension " + extension);
    }
  }
}

// A far mesh stands in for its near mesh part for part: as many parts, each skinned when its
// near part is and only then.
void checkFarMeshes(const ModelAsset& asset) {
  for (std::size_t i = 0; i < asset.meshes.size(); ++i) {
    const ModelMesh& near = asset.meshes[i];
    if (near.far.mesh < 0) continue;
    const ModelMesh& far = asset.meshes[static_cast<std::size_t>(near.far.mesh)];
    const std::string what =
        describe("mesh", i, near.name) + ": far mesh " + std::to_string(near.far.mesh);
    if (far.parts.size() != near.parts.size()) {
      fail(what + " has " + std::to_string(far.parts.size()) + " primitives, not " +
           std::to_string(near.parts.size()));
    }
    for (std::size_t p = 0; p < near.parts.size(); ++p) {
      if (far.parts[p].data.skinned() != near.parts[p].data.skinned()) {
        fail(what + " primitive " + std::to_string(p) + " must be skinned exactly when mesh " +
             std::to_string(i) + "'s is");
      }
    }
  }
}

// A skinned mesh's joint indices, and its far mesh's, must address its skin's joint list.
void checkSkinnedMeshes(const ModelAsset& asset) {
  for (std::size_t i = 0; i < asset.nodes.size(); ++i) {
    const ModelNode& node = asset.nodes[i];
    if (node.mesh < 0 || node.skin < 0) continue;
    const std::size_t joints = asset.skins[static_cast<std::size_t>(node.skin)].joints.size();
    const int far = asset.meshes[static_cast<std::size_t>(node.mesh)].far.mesh;
    for (const int mesh : {node.mesh, far}) {
      if (mesh < 0) continue;
      for (const MeshPart& part : asset.meshes[static_cast<std::size_t>(mesh)].parts) {
        for (const glm::u16vec4& j : part.data.joints) {
          const std::size_t highest = std::max({j.x, j.y, j.z, j.w});
          if (highest >= joints) {
            fail(describe("node", i, node.name) + ": mesh " + std::to_string(mesh) +
                 " uses joint " + std::to_string(highest) + " but skin " +
                 std::to_string(node.skin) + " has " + std::to_string(joints) + " joints");
          }
        }
      }
    }
  }
}

std::shared_ptr<ModelAsset> convert(const Document& model, const std::string& path) {
  checkVersionAndExtensions(model);
  auto asset = std::make_shared<ModelAsset>();
  asset->path = path;
  NodeTree tree = readNodeTree(model);
  asset->nodes = std::move(tree.nodes);
  asset->parentsFirst = std::move(tree.parentsFirst);
  asset->sceneRoots = std::move(tree.sceneRoots);
  for (std::size_t i = 0; i < model.meshes.size(); ++i) asset->meshes.push_back(readMesh(model, i));
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    asset->materials.push_back(readMaterial(model, i));
  }
  for (std::size_t i = 0; i < model.images.size(); ++i)
    asset->images.push_back(readImage(model, i));
  for (std::size_t i = 0; i < model.skins.size(); ++i) asset->skins.push_back(readSkin(model, i));
  checkFarMeshes(*asset);
  checkSkinnedMeshes(*asset);
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < model.animations.size(); ++i) {
    asset->clips.push_back(readClip(model, i, warnings));
  }
  for (const std::string& warning : warnings) logWarning(path + ": " + warning);
  return asset;
}

}  // namespace
}  // namespace gltf

Expected<std::shared_ptr<ModelAsset>> loadModel(const std::string& path) {
  auto bytes = readBinaryFile(path);
  if (!bytes) return Error{bytes.error()};
  if (bytes->empty()) return Error{path + ": empty file, not a glTF model"};
  try {
    return gltf::convert(gltf::readDocument(*bytes, path), path);
  } catch (const gltf::LoadError& e) {
    return Error{path + ": " + e.what()};
  } catch (const std::bad_alloc&) {
    return Error{path + ": out of memory while loading (the file asks for more than fits)"};
  } catch (const std::exception& e) {
    // A value of the wrong kind deep in the document, as the JSON library reports it.
    return Error{path + ": malformed glTF (" + e.what() + ")"};
  }
}

}  // namespace engine
