#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Adds a grid of (columns+1) x (rows+1) vertices spanning origin + u*s + v*t for s, t in 0..1,
// facing `normal`, and its triangles wound so that the face is front-facing from the side the
// normal points to.
void addGrid(MeshData& mesh, glm::vec3 origin, glm::vec3 u, glm::vec3 v, glm::vec3 normal,
             int columns, int rows) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      const float s = static_cast<float>(c) / static_cast<float>(columns);
      const float t = static_cast<float>(r) / static_cast<float>(rows);
      mesh.positions.push_back(origin + u * s + v * t);
      mesh.normals.push_back(normal);
      mesh.uvs.push_back({s, 1.0f - t});
    }
  }
  // In our left-handed world a front face winds counter-clockwise on screen, which means its
  // outward normal is cross(c - a, b - a); swap b and c when the grid's axes say otherwise.
  const bool flip = glm::dot(glm::cross(v, u), normal) < 0.0f;
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t i0 =
          first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
      const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      if (flip) {
        mesh.indices.insert(mesh.indices.end(), {i0, i2, i1, i1, i2, i3});
      } else {
        mesh.indices.insert(mesh.indices.end(), {i0, i1, i2, i1, i3, i2});
      }
    }
  }
}

}  // namespace

MeshData makeCube() {
  MeshData mesh;
  mesh.name = "Cube";
  struct Face {
    glm::vec3 normal, u, v;
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const glm::vec3 origin = f.normal * 0.5f - f.u * 0.5f - f.v * 0.5f;
    addGrid(mesh, origin, f.u, f.v, f.normal, 1, 1);
  }
  mesh.computeBounds();
  return mesh;
}

MeshData makeSphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData mesh;
  mesh.name = "Sphere";
  const float radius = 0.5f;
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = t * glm::pi<float>();  // 0 at the bottom pole
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float azimuth = u * glm::two_pi<float>();
      const glm::vec3 n(std::sin(polar) * std::sin(azimuth), -std::cos(polar),
                        std::sin(polar) * std::cos(azimuth));
      mesh.positions.push_back(n * radius);
      mesh.normals.push_back(n);
      mesh.uvs.push_back({1.0f - u, 1.0f - t});  // u runs to the right seen from outside
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i0 =
          static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      // Rows go up and columns go towards +X from +Z, so cross(row, column) points outwards.
      if (r > 0) mesh.indices.insert(mesh.indices.end(), {i0, i2, i1});
      if (r < rings - 1) mesh.indices.insert(mesh.indices.end(), {i1, i2, i3});
    }
  }
  mesh.computeBounds();
  return mesh;
}

MeshData makePlane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  MeshData mesh;
  mesh.name = "Plane";
  addGrid(mesh, {-5.0f, 0.0f, -5.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0, 1, 0},
          subdivisions, subdivisions);
  mesh.computeBounds();
  return mesh;
}

MeshData makeQuad() {
  MeshData mesh;
  mesh.name = "Quad";
  addGrid(mesh, {-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 1);
  mesh.computeBounds();
  return mesh;
}

MeshData makeCylinder(int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  mesh.name = "Cylinder";
  const float radius = 0.5f, halfHeight = 1.0f;
  const auto ring = [&](int s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
    return glm::vec3(std::sin(a), 0.0f, std::cos(a));
  };
  // Side: two rows of vertices with outward normals.
  for (int row = 0; row <= 1; ++row) {
    for (int s = 0; s <= segments; ++s) {
      const glm::vec3 n = ring(s);
      mesh.positions.push_back(n * radius + glm::vec3(0.0f, row ? halfHeight : -halfHeight, 0.0f));
      mesh.normals.push_back(n);
      mesh.uvs.push_back({1.0f - static_cast<float>(s) / static_cast<float>(segments),
                          1.0f - static_cast<float>(row)});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t i0 = s, i1 = s + 1, i2 = s + stride, i3 = i2 + 1;
    mesh.indices.insert(mesh.indices.end(), {i0, i2, i1, i1, i2, i3});
  }
  // Caps: a centre vertex and a fan, each with its own flat normal.
  for (int top = 0; top <= 1; ++top) {
    const float y = top ? halfHeight : -halfHeight;
    const glm::vec3 normal(0.0f, top ? 1.0f : -1.0f, 0.0f);
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.push_back({0.0f, y, 0.0f});
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const glm::vec3 n = ring(s);
      mesh.positions.push_back(n * radius + glm::vec3(0.0f, y, 0.0f));
      mesh.normals.push_back(normal);
      mesh.uvs.push_back({0.5f + n.x * 0.5f, 0.5f - n.z * 0.5f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = centre + 1 + s, b = a + 1;
      if (top) {
        mesh.indices.insert(mesh.indices.end(), {centre, b, a});
      } else {
        mesh.indices.insert(mesh.indices.end(), {centre, a, b});
      }
    }
  }
  mesh.computeBounds();
  return mesh;
}

}  // namespace engine
