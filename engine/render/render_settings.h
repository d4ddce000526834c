// Render settings: a scene's light, fog and sky, from the "render" section of its scene file.
//
//   "render": {"light": {"direction": [0.4, -1, 0.6], "color": [1, 0.96, 0.88],
//                        "intensity": 1.0, "ambient": [0.42, 0.46, 0.55]},
//              "fog": {"enabled": true, "color": [0.72, 0.8, 0.88], "start": 30, "end": 150},
//              "sky": {"top": [0.25, 0.48, 0.85], "horizon": [0.75, 0.85, 0.95],
//                      "texture": "sky", "cloudCover": 0.5, "sun": true}}
//
// Every key is optional; what a scene leaves out keeps the defaults of render_frame.h. Colours
// take three numbers (a fourth is allowed and ignored); the sky texture is a texture resource
// name as everywhere else (assets/textures/ then assets/sprites/). A malformed value stops the
// scene load with "<file>: /render/fog/end: expected ...". The settings are kept as the scene's
// module data; renderSettings() gives them, or the defaults for a scene without the section.
#pragma once
#include "engine/render/render_frame.h"

namespace engine {

class Scene;

struct RenderSettings {
  Lighting light;
  Fog fog;
  Sky sky;
};

const RenderSettings& renderSettings(const Scene& scene);

// Registers the "render" scene section with the scene loader.
void registerRenderSection();

}  // namespace engine
