/*
 * Lays out a fixed list of labelled tiles on a grid and saves them as one PNG. The list is built
 * first, since its length sets the height of the sheet. Each tile then becomes a square image,
 * either a shrunken texture or a rendered model, gets its label painted on and is copied into its
 * cell. Models and textures are kept in maps for the whole run, so a file shared by several tiles
 * is read once.
 */
#include "tools/models/preview/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "tools/models/preview/preview.h"
#include "tools/models/preview/tiny_font.h"

namespace tools::preview {
namespace {

constexpr int kTile = 176;
constexpr int kColumns = 6;

struct Tile {
  std::string label;
  std::string model;  // file under models/, or empty for a texture tile
  View view = View::Quarter;
  std::string clip;
  float time = 0.0f;
  std::string texture;  // under textures/: the coat to show, or the texture tile itself
};

std::vector<Tile> tiles() {
  std::vector<Tile> t;
  for (int coat = 1; coat <= 4; ++coat) {
    const std::string name = "ponyTexture_0" + std::to_string(coat) + ".png";
    t.push_back({"coat " + std::to_string(coat), "horse.glb", View::Quarter, "", 0.0f, name});
  }
  t.push_back({"rider view", "horse.glb", View::Rider, "", 0.0f, "ponyTexture_01.png"});
  t.push_back({"front", "horse.glb", View::Front, "", 0.0f, "ponyTexture_02.png"});
  const std::pair<const char*, float> moments[] = {
      {"Idle", 0.9f},   {"Trot", 0.12f},   {"Trot", 0.3f},    {"Gallop", 0.1f},
      {"Gallop", 0.3f}, {"Gallop", 0.45f}, {"Gallop", 0.65f}, {"Jump", 0.3f},
      {"Jump", 0.58f},  {"Jump", 0.8f},    {"Rearing", 0.9f}, {"Rearing", 1.2f}};
  // Cycles the coat numbers 1, 2, 3, 4, 1 and so on, so the twelve moments show each coat three
  // times.
  int moment = 0;
  for (const auto& [clip, time] : moments) {
    char label[64];
    std::snprintf(label, sizeof label, "%s %.2f", clip, static_cast<double>(time));
    // The coats take turns, so each is seen in motion too.
    const std::string coat = "ponyTexture_0" + std::to_string(moment++ % 4 + 1) + ".png";
    t.push_back({label, "horse.glb", View::Right, clip, time, coat});
  }
  for (const char* model : {"carrot", "tree_broadleaf", "tree_pine", "fence", "rock", "haybale",
                            "barn", "sign", "lantern", "flag", "hill"}) {
    t.push_back({model, std::string(model) + ".glb", View::Quarter, "", 0.0f, ""});
  }
  for (const char* texture : {"ground_grass", "ground_path", "sky"}) {
    t.push_back({texture, "", View::Quarter, "", 0.0f, std::string(texture) + ".png"});
  }
  return t;
}

// Picks the nearest source pixel up and to the left, without blending. From a width of 1024 to
// 176, column 175 reads column 1018, so the lookup stays inside the source. A source that is not
// square is stretched to fit.
Image scaled(const Image& source, int size) {
  Image out(size, size, {0, 0, 0, 255});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      out.set(x, y, source.at(x * source.width / size, y * source.height / size));
    }
  }
  return out;
}

}  // namespace

void saveContactSheet(const std::string& assets, const std::string& out) {
  const std::vector<Tile> list = tiles();
  // Rounds up so a part-filled last row still gets its space: 32 tiles in 6 columns give 37 / 6 =
  // 6 rows, with the last four cells left as background.
  const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
  Image sheet(kColumns * kTile, rows * kTile, {40, 40, 40, 255});
  std::map<std::string, std::unique_ptr<GltfScene>> scenes;
  std::map<std::string, Image> textures;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Tile& tile = list[i];
    if (!tile.texture.empty() && !textures.count(tile.texture)) {
      textures[tile.texture] = loadPng(assets + "/textures/" + tile.texture);
    }
    Image image;
    if (tile.model.empty()) {
      image = scaled(textures[tile.texture], kTile);
    } else {
      // The lookup creates an empty pointer for a new model, which marks it as not loaded yet; the
      // reference then fills that same map entry.
      auto& scene = scenes[tile.model];
      if (!scene)
        scene = std::make_unique<GltfScene>(loadGltfScene(assets + "/models/" + tile.model));
      // The coat is passed by address. That holds because a std::map does not move its elements
      // when others are added.
      PreviewOptions options{tile.view, tile.clip, tile.time, kTile,
                             tile.texture.empty() ? nullptr : &textures[tile.texture]};
      image = renderPreview(*scene, options);
    }
    // Allows 12 pixels a character plus a margin: 14 characters take 174 of the 176 pixels. A
    // longer label has its strip cut at the tile's edge, so the fill never writes outside the
    // image.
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
