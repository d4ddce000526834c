// The textures around the horse: tileable grass and riding-path ground, the sky panorama
// and the props' palette. The ground is painted at 512 x 512 and averaged down to 256 x 256:
// it is seen at a glancing angle and repeats, so the smaller file loses little, and the
// averaging keeps the thin grass blades smooth instead of jagged.
#pragma once
#include "tools/textures/canvas.h"

namespace tools::textures {

Canvas paintGrass();    // 256 x 256, tiles in both directions
Canvas paintPath();     // 256 x 256, tiles in both directions
Canvas paintSky();      // 1024 x 512 panorama: zenith at the top row, horizon at the middle
Canvas paintPalette();  // the swatches of tools/models/palette.h

}  // namespace tools::textures
