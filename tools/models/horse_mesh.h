// The horse's skinned body mesh: one primitive built from lofted parts (barrel, neck, head,
// ears, forelock, mane, tail, four legs, hooves), mapped into the coat atlas of horse_atlas.h
// and weighted to the joints of horse_rig.h with at most four joints per vertex.
#pragma once
#include "tools/models/model_file.h"

namespace tools::horse {

MeshGeometry buildBodyMesh();

}  // namespace tools::horse
