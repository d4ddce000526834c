// GpuMesh: a MeshData uploaded once into GL buffers, drawn by the renderer.
//
// upload() checks the data first (matching attribute counts, indices in range, joints within
// the 64 the skinning shader takes) and returns an error naming the mesh instead of uploading
// garbage. Missing normals, uvs or colours get defaults (up, 0, white). Skinned meshes keep
// four joints and weights per vertex; their joint matrices come with each draw item.
//
// Winding: front faces wind counter-clockwise on screen (GL's default) and back faces are
// culled. In our left-handed world that means a triangle (a, b, c) faces the way of
// cross(c - a, b - a). A right-handed mesh (glTF) mirrored into our world by negating one axis
// keeps its index order.
#pragma once
#include <string>

#include "engine/core/expected.h"
#include "engine/render/mesh_data.h"

namespace engine {

inline constexpr int kMaxSkinJoints = 64;

// Empty when the data can be uploaded, otherwise what is wrong with it.
std::string checkMeshData(const MeshData& mesh);

class GpuMesh {
 public:
  GpuMesh() = default;
  static Expected<GpuMesh> upload(const MeshData& mesh);

  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  unsigned vertexArray() const { return vertexArray_; }
  int indexCount() const { return indexCount_; }
  unsigned indexType() const { return indexType_; }
  bool skinned() const { return skinned_; }
  bool hasVertexColors() const { return hasVertexColors_; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }
  const std::string& name() const { return name_; }

 private:
  void release();

  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int indexCount_ = 0;
  unsigned indexType_ = 0;
  bool skinned_ = false;
  bool hasVertexColors_ = false;
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  std::string name_;
};

}  // namespace engine
