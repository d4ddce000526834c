// Materials and images of a glTF model. A base colour texture becomes an embedded image index
// when the image is inside the file, or a texture resource name (the uri without its
// extension) when it is a separate file. Embedded images are decoded to RGBA8 with stb_image.
// Problems throw LoadError.
#pragma once
#include <string>

#include "engine/animation/gltf/document.h"
#include "engine/animation/model_asset.h"

namespace engine::gltf {

MaterialData readMaterial(const Document& model, std::size_t index);
ImageData readImage(const Document& model, std::size_t index);

}  // namespace engine::gltf
