// The textures around the horse: tileable grass and riding-path ground, the sky panorama
// and the props' palette.
#pragma once
#include "tools/textures/canvas.h"

namespace tools::textures {

Canvas paintGrass();    // 512 x 512, tiles in both directions
Canvas paintPath();     // 512 x 512, tiles in both directions
Canvas paintSky();      // 1024 x 512 panorama: zenith at the top row, horizon at the middle
Canvas paintPalette();  // the swatches of tools/models/palette.h

}  // namespace tools::textures
