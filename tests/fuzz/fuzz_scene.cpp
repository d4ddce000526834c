// Scene files, prefab files and the build list, with every component type of the game
// registered: any text gives a scene or one message, never a crash. The first byte picks the
// reader.
#include <filesystem>

#include "engine/core/core.h"
#include "engine/core/files.h"
#include "game/game_types.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* engine = [] {
    const std::string root = fuzz::scratchDir() + "/assets";
    std::filesystem::create_directories(root + "/prefabs");
    engine::setAssetRoot(root);
    game::registerGameTypes();
    return new engine::Engine();
  }();
  (void)engine;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string root = engine::assetRoot();
  switch (data[0] % 3) {
    case 0: {
      engine::Scene scene("Fuzz");
      (void)engine::SceneLoader::global().buildScene(text, "Fuzz.json", scene);
      break;
    }
    case 1: {
      fuzz::writeFile(root + "/prefabs/Fuzz.json", {data + 1, size - 1});
      engine::Scene scene("Fuzz");
      (void)engine::SceneLoader::global().buildScene(
          R"({"objects": [{"prefab": "Fuzz"}, {"prefab": "Fuzz", "name": "Again"}]})", "Fuzz.json",
          scene);
      break;
    }
    default: {
      fuzz::writeFile(root + "/build.json", {data + 1, size - 1});
      auto list = engine::loadBuildList(root + "/build.json");
      fuzz::require(list.ok() || !list.error().empty());
      break;
    }
  }
  return 0;
}
