// MeshBuilder: appends vertices and outward-facing triangles to a MeshGeometry, with two kinds
// of surfaces the generators need:
//   - lofted tubes (rings along a path, smooth normals, UVs around x along, skin weights per
//     ring): the horse's body, neck, head, legs, mane and tail;
//   - flat-shaded convex solids (boxes, prisms, cones, icospheres) placed by a matrix and
//     coloured by one palette UV: the world's props.
//
// Winding: every triangle is ordered so that cross(c - a, b - a) points away from an inside
// point the caller names (the ring centre, the solid's centre), which is what the renderer
// treats as the front. Degenerate input gives degenerate triangles, never a crash.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "tools/models/model_file.h"

namespace tools {

// Up to four joints and their weights; weights sum to one once normalised.
struct SkinWeights {
  std::array<int, 4> joints{0, 0, 0, 0};
  std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};

  static SkinWeights single(int joint);
  // Mixes any number of (joint, weight) pairs, keeping the four heaviest.
  static SkinWeights mix(const std::vector<std::pair<int, float>>& parts);
};

// A rectangle of the texture: (s, t) in [0, 1] map to u0..u1 and v0..v1.
struct UvRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  glm::vec2 at(float s, float t) const { return {u0 + s * (u1 - u0), v0 + t * (v1 - v0)}; }
};

// One cross-section of a tube: an ellipse (a superellipse for exponent > 2) in the plane of
// `side` and `up`, centred on `centre`.
struct TubeRing {
  glm::vec3 centre{0.0f};
  glm::vec3 side{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float radiusSide = 0.1f;
  float radiusUp = 0.1f;
  // Widens the side radius toward +up and narrows it toward -up (a pear-shaped section:
  // broad croup over a slimmer belly); 0 keeps the plain ellipse.
  float taper = 0.0f;
  float v = 0.0f;  // 0..1 along the tube's UV rectangle
  SkinWeights skin;
};

struct TubeStyle {
  int segments = 12;
  float exponent = 2.0f;  // 2 = ellipse; larger is boxier
  UvRect uv;
};

// A convex solid: points and faces (each a convex polygon of point indices, any winding).
struct Solid {
  std::vector<glm::vec3> points;
  std::vector<std::vector<int>> faces;
};

Solid boxSolid(const glm::vec3& halfSize);  // centred on the origin
// An n-sided prism or frustum along +Y from y0 to y1; radii at both ends (0 makes a cone).
Solid prismSolid(int sides, float radius0, float radius1, float y0, float y1);
// A unit-radius icosphere; level 0 has 20 faces, level 1 has 80.
Solid icosphereSolid(int level);
// A convex polygon in the XY plane pushed out along Z from z0 to z1.
Solid extrudedSolid(const std::vector<glm::vec2>& polygon, float z0, float z1);

// The mean of a solid's points, the mean of a face's, and the face's unit normal pointing away
// from the solid's (zero for a face without area).
glm::vec3 centreOf(const Solid& solid);
glm::vec3 faceCentreOf(const Solid& solid, const std::vector<int>& face);
glm::vec3 outwardNormal(const Solid& solid, const std::vector<int>& face, const glm::vec3& centre);

// Placement of boxSolid(vec3(0.5)) as a beam from a to b, `width` by `height` across; `up` picks
// which way the beam's height faces.
glm::mat4 beamPlacement(const glm::vec3& a, const glm::vec3& b, float width, float height,
                        const glm::vec3& up = {0.0f, 1.0f, 0.0f});

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshGeometry& geometry, bool skinned = false);

  std::uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                          const SkinWeights& skin = {});
  // Orders (a, b, c) so that the front faces away from `inside`.
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& inside);

  // Returns the index of the tube's first vertex. Both ends are closed by fans to the ring
  // centres. Normals are left for smoothNormals().
  std::uint32_t addTube(const std::vector<TubeRing>& rings, const TubeStyle& style);

  // Averages face normals over vertices that share a position, from vertex `first` on.
  void smoothNormals(std::uint32_t first);

  // Emits each face of `solid`, transformed by `placement`, as flat-shaded triangles with a
  // single UV (a palette swatch) and one skin.
  void addSolid(const Solid& solid, const glm::mat4& placement, const glm::vec2& uv,
                const SkinWeights& skin = {});

  MeshGeometry& geometry() { return geometry_; }

 private:
  MeshGeometry& geometry_;
  bool skinned_;
};

// A frame for rings along a path: `side` is kept as close to `preferredSide` as the path's
// direction allows; up = cross(direction, side).
void frameAlong(const glm::vec3& direction, const glm::vec3& preferredSide, glm::vec3& side,
                glm::vec3& up);

}  // namespace tools
