// engine/render: the GL renderer (OpenGL ES 3.0 natively, WebGL2 on the web).
//
// The scene fills a RenderFrame (render_frame.h) each frame with cameras and draw items and
// hands it to a Renderer (renderer.h). Around it: camera maths without GL (camera_math.h),
// GPU meshes and built-in shapes (gpu_mesh.h, shapes.h), textures by resource name
// (texture.h), fonts and text layout (font.h, text_layout.h), and timed trail points
// (trail_path.h). The folder knows nothing of scene objects.
#pragma once
#include "engine/render/camera_math.h"
#include "engine/render/font.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/image.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/render/trail_path.h"
