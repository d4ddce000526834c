// PNG and other textures: any bytes give an image whose pixels match its size, or a message.
#include "engine/render/image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto image = engine::decodeImage({data, size}, "fuzz.png");
  if (image) {
    fuzz::require(image->width > 0 && image->height > 0);
    fuzz::require(image->rgba.size() == static_cast<std::size_t>(image->width) *
                                            static_cast<std::size_t>(image->height) * 4);
  }
  return 0;
}
