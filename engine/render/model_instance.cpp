/*
 * Turns a loaded model into scene objects in two passes. The first walks the nodes from the scene
 * roots and records in objects_ which object stands for which node. The second adds the renderers,
 * binding skins by looking joints up among the finished objects. Renderers point into the model's
 * own geometry and share its ownership, so the asset lives as long as they do. The "model" scene
 * key checks its value, loads the asset and then takes the same path through instantiateModel().
 */
#include "engine/render/model_instance.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/animation/animation_player.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/render/scene_components.h"

namespace engine {
namespace {

// "../textures/ponyTexture_01" -> "ponyTexture_01": textures are found by resource name.
std::string fileStem(const std::string& name) {
  // Either separator ends a folder, so Windows-style paths work too. The dot is looked for only
  // after the folders are cut off, so the dots of "../" are never taken for an extension. Only the
  // last extension goes: "../tex/coat.v2.png" gives "coat.v2".
  const std::size_t slash = name.find_last_of("/\\");
  std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::size_t dot = stem.find_last_of('.');
  return dot == std::string::npos ? stem : stem.substr(0, dot);
}

// Images stored in a model become one texture asset each, shared by every instance.
std::shared_ptr<const TextureAsset> embeddedTexture(const std::shared_ptr<const ModelAsset>& model,
                                                    int imageIndex) {
  struct Entry {
    std::weak_ptr<const ModelAsset> model;
    std::shared_ptr<const TextureAsset> texture;
  };
  // Keyed by the image's address inside its model. The entry holds the model weakly, so caching a
  // texture does not keep the whole model loaded.
  static std::map<const ImageData*, Entry> cache;
  const ImageData& image = model->images[static_cast<std::size_t>(imageIndex)];
  auto& entry = cache[&image];
  // The address alone proves nothing: once a model is freed, another model's image may lie at the
  // same place. The entry counts only while its weak pointer still leads to this very model;
  // otherwise it is overwritten below.
  if (entry.texture && entry.model.lock() == model) return entry.texture;
  auto texture = std::make_shared<TextureAsset>();
  // An unnamed image is named after its model and index: image 2 of "models/horse.glb" becomes
  // "horse#2".
  texture->name =
      image.name.empty() ? fileStem(model->path) + "#" + std::to_string(imageIndex) : image.name;
  texture->path = model->path;
  texture->width = image.width;
  texture->height = image.height;
  texture->rgba = image.rgba;
  entry = {model, texture};
  return texture;
}

std::shared_ptr<const TextureAsset> materialTexture(const std::shared_ptr<const ModelAsset>& model,
                                                    const MaterialData& material) {
  // A named texture wins over an embedded image, and its result is returned as it is, without
  // falling back to the embedded one.
  if (!material.textureName.empty()) return loadTexture(fileStem(material.textureName));
  const int image = material.embeddedImage;
  if (image >= 0 && static_cast<std::size_t>(image) < model->images.size() &&
      !model->images[static_cast<std::size_t>(image)].rgba.empty()) {
    return embeddedTexture(model, image);
  }
  return nullptr;
}

// Works for one call: it keeps references to the object and to the caller's shared pointer, so it
// must not outlive either. A node that no root reaches keeps its null in objects_ and gets no
// renderer.
class ModelBuilder {
 public:
  ModelBuilder(GameObject& object, const std::shared_ptr<const ModelAsset>& model)
      : object_(object), model_(model), objects_(model->nodes.size(), nullptr) {}

  void build() {
    const std::vector<int>& roots = model_->sceneRoots;
    // With a single root the given object takes its place, so the root's own name and local
    // placement are not applied. An empty root list falls to the loop below and creates nothing.
    if (roots.size() == 1 && validNode(roots.front())) {
      const int root = roots.front();
      objects_[static_cast<std::size_t>(root)] = &object_;
      addChildren(root, object_);
    } else {
      for (int root : roots) {
        if (validNode(root)) addNode(root, object_);
      }
    }
    // Meshes wait for the whole tree, because a skin may use joints whose nodes come after the
    // mesh's node. Objects added here for extra parts are not entered in objects_, so the loop
    // covers model nodes only.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i]) addMesh(static_cast<int>(i), *objects_[i]);
    }
  }

 private:
  bool validNode(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < model_->nodes.size();
  }

  // Creates the node's object, then its children, depth first. The recursion relies on the child
  // lists forming a tree, without cycles.
  void addNode(int index, GameObject& parent) {
    const ModelNode& node = model_->nodes[static_cast<std::size_t>(index)];
    GameObject& o = object_.scene().createObject(node.name, &parent.transform());
    o.setLayer(object_.layer());
    Transform& t = o.transform();
    t.setLocalPosition(node.local.translation);
    t.setLocalRotation(node.local.rotation);
    t.setLocalScale(node.local.scale);
    objects_[static_cast<std::size_t>(index)] = &o;
    addChildren(index, o);
  }

  void addChildren(int index, GameObject& o) {
    for (int child : model_->nodes[static_cast<std::size_t>(index)].children) {
      if (validNode(child)) addNode(child, o);
    }
  }

  void addMesh(int index, GameObject& o) {
    const ModelNode& node = model_->nodes[static_cast<std::size_t>(index)];
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= model_->meshes.size()) return;
    const ModelMesh& mesh = model_->meshes[static_cast<std::size_t>(node.mesh)];
    for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
      GameObject* target = &o;
      if (p > 0) {
        target = &object_.scene().createObject(node.name + "." + std::to_string(p), &o.transform());
        target->setLayer(object_.layer());
      }
      addPart(node, mesh, p, *target);
    }
  }

  void addPart(const ModelNode& node, const ModelMesh& mesh, std::size_t p, GameObject& o) {
    const MeshPart& part = mesh.parts[p];
    // Decided part by part: a node with a skin still gets a plain renderer for a part without
    // skinning data. The cast before bindJoints() relies on this same flag having chosen the
    // component type.
    const bool skinned = node.skin >= 0 &&
                         static_cast<std::size_t>(node.skin) < model_->skins.size() &&
                         part.data.skinned();
    MeshRenderer& renderer =
        skinned ? o.addComponent<SkinnedMeshRenderer>() : o.addComponent<MeshRenderer>();
    // Shares the model's geometry: the mesh keeps the model alive, nothing is copied.
    renderer.setMesh(std::shared_ptr<const MeshData>(model_, &part.data));
    if (mesh.far.mesh >= 0) {  // the loader checked it pairs part for part
      const ModelMesh& far = model_->meshes[static_cast<std::size_t>(mesh.far.mesh)];
      renderer.setFarMesh(std::shared_ptr<const MeshData>(model_, &far.parts[p].data),
                          mesh.far.screenHeight);
    }
    if (part.material >= 0 && static_cast<std::size_t>(part.material) < model_->materials.size()) {
      const MaterialData& material = model_->materials[static_cast<std::size_t>(part.material)];
      renderer.color = material.baseColor;
      renderer.unlit = material.unlit;
      // Only the base colour's alpha decides; the texture's alpha is not looked at. An alpha of
      // 0.5 blends, 1 stays opaque.
      renderer.transparent = material.baseColor.a < 1.0f;
      renderer.texture = materialTexture(model_, material);
    }
    if (skinned) {
      bindJoints(model_->skins[static_cast<std::size_t>(node.skin)],
                 static_cast<SkinnedMeshRenderer&>(renderer));
    }
  }

  // Fills three parallel lists with exactly one entry per joint, failed ones included. Skipping an
  // entry would shift the later joints away from their matrices.
  void bindJoints(const Skin& skin, SkinnedMeshRenderer& renderer) {
    // The first skinned part builds the name map and later parts reuse it.
    if (byName_.empty()) collectByName(object_.transform());
    renderer.joints.clear();
    renderer.jointLives.clear();
    renderer.inverseBind.clear();
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
      const int node = skin.joints[j];
      const std::string& name =
          validNode(node) ? model_->nodes[static_cast<std::size_t>(node)].name : std::string();
      // The lookup goes by object name, not node index, so joints with the same name share one
      // object. The map leaves out object_ itself, hence the separate test for the root.
      auto it = byName_.find(name);
      // The root node is the object itself, whatever the scene named it.
      if (validNode(node) && objects_[static_cast<std::size_t>(node)] == &object_) {
        renderer.joints.push_back(&object_.transform());
        renderer.jointLives.push_back(object_.liveness());
      } else if (it == byName_.end()) {
        logError(model_->path + ": skin joint " + std::to_string(j) + " ('" + name +
                 "') names no object under '" + object_.path() + "'; it stays in its bind pose");
        renderer.joints.push_back(nullptr);
        renderer.jointLives.push_back(nullptr);
      } else {
        renderer.joints.push_back(it->second);
        renderer.jointLives.push_back(it->second->gameObject().liveness());
      }
      // A joint beyond the end of the matrix list gets the identity: with 3 joints and 2 matrices,
      // joint 2 does.
      renderer.inverseBind.push_back(
          j < skin.inverseBindMatrices.size() ? skin.inverseBindMatrices[j] : Mat4(1.0f));
    }
  }

  // The object's descendants by name, the first in depth-first order winning.
  void collectByName(Transform& t) {
    for (Transform* child : t.children()) {
      // emplace() leaves an existing name alone, which is what lets the first object win; a parent
      // is entered before its own children.
      byName_.emplace(child->gameObject().name(), child);
      collectByName(*child);
    }
  }

  GameObject& object_;
  const std::shared_ptr<const ModelAsset>& model_;
  std::vector<GameObject*> objects_;  // by node index
  std::map<std::string, Transform*> byName_;
};

}  // namespace

void instantiateModel(GameObject& object, const std::shared_ptr<const ModelAsset>& model) {
  if (!model) return;
  ModelBuilder(object, model).build();
}

void registerModelExtension() {
  SceneLoader::global().addObjectExtension(
      "model", [](GameObject& object, const nlohmann::json& value, const LoadContext& ctx,
                  const std::string& jsonPath) {
        // The steps after each check count on ctx.fail() not returning: get() below needs a
        // string, and instantiateModel() would silently ignore a null model.
        if (!value.is_string()) {
          ctx.fail(jsonPath,
                   "expected a model name such as \"models/horse\", found " + value.dump());
        }
        const std::string name = value.get<std::string>();
        const std::string file = assetPath(name + ".glb");
        // Checked before loading so that a missing file and an unreadable one give different
        // messages.
        if (!fileExists(file)) {
          ctx.fail(jsonPath, "expected the name of a model file, found \"" + name + "\" (" + file +
                                 " does not exist)");
        }
        auto model = loadModelAsset(name);
        if (!model) {
          ctx.fail(jsonPath, "expected a readable model, found \"" + name +
                                 "\", which failed to load (see the message before)");
        }
        instantiateModel(object, model);
      });
}

}  // namespace engine
