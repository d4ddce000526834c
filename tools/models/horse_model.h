// The ridden horse as a model file: scene root "Horse" whose first child "Body" is the skinned
// mesh (one material, its base colour texture the coat ponyTexture_01.png, which the game
// swaps for the chosen horse), and whose second child "Root" is the skeleton's root joint. The
// body names a lower-detail far mesh ("BodyFar", same skin) for a horse small on screen.
#pragma once
#include "tools/models/model_file.h"

namespace tools::horse {

ModelFile buildHorse();

}  // namespace tools::horse
