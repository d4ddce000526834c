// The five horse coats, painted into the atlas of tools/models/horse_atlas.h:
//   1 bay: brown with black mane, tail, ear tips and lower legs;
//   2 chestnut: copper with a flaxen mane and tail, a white blaze and white hind socks;
//   3 dapple grey: grey with light dapples, darker legs and muzzle, silver mane and tail;
//   4 pinto: white with large black patches, a black head with a blaze, black mane;
//   5 golden: burnished gold with a cream mane and tail and a blaze (the horseshoes' prize).
#pragma once
#include "tools/textures/canvas.h"

namespace tools::textures {

// The coats' size is the atlas's divided by this.
inline constexpr int kCoatDownscale = 2;

Canvas paintCoat(int coat);  // coat 1..5; anything else throws std::invalid_argument

}  // namespace tools::textures
