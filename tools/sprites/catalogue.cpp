/*
 * Passes one list through the group functions in turn; main draws in that order.
 */
#include "tools/sprites/catalogue.h"

namespace sprites {

Catalogue allSprites(const Font& font) {
  Catalogue all;
  addButtons(all, font);
  addPanels(all, font);
  addHud(all, font);
  addScenery(all, font);
  addAds(all, font);
  return all;
}

}  // namespace sprites
