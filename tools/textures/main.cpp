// gen_textures: paints the game's textures into <assets-dir>/textures/ as PNG files: the four
// horse coats, ground grass and path, the sky panorama and the props' palette.
//
//   gen_textures <assets-dir>
//
// Output is the same on every run. A file that cannot be written prints one line naming it
// and exits with status 1.
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/models/horse_atlas.h"
#include "tools/textures/coats.h"
#include "tools/textures/scenery.h"

int main(int argc, char** argv) {
  using namespace tools::textures;
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_textures <assets-dir>\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::function<Canvas()>>> outputs;
  for (std::size_t i = 0; i < tools::horse_atlas::kCoatFiles.size(); ++i) {
    const int coat = static_cast<int>(i) + 1;
    outputs.emplace_back(tools::horse_atlas::kCoatFiles[i], [coat] { return paintCoat(coat); });
  }
  outputs.insert(outputs.end(), {
                                    {"ground_grass.png", paintGrass},
                                    {"ground_path.png", paintPath},
                                    {"sky.png", paintSky},
                                    {"palette.png", paintPalette},
                                });
  try {
    for (const auto& [name, paint] : outputs) {
      const Canvas canvas = paint();
      canvas.savePng(std::string(argv[1]) + "/textures/" + name);
      std::printf("%-20s %dx%d\n", name.c_str(), canvas.width(), canvas.height());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_textures: %s\n", e.what());
    return 1;
  }
  return 0;
}
