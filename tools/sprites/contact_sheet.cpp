/*
 * Lays out the sprites named in a manifest on a grid, loading each PNG, shrinking it if it is too
 * big for its cell, and painting tile, picture and name in that order. The first manifest or
 * picture that fails to load ends the work before anything is saved.
 */
#include "tools/sprites/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/sprites/canvas.h"
#include "tools/sprites/manifest.h"
#include "tools/sprites/palette.h"

namespace sprites {

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 200;
constexpr int kThumbHeight = 140;
constexpr int kLabelHeight = 26;
constexpr int kCellHeight = kThumbHeight + kLabelHeight + 8;

}  // namespace

engine::Expected<bool> writeContactSheet(const std::string& spritesDir, const Font& font,
                                         const std::string& outPath) {
  auto names = readManifestNames(spritesDir + "/sprites.json");
  if (!names) return engine::Error{names.error()};

  // Rounds up so that a partly filled last row gets its space: 9 names give (9 + 7) / 8 = 2 rows.
  const int rows = (static_cast<int>(names->size()) + kColumns - 1) / kColumns;
  Canvas sheet(kColumns * kCellWidth, rows * kCellHeight);
  // A shape that is one pixel inside everywhere covers the whole sheet, so this paints the
  // background.
  sheet.fill([](Vec2) { return -1.0f; }, rgb(0x8d93a6));
  for (std::size_t i = 0; i < names->size(); ++i) {
    const std::string& name = (*names)[i];
    auto sprite = Canvas::loadPng(spritesDir + "/" + name + ".png");
    if (!sprite) return engine::Error{sprite.error()};
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const float x0 = static_cast<float>(col * kCellWidth),
                y0 = static_cast<float>(row * kCellHeight);
    sheet.fill(roundedBox({x0 + kCellWidth * 0.5f, y0 + kCellHeight * 0.5f},
                          {kCellWidth * 0.5f - 3.0f, kCellHeight * 0.5f - 3.0f}, 8.0f),
               rgb(0xa9aec0));
    // Never enlarge: small sprites show at their real size.
    const float scale =
        std::min({1.0f, (kCellWidth - 12.0f) / static_cast<float>(sprite->width()),
                  static_cast<float>(kThumbHeight) / static_cast<float>(sprite->height())});
    // Keeps very flat or narrow sprites visible: 1000 by 2 pixels at scale 0.188 would have a
    // height of 0.38, which rounds to 0.
    const int w = std::max(1, static_cast<int>(std::lround(sprite->width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite->height() * scale)));
    const Canvas thumb = scale < 1.0f ? sprite->downscaled(w, h) : *sprite;
    // Centres the picture in the thumbnail area, which starts 4 pixels below the cell's top.
    sheet.draw(thumb, static_cast<int>(x0) + (kCellWidth - w) / 2,
               static_cast<int>(y0) + 4 + (kThumbHeight - h) / 2);
    const float size = font.fitSize(name, 17.0f, kCellWidth - 10.0f);
    sheet.fill(
        font.line(name, size,
                  {x0 + kCellWidth * 0.5f, y0 + kThumbHeight + 8.0f + kLabelHeight * 0.45f}, 1.0f),
        palette::kInk);
  }
  return sheet.savePng(outPath);
}

}  // namespace sprites
