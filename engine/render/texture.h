// Textures on the GPU and the cache that loads them by resource name.
//
// A Texture owns one GL texture (RGBA8 with mipmaps); it is created from RGBA pixels in memory
// (straight alpha; stored premultiplied, which is what every shader of the renderer expects).
// Images go up top row first, so uv (0, 0) is the image's top-left corner, as in glTF.
// Wrapping and filtering are chosen by the renderer per draw, not per texture.
//
// TextureCache::get("sprites/play") loads assetPath("sprites/play.png") once. A missing or
// broken file logs one error naming the file and yields the cache's 1x1 magenta fallback, so a
// bad asset shows up on screen instead of crashing. Needs a current GL context.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/image.h"

namespace engine {

class Texture {
 public:
  Texture() = default;
  // pixels: width * height * 4 bytes, top row first, straight (not premultiplied) alpha.
  static Texture fromRgba(const std::uint8_t* pixels, int width, int height);
  static Texture fromImage(const Image& image) {
    return fromRgba(image.rgba.data(), image.width, image.height);
  }

  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return id_ != 0; }

 private:
  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

class TextureCache {
 public:
  // The texture for a resource name; the fallback when the file is missing or broken.
  // The reference stays valid until clear() or the cache's destruction.
  const Texture& get(const std::string& name);
  const Texture& fallback();
  bool isFallback(const Texture& texture) const { return &texture == fallback_.get(); }
  // Forgets every texture, failed names included (they are tried again on the next get).
  void clear();

 private:
  std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;  // null: failed to load
  std::unique_ptr<Texture> fallback_;
};

}  // namespace engine
