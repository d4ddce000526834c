// Trail ribbons: the quads of a trail, turned to face the camera. Internal to the renderer,
// pure so that it is testable without a GPU.
//
// Each segment between two points becomes one quad. The ribbon is `width` wide at the head and
// narrows to nothing at the tail, and its colour runs from `color` to `tailColor` with the
// points' ages; v runs across the ribbon (0 on one edge, 1 on the other).
#pragma once
#include <vector>

#include "engine/render/quad_batch.h"
#include "engine/render/render_frame.h"

namespace engine {

// Appends quads to `out`, four vertices each in QuadBatch::add order. A perspective camera
// is seen from its position; an orthographic one along its forward axis.
void buildTrailRibbon(const TrailItem& trail, glm::vec3 cameraPosition, glm::vec3 forward,
                      bool orthographic, std::vector<QuadVertex>& out);

}  // namespace engine
