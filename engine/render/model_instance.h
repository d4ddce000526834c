// Model instances: a model file's node tree built as scene objects under one object.
//
//   {"name": "Horse", "model": "models/horse", "components": [{"type": "Animation", ...}]}
//
// The scene-file key "model" (a resource name: assets/<name>.glb) builds the tree when the
// object is loaded, before the entry's children and components, so those may refer to the
// nodes ("on": "Body"). The object stands for the model's single scene root (its own placement
// replaces the root node's); with several roots each becomes a child. Below, every node becomes
// a child object in file order with its local position, rotation and scale. Mesh nodes get a
// MeshRenderer, or a SkinnedMeshRenderer whose joints are the objects named as the skin's joint
// nodes; a mesh of several parts puts each extra part on a child object "<node>.<n>". Materials
// give the base colour and texture: a texture file by its file name ("../textures/coat.png"
// shows the texture "coat"), an image stored in the file as it is. New objects take the
// object's layer.
//
// Model files hold the game's own axes (Y up, +Z forward, +X right, left-handed), which the
// renderer and the Animation component take as they are.
//
// A missing or unreadable model stops the scene load with one message naming the file.
#pragma once
#include <memory>

#include "engine/animation/model_asset.h"

namespace engine {

class GameObject;

// Builds the model's nodes under `object` (see above). Skin joints a model names but no
// object carries are left in their bind pose, with one error naming the model and joint.
void instantiateModel(GameObject& object, const std::shared_ptr<const ModelAsset>& model);

// Registers the "model" object key with the scene loader.
void registerModelExtension();

}  // namespace engine
