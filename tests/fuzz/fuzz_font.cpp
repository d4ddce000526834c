// Fonts: any bytes give a glyph atlas or one message, never a read outside the file.
#include "engine/render/font.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto atlas = engine::FontAtlas::bake({data, size}, "fuzz.ttf", 16.0f);
  fuzz::require(atlas.ok() || !atlas.error().empty());
  return 0;
}
