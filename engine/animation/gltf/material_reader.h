// Materials and images of a glTF model. A base colour texture becomes an embedded image index
// when the image is inside the file, or a texture resource name (the uri without its
// extension) when it is a separate file. Embedded images are decoded to RGBA8 with stb_image.
// Problems throw LoadError.
#pragma once
#include <string>

#include "engine/animation/gltf/tinygltf.h"
#include "engine/animation/model_asset.h"

namespace engine::gltf {

MaterialData readMaterial(const tinygltf::Model& model, std::size_t index);
ImageData readImage(const tinygltf::Model& model, std::size_t index);

// tinygltf's image hook. Images inside data uris are decoded here; images in buffer views are
// left to readImage(), which checks the view's range first (tinygltf does not).
bool loadImageData(tinygltf::Image* image, const int index, std::string* err, std::string* warn,
                   int requestedWidth, int requestedHeight, const unsigned char* bytes, int size,
                   void* user);

}  // namespace engine::gltf
