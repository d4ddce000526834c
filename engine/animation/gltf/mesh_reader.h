// The meshes of a glTF model: one MeshData per primitive, triangles only (lists, strips and
// fans become lists), and the far mesh its extras name. Missing normals are computed flat, as
// glTF asks. Problems throw LoadError.
#pragma once
#include "engine/animation/gltf/document.h"
#include "engine/animation/model_asset.h"

namespace engine::gltf {

ModelMesh readMesh(const Document& model, std::size_t index);

}  // namespace engine::gltf
