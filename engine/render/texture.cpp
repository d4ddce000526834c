/*
 * Uploads RGBA pixels as mipmapped GL textures, each owned by one Texture object that deletes it,
 * and caches textures loaded by name. TextureCache::get loads an image on first request and hands
 * out a shared magenta texture when loading fails.
 */
#include "engine/render/texture.h"

#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {

// Null pixels or an empty size give a Texture with id 0 and no GL calls. Otherwise pixels must
// hold width * height * 4 bytes.
Texture Texture::fromRgba(const std::uint8_t* pixels, int width, int height) {
  Texture texture;
  if (!pixels || width <= 0 || height <= 0) return texture;
  // Premultiplied alpha keeps filtered edges of sprites and glyphs free of dark fringes.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> premultiplied(pixels, pixels + count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = &premultiplied[i * 4];
    const unsigned alpha = p[3];
    if (alpha == 255) continue;
    // Adding 127 rounds the division to nearest: 200 at alpha 128 becomes 100.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * alpha + 127) / 255);
  }
  glGenTextures(1, &texture.id_);
  glBindTexture(GL_TEXTURE_2D, texture.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  texture.width_ = width;
  texture.height_ = height;
  return texture;
}

// The source is left with id 0, so its destructor deletes nothing.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

// The old texture is deleted before the new id is taken; the self check stops an object from
// deleting the texture it keeps.
Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

// Created on first use, so a GL context must be current by then.
const Texture& TextureCache::fallback() {
  if (!fallback_) {
    const std::uint8_t magenta[4] = {255, 0, 255, 255};
    fallback_ = std::make_unique<Texture>(Texture::fromRgba(magenta, 1, 1));
  }
  return *fallback_;
}

// A failed load is stored as a null entry, so the file is tried and the error logged once per name
// until clear.
const Texture& TextureCache::get(const std::string& name) {
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    const std::string path = assetPath(name + ".png");
    auto image = loadImageFile(path);
    std::unique_ptr<Texture> texture;
    if (image) {
      texture = std::make_unique<Texture>(Texture::fromImage(*image));
    } else {
      logError("texture \"" + name + "\": " + image.error() + "; showing magenta instead");
    }
    found = textures_.emplace(name, std::move(texture)).first;
  }
  return found->second ? *found->second : fallback();
}

// Textures from earlier get calls must not be used after this. Failed names are forgotten too and
// will be tried again; the fallback is kept.
void TextureCache::clear() {
  textures_.clear();
}

}  // namespace engine
