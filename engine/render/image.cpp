/*
 * Turns encoded image bytes into RGBA8 pixels and writes such pixels back out as PNG, with stb
 * doing the codec work. Decoding runs the cheap checks first: empty input, PNG chunk lengths, then
 * the size given in the header. Only after those does the full decode allocate pixels. Loading
 * from a path reads the bytes and takes the same route, with the path as the name in errors.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// No texture of ours comes near this; a damaged header must not ask for gigabytes.
constexpr int kLargestSide = 8192;

// A PNG chunk longer than what is left of the file is damage: stb_image would allocate it
// before finding out.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so a first chunk
  // with 13 data bytes moves `at` from 8 to 33.
  std::size_t at = 8;
  // A partial header at the end still gives the decoder a length to trust.
  while (bytes.size() - at >= 8) {
    const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                               (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    // Compared by subtraction because `at` never passes the end, whereas adding a huge length to
    // it could wrap where size_t has 32 bits.
    if (bytes.size() - at < 12 || length > bytes.size() - at - 12) return false;
    at += 12 + length;
  }
  return true;
}

}  // namespace

Expected<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) return Error{name + ": empty file, expected an image"};
  if (!pngChunksFit(bytes)) return Error{name + ": a PNG chunk runs past the end of the file"};
  int width = 0, height = 0, channels = 0;
  // Reads the dimensions without decoding. If that fails, the decode below still runs and supplies
  // the reason.
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                            &channels) &&
      (width > kLargestSide || height > kLargestSide)) {
    return Error{name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, more than the " + std::to_string(kLargestSide) + " a side we load"};
  }
  // The final 4 forces RGBA output, while `channels` receives the file's own count; the copy below
  // is therefore sized by 4.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
  if (!pixels) {
    return Error{name + ": not a readable image (" + std::string(stbi_failure_reason()) + ")"};
  }
  if (width <= 0 || height <= 0) {
    stbi_image_free(pixels);
    return Error{name + ": an image of no pixels"};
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
  // With five rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  }
}

bool writePng(const Image& image, const std::string& path) {
  // The size test keeps the encoder from reading past a buffer shorter than its dimensions claim.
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
