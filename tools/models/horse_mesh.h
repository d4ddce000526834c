// The horse's skinned body mesh: one primitive built from lofted parts (barrel, neck, head,
// ears, forelock, mane, tail, four legs, hooves), mapped into the coat atlas of horse_atlas.h
// and weighted to the joints of horse_rig.h with at most four joints per vertex. The far detail
// is the same body with fewer segments and rings and no eye domes, for a horse small on screen:
// same atlas regions and weights, every vertex on the near surface.
#pragma once
#include "tools/models/model_file.h"

namespace tools::horse {

enum class Detail { Near, Far };

MeshGeometry buildBodyMesh(Detail detail);

}  // namespace tools::horse
