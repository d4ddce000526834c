// GLSL ES 3.00 sources of the renderer's programs (without the #version line, which
// ShaderProgram::start adds with the variant's prelude).
#pragma once

namespace engine::shaders {

// Meshes; variants: SKINNED (joint palette of kMaxSkinJoints as 3 rows each), LIT, TEXTURED,
// VERTEX_COLORS. What a mesh does not use costs nothing per vertex or pixel.
// kMeshShared goes into both stages' prelude, after the #defines: the colour's last steps,
// taken at the vertex or at the pixel.
extern const char* const kMeshShared;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Sprites, glyphs, trails, blob shadows and screen images: one textured, tinted quad stream.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// The sky behind everything: gradient, sun and clouds; variant PANORAMA: a panorama texture.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::shaders
