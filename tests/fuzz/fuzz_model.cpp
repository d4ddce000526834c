// glTF and GLB models: any file gives a model or one message, never a crash. The first byte
// picks the file name's ending, which decides how it is read.
#include "engine/animation/model_asset.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string path = fuzz::scratchDir() + (data[0] % 2 ? "/model.glb" : "/model.gltf");
  fuzz::writeFile(path, {data + 1, size - 1});
  auto model = engine::loadModel(path);
  fuzz::require(model.ok() || !model.error().empty());
  return 0;
}
