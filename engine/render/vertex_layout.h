// Vertex attribute locations shared by the mesh buffers, the quad batch and the shaders.
#pragma once

namespace engine {

inline constexpr unsigned kAttribPosition = 0;
inline constexpr unsigned kAttribNormal = 1;
inline constexpr unsigned kAttribUv = 2;
inline constexpr unsigned kAttribColor = 3;
inline constexpr unsigned kAttribJoints = 4;
inline constexpr unsigned kAttribWeights = 5;
// Per instance, for meshes drawn instanced: the model matrix (four columns) and the normal
// matrix (three).
inline constexpr unsigned kAttribInstanceModel = 6;
inline constexpr unsigned kAttribInstanceNormal = 10;

}  // namespace engine
