/*
 * Turns one material or one image of a parsed glTF document into the engine's own structs,
 * checking each index the file gives before following it. readMaterial() goes from material to
 * texture to image but only records a name or an image index, while readImage() gets the pixels.
 * The two share no state and meet through that image index: convert() reads the images in file
 * order, so the same number finds the image in the asset.
 */
#include "engine/animation/gltf/material_reader.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

#include "engine/animation/gltf/load_error.h"

namespace engine::gltf {
namespace {

bool isIndex(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

// "textures/ponyTexture_01.png" -> "textures/ponyTexture_01".
std::string withoutExtension(const std::string& uri) {
  // A dot counts only after the last slash. In "v1.2/body" the dot is at 2 and the slash at 4, so
  // the uri comes back whole instead of being cut to "v1".
  const std::size_t slash = uri.find_last_of('/');
  const std::size_t dot = uri.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return uri;
  return uri.substr(0, dot);
}

// Decodes any image stb_image reads; the empty string on success, else why it failed.
std::string decodeRgba8(const unsigned char* bytes, std::size_t size, ImageData& out) {
  // stb_image takes the length as an int, so a larger size would be mangled by the cast below.
  if (size == 0 || size > INT_MAX) return "its data is " + std::to_string(size) + " bytes";
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the image holds, so a 2 by 3 image gives 2 *
  // 3 * 4 = 24 bytes.
  stbi_uc* pixels =
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (!pixels) return stbi_failure_reason();
  out.width = width;
  out.height = height;
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return {};
}

}  // namespace

ImageData readImage(const Document& model, std::size_t index) {
  const doc::Image& source = model.images[index];
  const std::string label = describe("image", index, source.name);
  ImageData image;
  image.name = source.name;
  image.uri = source.uri;
  if (source.bufferView < 0) {
    // From a data uri, or a separate file left to the texture loader.
    if (!source.embedded.empty()) {
      const std::string problem =
          decodeRgba8(source.embedded.data(), source.embedded.size(), image);
      if (!problem.empty()) fail(label + " cannot be decoded: " + problem);
    }
    return image;
  }
  if (!isIndex(source.bufferView, model.bufferViews.size())) {
    fail(label + " refers to buffer view " + std::to_string(source.bufferView) +
         ", which does not exist");
  }
  const doc::BufferView& view = model.bufferViews[static_cast<std::size_t>(source.bufferView)];
  if (!isIndex(view.buffer, model.buffers.size())) {
    fail(label + ": buffer view " + std::to_string(source.bufferView) + " refers to buffer " +
         std::to_string(view.buffer) + ", which does not exist");
  }
  const doc::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
  // The length is compared with what is left after the offset, because adding two 64-bit numbers
  // from the file could wrap. With 100 bytes and offset 90, a length of 20 fails against 10. The
  // offset test goes first, or the subtraction itself could wrap.
  if (view.byteOffset > buffer.data.size() ||
      view.byteLength > buffer.data.size() - view.byteOffset) {
    fail(label + ": buffer view " + std::to_string(source.bufferView) +
         " runs past the end of buffer " + std::to_string(view.buffer));
  }
  const std::string problem =
      decodeRgba8(buffer.data.data() + view.byteOffset, view.byteLength, image);
  if (!problem.empty()) fail(label + " cannot be decoded: " + problem);
  return image;
}

MaterialData readMaterial(const Document& model, std::size_t index) {
  const doc::Material& source = model.materials[index];
  const std::string label = describe("material", index, source.name);
  MaterialData material;
  material.name = source.name;
  const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
  if (factor.size() != 4) {
    fail(label + " baseColorFactor has " + std::to_string(factor.size()) + " numbers, expected 4");
  }
  material.baseColor =
      glm::vec4(float(factor[0]), float(factor[1]), float(factor[2]), float(factor[3]));
  material.unlit = source.unlit;

  const int texture = source.pbrMetallicRoughness.baseColorTexture.index;
  if (texture < 0) return material;
  if (!isIndex(texture, model.textures.size())) {
    fail(label + " uses texture " + std::to_string(texture) + ", which does not exist");
  }
  const int image = model.textures[static_cast<std::size_t>(texture)].source;
  if (image < 0) return material;  // a texture whose image comes from an extension we skip
  if (!isIndex(image, model.images.size())) {
    fail(label + ": texture " + std::to_string(texture) + " uses image " + std::to_string(image) +
         ", which does not exist");
  }
  const doc::Image& sourceImage = model.images[static_cast<std::size_t>(image)];
  // The index kept is the image's, not the texture's: texture 3 with source 1 gives embeddedImage
  // 1.
  if (!sourceImage.uri.empty()) {
    material.textureName = withoutExtension(sourceImage.uri);
  } else {
    material.embeddedImage = image;
  }
  return material;
}

}  // namespace engine::gltf
