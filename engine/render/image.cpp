/*
 * Converts between encoded image bytes or files and tightly packed four-channel pixels, using the
 * stb libraries. Loading a file reads it whole and passes it to decodeImage, with the path as the
 * name for errors.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {

Expected<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) return Error{name + ": empty file, expected an image"};
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image return four channels whatever the file holds, so the copy below
  // can count on 4 bytes per pixel; channels is not used.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
  if (!pixels) {
    return Error{name + ": not a readable image (" + std::string(stbi_failure_reason()) + ")"};
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return image;
}

Expected<Image> loadImageFile(const std::string& path) {
  auto bytes = readBinaryFile(path);
  if (!bytes) return Error{bytes.error()};
  return decodeImage(*bytes, path);
}

void flipRows(Image& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  // Swaps rows in place from the outside in. With 5 rows, 0 and 4 swap, then 1 and 3, and row 2
  // stays.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  }
}

bool writePng(const Image& image, const std::string& path) {
  // The size test keeps stb from reading past the end of a pixel buffer shorter than its
  // dimensions claim.
  if (image.empty() ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    logError(path + ": cannot write an empty image");
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    logError(path + ": could not write the PNG file (folder missing or not writable?)");
    return false;
  }
  return true;
}

}  // namespace engine
