// The joystick's shape on the screen, in one place: where its knob rests, how far the knob may
// go and how big the knob and its ring are drawn. Offsets from the rest place are measured in
// screen heights on both axes, and the sizes in pixels of the 640-pixel-high reference screen,
// scaled with the screen's height as screen images are; so the stick is round, and its knob
// travels as far every way, at every screen shape. The rest place is in normalised screen
// units, so it keeps its share of the screen's width.
//
//   const StickGeometry g = stick.geometry();
//   engine::Vec2 offset = clampToReach(g.offsetOf(pixel, screenSize), g.reach);
//   knobTransform.setPosition({g.placeOf(offset, screenSize), z});
#pragma once
#include "engine/math/math.h"

namespace game {

struct StickGeometry {
  engine::Vec2 rest{0.0f};  // the knob's rest place, normalised screen units
  float reach = 0.05f;      // how far the knob's centre may leave it, screen heights
  float knobSize = 96.0f;   // the knob's picture, reference pixels across
  float ringSize = 200.0f;  // the ring's picture, reference pixels across

  // A screen pixel's offset from the rest place, in screen heights (x right, y up).
  engine::Vec2 offsetOf(engine::Vec2 pixel, engine::Vec2 screenSize) const;
  // The pixel at an offset from the rest place.
  engine::Vec2 pixelOf(engine::Vec2 offset, engine::Vec2 screenSize) const;
  // Where a screen image sits (normalised screen units) at an offset from the rest place.
  engine::Vec2 placeOf(engine::Vec2 offset, engine::Vec2 screenSize) const;
};

}  // namespace game
