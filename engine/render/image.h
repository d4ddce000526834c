// Image: RGBA8 pixels in memory, rows from the top, and the PNG reading and writing around it.
//
// decodeImage/loadImageFile return an Expected whose error names the file and what is wrong
// (missing, not an image); writePng logs one message naming the file when it fails.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/expected.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes PNG (or any format stb_image reads) into RGBA; `name` is used in the error message.
Expected<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name);
Expected<Image> loadImageFile(const std::string& path);

void flipRows(Image& image);
bool writePng(const Image& image, const std::string& path);

}  // namespace engine
