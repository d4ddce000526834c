// gen_models: writes the game's models and previews them.
//
//   gen_models generate <assets-dir>            writes <assets-dir>/models/*.glb
//   gen_models preview <model.glb> <out.png> [--view right|left|rider|front|quarter|top]
//              [--clip NAME] [--time SECONDS] [--size PIXELS] [--texture PNG] [--far]
//   gen_models sheet <assets-dir> <out.png>     one contact sheet of every model and coat
//   gen_models info <model.glb>                 nodes, meshes (and far meshes), textures, clips
//                                               and events
//
// Output is the same on every run. Problems (an unwritable folder, a model that fails its own
// read-back check) print one line naming the file and exit with status 1.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/models/catalogue.h"
#include "tools/models/preview/contact_sheet.h"
#include "tools/models/preview/describe.h"
#include "tools/models/preview/gltf_scene.h"
#include "tools/models/preview/preview.h"

namespace {

using namespace tools;

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(path + ": cannot write");
}

int generate(const std::string& assets) {
  std::size_t total = 0;
  for (const CatalogueEntry& entry : catalogue()) {
    const std::string path = assets + "/models/" + entry.file;
    const ModelFile model = entry.build();
    const std::vector<std::uint8_t> bytes = model.toGlb();
    writeFile(path, bytes);
    // Read it back with the independent reader, so a broken file never leaves this tool.
    const preview::GltfScene check = preview::loadGltfScene(path);
    total += bytes.size();
    const std::size_t farTriangles = check.farTriangleCount();
    const std::string far = farTriangles ? "(far " + std::to_string(farTriangles) + ")" : "";
    std::printf("%-22s %6zu triangles %-10s %8zu bytes\n", entry.file, check.triangleCount(),
                far.c_str(), bytes.size());
  }
  std::printf("%-22s %35zu bytes\n", "total", total);
  return 0;
}

float number(const std::string& flag, const std::string& text) {
  try {
    std::size_t used = 0;
    const float value = std::stof(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(flag + " needs a number, got '" + text + "'");
}

int previewCommand(int argc, char** argv) {
  if (argc < 4) throw std::runtime_error("preview needs <model.glb> <out.png>");
  preview::PreviewOptions options;
  preview::Image texture;
  for (int i = 4; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--far") {  // the only flag without a value
      options.far = true;
      continue;
    }
    if (i + 1 == argc) throw std::runtime_error(flag + " needs a value");
    const std::string value = argv[++i];
    if (flag == "--view") {
      if (!preview::parseView(value, options.view))
        throw std::runtime_error("unknown view " + value);
    } else if (flag == "--clip") {
      options.clip = value;
    } else if (flag == "--time") {
      options.time = number(flag, value);
    } else if (flag == "--size") {
      options.size = static_cast<int>(number(flag, value));
    } else if (flag == "--texture") {
      texture = preview::loadPng(value);
      options.textureOverride = &texture;
    } else {
      throw std::runtime_error("unknown option " + flag);
    }
  }
  const preview::GltfScene scene = preview::loadGltfScene(argv[2]);
  preview::savePng(preview::renderPreview(scene, options), argv[3]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "generate" && argc == 3) return generate(argv[2]);
    if (command == "preview") return previewCommand(argc, argv);
    if (command == "info" && argc == 3) {
      std::fputs(preview::describeScene(preview::loadGltfScene(argv[2])).c_str(), stdout);
      return 0;
    }
    if (command == "sheet" && argc == 4) {
      preview::saveContactSheet(argv[2], argv[3]);
      return 0;
    }
    std::fprintf(stderr,
                 "usage: gen_models generate <assets-dir>\n"
                 "       gen_models preview <model.glb> <out.png> [--view V] [--clip C] [--time T]"
                 " [--size N] [--texture PNG] [--far]\n"
                 "       gen_models sheet <assets-dir> <out.png>\n"
                 "       gen_models info <model.glb>\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_models: %s\n", e.what());
    return 1;
  }
}
