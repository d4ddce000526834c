/*
 * Converts between pixels, height-based offsets and normalised places.
 */
#include "game/horse/stick_geometry.h"

namespace game {

engine::Vec2 StickGeometry::offsetOf(engine::Vec2 pixel, engine::Vec2 screenSize) const {
  return (pixel - rest * screenSize) / screenSize.y;
}

engine::Vec2 StickGeometry::pixelOf(engine::Vec2 offset, engine::Vec2 screenSize) const {
  return rest * screenSize + offset * screenSize.y;
}

engine::Vec2 StickGeometry::placeOf(engine::Vec2 offset, engine::Vec2 screenSize) const {
  // On a 1280 by 640 screen an offset of 0.1 adds 0.05 across but 0.1 up.
  return rest + offset * screenSize.y / screenSize;
}

}  // namespace game
