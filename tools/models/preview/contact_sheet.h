// The contact sheet: one PNG with the horse in each coat from the riding camera, from the side
// and in every clip, then every world model and the ground and sky textures, each tile
// labelled, for a quick look at all generated art at once.
#pragma once
#include <string>

namespace tools::preview {

// Reads <assets>/models/*.glb and <assets>/textures/*.png; throws std::runtime_error naming a
// file that is missing or broken.
void saveContactSheet(const std::string& assets, const std::string& out);

}  // namespace tools::preview
