/*
 * Lays previews of the models and textures out in a grid of labelled square tiles and saves the
 * grid as one PNG. The list of tiles is built first, from the clips found in the horse model,
 * because its length sets the sheet's height. Each tile is then drawn as an image of its own,
 * labelled, and copied into its cell. Models and textures are loaded when a tile first needs them
 * and kept for later tiles.
 */
#include "tools/models/preview/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "tools/models/horse_atlas.h"
#include "tools/models/preview/preview.h"
#include "tools/models/preview/tiny_font.h"

namespace tools::preview {
namespace {

constexpr int kTile = 176;
constexpr int kColumns = 8;

// An empty label marks a blank cell, which saveContactSheet skips, so a tile to be drawn needs a
// label.
struct Tile {
  std::string label;
  std::string model;  // file under models/, or empty for a texture tile
  View view = View::Quarter;
  std::string clip;
  float time = 0.0f;
  std::string texture;  // under textures/: the coat to show, or the texture tile itself
  bool far = false;     // the model's far meshes
};

// A row per coat: from the riding camera, from the side, then every clip of the horse from the
// side at a telling moment (a third of the way into a gait's cycle, the height of a jump or a
// rearing).
std::vector<Tile> tiles(const GltfScene& horse) {
  // Each coat's tiles are padded with blanks to a whole row, so the next coat starts at the left
  // edge: with seven clips a coat has 9 tiles and gets 7 blanks.
  std::vector<Tile> t;
  for (std::size_t coat = 0; coat < horse_atlas::kCoatFiles.size(); ++coat) {
    const std::string file = horse_atlas::kCoatFiles[coat];
    const std::string number = std::to_string(coat + 1);
    t.push_back({"rider " + number, "horse.glb", View::Rider, "", 0.0f, file});
    t.push_back({"side " + number, "horse.glb", View::Right, "", 0.0f, file});
    for (const SceneClip& clip : horse.clips) {
      const bool once = clip.name == "Jump" || clip.name == "Rearing";
      // A 1.2 s clip is drawn at 0.54 s if it is a jump or rearing, else at about 0.40 s.
      const float time = clip.duration * (once ? 0.45f : 0.33f);
      char label[64];
      std::snprintf(label, sizeof label, "%s %.2f", clip.name.c_str(), static_cast<double>(time));
      t.push_back({label, "horse.glb", View::Right, clip.name, time, file});
    }
    while (t.size() % kColumns != 0) t.push_back({"", "", View::Quarter, "", 0.0f, ""});
  }
  for (const char* model : {"carrot", "horseshoe", "tree_broadleaf", "tree_pine", "fence", "rock",
                            "haybale", "barn", "sign", "lantern", "flag", "hill"}) {
    t.push_back({model, std::string(model) + ".glb", View::Quarter, "", 0.0f, ""});
  }
  t.push_back({"horse far", "horse.glb", View::Quarter, "", 0.0f, "", true});
  t.push_back({"tree far", "tree_broadleaf.glb", View::Quarter, "", 0.0f, "", true});
  for (const char* texture : {"ground_grass", "ground_path", "sky"}) {
    t.push_back({texture, "", View::Quarter, "", 0.0f, std::string(texture) + ".png"});
  }
  return t;
}

Image scaled(const Image& source, int size) {
  Image out(size, size, {0, 0, 0, 255});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Takes the nearest source pixel without blending, and stretches a source that is not
      // square. At 176 pixels from a 256-pixel width, x = 175 reads column 254, so the index stays
      // inside the source.
      out.set(x, y, source.at(x * source.width / size, y * source.height / size));
    }
  }
  return out;
}

}  // namespace

void saveContactSheet(const std::string& assets, const std::string& out) {
  std::map<std::string, std::unique_ptr<GltfScene>> scenes;
  scenes["horse.glb"] = std::make_unique<GltfScene>(loadGltfScene(assets + "/models/horse.glb"));
  const std::vector<Tile> list = tiles(*scenes["horse.glb"]);
  // Rounds up, so a last row that is only partly filled still gets its height.
  const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
  Image sheet(kColumns * kTile, rows * kTile, {40, 40, 40, 255});
  std::map<std::string, Image> textures;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Tile& tile = list[i];
    if (tile.label.empty()) continue;  // the rest of a row left blank
    if (!tile.texture.empty() && !textures.count(tile.texture)) {
      textures[tile.texture] = loadPng(assets + "/textures/" + tile.texture);
    }
    Image image;
    if (tile.model.empty()) {
      image = scaled(textures[tile.texture], kTile);
    } else {
      // A model's first use creates a null entry here, filled just below; the horse and the
      // broadleaf tree are thus loaded once for several tiles.
      auto& scene = scenes[tile.model];
      if (!scene)
        scene = std::make_unique<GltfScene>(loadGltfScene(assets + "/models/" + tile.model));
      // The options point into the map, whose entries stay where they are when others are added.
      PreviewOptions options{tile.view,
                             tile.clip,
                             tile.time,
                             kTile,
                             tile.texture.empty() ? nullptr : &textures[tile.texture],
                             tile.far};
      image = renderPreview(*scene, options);
    }
    // Each character takes 12 pixels, so 15 of them would need 186 and the box is cut at the
    // tile's edge.
    const int labelWidth = static_cast<int>(tile.label.size()) * 12 + 6;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < std::min(labelWidth, kTile); ++x) image.set(x, y, {245, 245, 240, 255});
    }
    drawText(image, 4, 3, tile.label, {20, 20, 20, 255}, 2);
    const int ox = static_cast<int>(i % kColumns) * kTile,
              oy = static_cast<int>(i / kColumns) * kTile;
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) sheet.set(ox + x, oy + y, image.at(x, y));
    }
  }
  savePng(sheet, out);
}

}  // namespace tools::preview
