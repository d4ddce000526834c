// Catalogue: every interface sprite of the game by name, with how to draw it and what the
// engine and the scenes need to know about it (pivot, the areas where the game writes text or
// places buttons, animation frames). Adding a sprite means adding one entry here.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/sprites/canvas.h"
#include "tools/sprites/text.h"

namespace sprites {

// A named rectangle inside a sprite, in pixels from its top-left corner.
struct Area {
  std::string name;
  float x = 0, y = 0, width = 0, height = 0;
};

struct SpriteDef {
  SpriteDef(std::string spriteName, std::function<Canvas()> drawIt,
            std::vector<Area> spriteAreas = {})
      : name(std::move(spriteName)), draw(std::move(drawIt)), areas(std::move(spriteAreas)) {}

  std::string name;
  std::function<Canvas()> draw;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom-left corner
  std::vector<Area> areas;
  int frames = 1;  // a strip of equal frames side by side
};

using Catalogue = std::vector<SpriteDef>;

void addButtons(Catalogue& out, const Font& font);
void addPanels(Catalogue& out, const Font& font);
void addHud(Catalogue& out, const Font& font);
void addScenery(Catalogue& out, const Font& font);
void addAds(Catalogue& out, const Font& font);

// All of the above, in contact-sheet order.
Catalogue allSprites(const Font& font);

}  // namespace sprites
