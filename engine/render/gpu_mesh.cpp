/*
 * Checks CPU-side geometry, packs it into an interleaved vertex buffer and an index buffer, and
 * records the layout in a vertex array object that the mesh owns. checkMeshData runs before any GL
 * call, so the packing code can index the attribute arrays without range checks. upload then
 * writes a plain or a skinned layout, both built with makeVertex and setBaseAttributes. Moving a
 * mesh hands over its GL names, and release deletes those still held, so a GL context must be
 * current then too.
 */
#include "engine/render/gpu_mesh.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/vertex_layout.h"

namespace engine {

namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::u8vec4 color;
};

// The plain vertex is nested whole, so setBaseAttributes serves both layouts with a different
// stride.
struct SkinnedVertex {
  Vertex base;
  glm::u8vec4 joints;
  glm::vec4 weights;
};

// Expects i below the vertex count and each optional array either empty or full length, as
// checkMeshData ensures.
Vertex makeVertex(const MeshData& mesh, std::size_t i) {
  Vertex v;
  v.position = mesh.positions[i];
  v.normal = mesh.normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : mesh.normals[i];
  v.uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
  const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
  // Clamping first keeps the narrowing to a byte in range: 0.2 becomes 51 and 1.5 becomes 255.
  v.color = glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
  return v;
}

// The vertex array and its vertex buffer must already be bound, because each pointer call captures
// the buffer bound to GL_ARRAY_BUFFER.
void setBaseAttributes(GLsizei stride, std::size_t base) {
  const auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(Vertex, color)));
}

}  // namespace

std::string checkMeshData(const MeshData& mesh) {
  const std::size_t n = mesh.positions.size();
  const std::string who = "mesh \"" + mesh.name + "\": ";
  if (n == 0) return who + "has no vertices";
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
    return who + "index count " + std::to_string(mesh.indices.size()) +
           " is not a positive multiple of 3";
  }
  // An optional attribute is absent or present for every vertex: with 4 vertices, 0 or 4 normals
  // pass and 3 fail.
  const auto sized = [n](std::size_t count) { return count == 0 || count == n; };
  if (!sized(mesh.normals.size())) return who + "normal count differs from the vertex count";
  if (!sized(mesh.uvs.size())) return who + "uv count differs from the vertex count";
  if (!sized(mesh.colors.size())) return who + "colour count differs from the vertex count";
  if (!sized(mesh.joints.size()) || mesh.weights.size() != mesh.joints.size()) {
    return who + "joint and weight counts must both match the vertex count";
  }
  for (std::uint32_t index : mesh.indices) {
    if (index >= n) {
      return who + "index " + std::to_string(index) + " is out of range (" + std::to_string(n) +
             " vertices)";
    }
  }
  // upload narrows joints to bytes, which loses nothing once they are below kMaxSkinJoints. All
  // four slots are tested, even those with zero weight.
  for (const glm::u16vec4& j : mesh.joints) {
    for (int k = 0; k < 4; ++k) {
      if (j[k] >= kMaxSkinJoints) {
        return who + "joint " + std::to_string(j[k]) + " is beyond the " +
               std::to_string(kMaxSkinJoints) + " joints the skinning shader takes";
      }
    }
  }
  return {};
}

Expected<GpuMesh> GpuMesh::upload(const MeshData& data) {
  if (std::string problem = checkMeshData(data); !problem.empty()) return Error{problem};
  GpuMesh mesh;
  mesh.name_ = data.name;
  mesh.skinned_ = data.skinned();
  mesh.hasVertexColors_ = !data.colors.empty();
  // Bounds come from the positions themselves, whether or not the loader computed them.
  mesh.boundsMin_ = mesh.boundsMax_ = data.positions.front();
  // Starting from the first position instead of zero keeps the box tight: x values 3 and 5 give
  // 3..5, not 0..5.
  for (const glm::vec3& p : data.positions) {
    mesh.boundsMin_ = glm::min(mesh.boundsMin_, p);
    mesh.boundsMax_ = glm::max(mesh.boundsMax_, p);
  }

  // Bound before the buffers so that the attribute setup and the index buffer binding below are
  // recorded in it.
  glGenVertexArrays(1, &mesh.vertexArray_);
  glBindVertexArray(mesh.vertexArray_);
  glGenBuffers(1, &mesh.vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer_);

  const std::size_t n = data.positions.size();
  if (mesh.skinned_) {
    std::vector<SkinnedVertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
      vertices[i].base = makeVertex(data, i);
      vertices[i].joints = glm::u8vec4(data.joints[i]);
      // Weights are rescaled to sum to 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). Without a
      // positive sum the vertex follows its first joint alone, which avoids dividing by zero.
      const glm::vec4 w = data.weights[i];
      const float sum = w.x + w.y + w.z + w.w;
      vertices[i].weights = sum > 0.0f ? w / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinnedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SkinnedVertex));
    setBaseAttributes(stride, offsetof(SkinnedVertex, base));
    glEnableVertexAttribArray(kAttribJoints);
    glVertexAttribPointer(kAttribJoints, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SkinnedVertex, joints)));
    glEnableVertexAttribArray(kAttribWeights);
    glVertexAttribPointer(kAttribWeights, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SkinnedVertex, weights)));
  } else {
    std::vector<Vertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) vertices[i] = makeVertex(data, i);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    setBaseAttributes(static_cast<GLsizei>(sizeof(Vertex)), 0);
  }

  glGenBuffers(1, &mesh.indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer_);
  mesh.indexCount_ = static_cast<int>(data.indices.size());
  // At the limit of 65535 vertices the highest index is 65534, so 0xFFFF never occurs; WebGL2
  // would take it as a primitive restart.
  if (n <= 0xFFFF) {
    // Small meshes take 16-bit indices: half the index traffic.
    const std::vector<std::uint16_t> shortIndices(data.indices.begin(), data.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
                 shortIndices.data(), GL_STATIC_DRAW);
    mesh.indexType_ = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexType_ = GL_UNSIGNED_INT;
  }
  // Unbound first, since the index buffer binding belongs to the vertex array and must stay in it;
  // the GL_ARRAY_BUFFER binding does not.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return mesh;
}

// The member initialisers have already zeroed the handles, so release() in the assignment finds
// nothing to delete.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept {
  *this = std::move(other);
}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    // Frees this mesh's own objects before their names are overwritten. Zeroing the source's names
    // then leaves each with one owner.
    release();
    vertexArray_ = std::exchange(other.vertexArray_, 0);
    vertexBuffer_ = std::exchange(other.vertexBuffer_, 0);
    indexBuffer_ = std::exchange(other.indexBuffer_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    indexType_ = other.indexType_;
    skinned_ = other.skinned_;
    hasVertexColors_ = other.hasVertexColors_;
    boundsMin_ = other.boundsMin_;
    boundsMax_ = other.boundsMax_;
    name_ = std::move(other.name_);
  }
  return *this;
}

GpuMesh::~GpuMesh() {
  release();
}

void GpuMesh::release() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
  indexCount_ = 0;
}

}  // namespace engine
