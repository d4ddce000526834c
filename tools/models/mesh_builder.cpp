/*
 * Turns rings and convex solids into indexed triangles appended to a shared MeshGeometry. Tubes go
 * through addTube, which leaves placeholder normals, and then need smoothNormals with the index
 * addTube returned. Solids are made as plain points and faces, and addSolid places them and gives
 * each face its own vertices and normal. Both routes end in addVertex and addTriangle, and
 * addTriangle settles the winding from an inside point, so face lists need no consistent order.
 */
#include "tools/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace tools {
namespace {

constexpr float kPi = 3.14159265358979f;

// Superellipse point at angle a: exponent 2 is the plain ellipse.
glm::vec2 superellipse(float a, float exponent) {
  const float c = std::cos(a), s = std::sin(a);
  // Exponent 2 gives power 1, the plain circle. Exponent 4 gives 0.5, so at 45 degrees 0.707
  // becomes 0.841 and the point moves out toward the corner. The power is taken of the absolute
  // value and the sign put back, since a negative base with a fractional power is NaN.
  const float p = 2.0f / exponent;
  return {std::copysign(std::pow(std::abs(c), p), c), std::copysign(std::pow(std::abs(s), p), s)};
}

}  // namespace

SkinWeights SkinWeights::single(int joint) {
  SkinWeights w;
  w.joints = {joint, 0, 0, 0};
  w.weights = {1.0f, 0.0f, 0.0f, 0.0f};
  return w;
}

// Repeated joints are summed before the four heaviest are picked, so a joint named twice takes one
// slot and competes with its full weight.
SkinWeights SkinWeights::mix(const std::vector<std::pair<int, float>>& parts) {
  std::map<int, float> byJoint;
  for (const auto& [joint, weight] : parts) {
    if (weight > 0.0f) byJoint[joint] += weight;
  }
  std::vector<std::pair<int, float>> sorted(byJoint.begin(), byJoint.end());
  // The map yields joints in ascending order and the sort is stable, so equal weights keep the
  // lower joint first and the result doesn't depend on input order among ties.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (sorted.size() > 4) sorted.resize(4);
  float total = 0.0f;
  for (const auto& p : sorted) total += p.second;
  SkinWeights w;
  w.weights = {0.0f, 0.0f, 0.0f, 0.0f};
  // With no positive weight there is nothing to divide by, so the vertex follows joint 0 entirely.
  if (total <= 0.0f) return single(0);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    w.joints[i] = sorted[i].first;
    // Dividing by the kept total makes up for dropped joints: from 0.5, 0.2, 0.1, 0.1, 0.1 the
    // last is cut, the total is 0.9 and the first weight becomes about 0.556.
    w.weights[i] = sorted[i].second / total;
  }
  return w;
}

Solid boxSolid(const glm::vec3& h) {
  Solid s;
  // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 is (+x, -y, +z). The
  // face lists below rely on this numbering.
  for (int i = 0; i < 8; ++i) {
    s.points.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  }
  s.faces = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  return s;
}

Solid prismSolid(int sides, float radius0, float radius1, float y0, float y1) {
  Solid s;
  // A zero radius replaces that end's ring with a single apex point and drops its cap. At least
  // one radius must be positive, because a cone's side triangles index the opposite ring.
  const bool apex0 = radius0 <= 0.0f, apex1 = radius1 <= 0.0f;
  auto ring = [&](float r, float y) {
    const int first = static_cast<int>(s.points.size());
    for (int i = 0; i < sides; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
      s.points.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
    return first;
  };
  const int bottom = apex0 ? -1 : ring(radius0, y0);
  const int top = apex1 ? -1 : ring(radius1, y1);
  const int bottomApex = apex0 ? static_cast<int>(s.points.size()) : -1;
  if (apex0) s.points.push_back({0.0f, y0, 0.0f});
  const int topApex = apex1 ? static_cast<int>(s.points.size()) : -1;
  if (apex1) s.points.push_back({0.0f, y1, 0.0f});
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    if (apex0) {
      s.faces.push_back({bottomApex, top + i, top + j});
    } else if (apex1) {
      s.faces.push_back({bottom + i, bottom + j, topApex});
    } else {
      s.faces.push_back({bottom + i, bottom + j, top + j, top + i});
    }
  }
  std::vector<int> capBottom, capTop;
  for (int i = 0; i < sides; ++i) {
    if (!apex0) capBottom.push_back(bottom + i);
    if (!apex1) capTop.push_back(top + i);
  }
  if (!capBottom.empty()) s.faces.push_back(capBottom);
  if (!capTop.empty()) s.faces.push_back(capTop);
  return s;
}

Solid icosphereSolid(int level) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  Solid s;
  // The corners are the cyclic arrangements of (±1, ±t, 0) with t the golden ratio, which makes
  // all edges equal; normalising then puts them on the unit sphere.
  s.points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (glm::vec3& p : s.points) p = glm::normalize(p);
  s.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (int l = 0; l < level; ++l) {
    // Neighbouring faces share an edge, so its midpoint is cached under the ordered pair of ends
    // and created once. Level 1 therefore has 12 + 30 = 42 points, not 72. The cache is rebuilt
    // for each level because the edges change.
    std::map<std::pair<int, int>, int> middle;
    auto mid = [&](int a, int b) {
      const auto key = std::minmax(a, b);
      auto found = middle.find(key);
      if (found != middle.end()) return found->second;
      s.points.push_back(glm::normalize(s.points[static_cast<std::size_t>(a)] +
                                        s.points[static_cast<std::size_t>(b)]));
      const int index = static_cast<int>(s.points.size()) - 1;
      middle.emplace(key, index);
      return index;
    };
    std::vector<std::vector<int>> faces;
    for (const auto& f : s.faces) {
      const int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
      faces.insert(faces.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
    }
    s.faces = std::move(faces);
  }
  return s;
}

Solid extrudedSolid(const std::vector<glm::vec2>& polygon, float z0, float z1) {
  Solid s;
  const int n = static_cast<int>(polygon.size());
  std::vector<int> back, front;
  for (int i = 0; i < n; ++i) {
    // Points alternate between the two ends: corner i is 2i at z0 and 2i + 1 at z1, which the side
    // faces below depend on.
    s.points.push_back({polygon[static_cast<std::size_t>(i)], z0});
    s.points.push_back({polygon[static_cast<std::size_t>(i)], z1});
    back.push_back(2 * i);
    front.push_back(2 * i + 1);
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    s.faces.push_back({2 * i, 2 * j, 2 * j + 1, 2 * i + 1});
  }
  s.faces.push_back(back);
  s.faces.push_back(front);
  return s;
}

// The unit box reaches 0.5 either way, so scaling its z axis by the full length about the midpoint
// makes it run exactly from a to b. The two ends must differ, since the direction is divided by
// their distance.
glm::mat4 beamPlacement(const glm::vec3& a, const glm::vec3& b, float width, float height,
                        const glm::vec3& up) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  const glm::vec3 z = along / length;
  glm::vec3 x = glm::cross(up, z);
  // When the beam runs along `up` the cross product vanishes, so the world X axis stands in. A
  // vertical beam with the default `up` then has its width along Z and its height along X.
  if (glm::length(x) < 1e-4f) x = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), z);
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x * width, 0.0f);
  m[1] = glm::vec4(y * height, 0.0f);
  m[2] = glm::vec4(z * length, 0.0f);
  m[3] = glm::vec4((a + b) * 0.5f, 1.0f);
  return m;
}

// The builder keeps a reference, so the geometry must outlive it. Vertices already there are left
// in place and new ones follow them.
MeshBuilder::MeshBuilder(MeshGeometry& geometry, bool skinned)
    : geometry_(geometry), skinned_(skinned) {}

std::uint32_t MeshBuilder::addVertex(const glm::vec3& position, const glm::vec3& normal,
                                     const glm::vec2& uv, const SkinWeights& skin) {
  geometry_.positions.push_back(position);
  geometry_.normals.push_back(normal);
  geometry_.uvs.push_back(uv);
  // Joints and weights grow in step with positions only in a skinned builder; otherwise the skin
  // argument is ignored. Mixing the two kinds on one geometry would break the match between the
  // arrays.
  if (skinned_) {
    geometry_.joints.push_back(
        glm::u16vec4(skin.joints[0], skin.joints[1], skin.joints[2], skin.joints[3]));
    geometry_.weights.push_back(
        glm::vec4(skin.weights[0], skin.weights[1], skin.weights[2], skin.weights[3]));
  }
  return static_cast<std::uint32_t>(geometry_.positions.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                              const glm::vec3& inside) {
  const glm::vec3& pa = geometry_.positions[a];
  const glm::vec3& pb = geometry_.positions[b];
  const glm::vec3& pc = geometry_.positions[c];
  const glm::vec3 front = glm::cross(pc - pa, pb - pa);
  const glm::vec3 outward = (pa + pb + pc) / 3.0f - inside;
  // Swapping two corners flips the front. For a = (0,0,0), b = (1,0,0), c = (0,1,0) the front is
  // -Z; with the inside at (0,0,-1) the dot product is negative, so b and c change places and the
  // front becomes +Z.
  if (glm::dot(front, outward) < 0.0f) std::swap(b, c);
  geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
}

std::uint32_t MeshBuilder::addTube(const std::vector<TubeRing>& rings, const TubeStyle& style) {
  const auto first = static_cast<std::uint32_t>(geometry_.positions.size());
  const int n = style.segments;
  // Each ring has one vertex more than it has segments, because the seam needs both s = 0 and s =
  // 1 at the same position. Ring i, column k is at first + i * stride + k; three rings of 12
  // segments make 39 vertices, plus two cap centres.
  const auto stride = static_cast<std::uint32_t>(n + 1);
  // Angles start at the bottom (-up), so the UV seam runs along the underside.
  std::vector<glm::vec2> shape;
  for (int k = 0; k < n; ++k) {
    const float a = -0.5f * kPi + 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
    shape.push_back(superellipse(a, style.exponent));
  }
  shape.push_back(shape.front());  // the seam column repeats the first exactly
  for (const TubeRing& r : rings) {
    for (int k = 0; k <= n; ++k) {
      const glm::vec2 p = shape[static_cast<std::size_t>(k)];
      // Taper scales the side radius by height in the section: with taper 0.2, a point at p.y =
      // 0.5 is 1.1 times as far out and one at -0.5 is 0.9 times.
      const glm::vec3 position = r.centre + r.side * (p.x * r.radiusSide * (1.0f + r.taper * p.y)) +
                                 r.up * (p.y * r.radiusUp);
      const float s = static_cast<float>(k) / static_cast<float>(n);
      addVertex(position, glm::vec3(0.0f, 1.0f, 0.0f), style.uv.at(s, r.v), r.skin);
    }
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const glm::vec3 inside = (rings[i].centre + rings[i + 1].centre) * 0.5f;
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(n); ++k) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + k;
      const std::uint32_t b = a + 1, c = a + stride, d = c + 1;
      addTriangle(a, c, b, inside);
      addTriangle(b, c, d, inside);
    }
  }
  auto cap = [&](std::size_t ringIndex, const glm::vec3& inward) {
    const TubeRing& r = rings[ringIndex];
    const std::uint32_t ringFirst = first + static_cast<std::uint32_t>(ringIndex) * stride;
    const std::uint32_t centre =
        addVertex(r.centre, glm::vec3(0.0f, 1.0f, 0.0f), style.uv.at(0.5f, r.v), r.skin);
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(n); ++k) {
      addTriangle(centre, ringFirst + k, ringFirst + k + 1, r.centre + inward);
    }
  };
  if (rings.size() >= 2) {
    // A cap lies in the plane of its ring centre, so the centre itself can't tell inside from
    // outside. A point 0.01 toward the neighbouring ring can, provided the two centres differ.
    cap(0, glm::normalize(rings[1].centre - rings[0].centre) * 0.01f);
    const std::size_t last = rings.size() - 1;
    cap(last, glm::normalize(rings[last - 1].centre - rings[last].centre) * 0.01f);
  }
  return first;
}

void MeshBuilder::smoothNormals(std::uint32_t first) {
  // Keys are exact coordinates, so the two seam columns and the cap's rim share one sum and no
  // crease shows there. Vertices that differ by even a rounding error stay separate.
  std::map<std::tuple<float, float, float>, glm::vec3> sums;
  auto key = [&](std::uint32_t i) {
    const glm::vec3& p = geometry_.positions[i];
    return std::make_tuple(p.x, p.y, p.z);
  };
  for (std::size_t t = 0; t + 2 < geometry_.indices.size(); t += 3) {
    const std::uint32_t a = geometry_.indices[t], b = geometry_.indices[t + 1],
                        c = geometry_.indices[t + 2];
    // Triangles touching older vertices are skipped, so earlier parts of the geometry neither
    // change nor add to these sums.
    if (a < first || b < first || c < first) continue;
    const glm::vec3 n = glm::cross(geometry_.positions[c] - geometry_.positions[a],
                                   geometry_.positions[b] - geometry_.positions[a]);
    // The cross product isn't normalised, so larger triangles pull the shared normal harder. Its
    // order matches addTriangle, which keeps the sum pointing outward.
    for (std::uint32_t v : {a, b, c}) sums[key(v)] += n;
  }
  for (std::uint32_t i = first; i < geometry_.positions.size(); ++i) {
    const glm::vec3 sum = sums[key(i)];
    const float length = glm::length(sum);
    geometry_.normals[i] = length > 0.0f ? sum / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

glm::vec3 centreOf(const Solid& solid) {
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : solid.points) centre += p;
  // Dividing by at least one makes an empty solid return the origin instead of NaN.
  return centre / static_cast<float>(std::max<std::size_t>(1, solid.points.size()));
}

glm::vec3 faceCentreOf(const Solid& solid, const std::vector<int>& face) {
  glm::vec3 centre(0.0f);
  for (int i : face) centre += solid.points[static_cast<std::size_t>(i)];
  return centre / static_cast<float>(std::max<std::size_t>(1, face.size()));
}

glm::vec3 outwardNormal(const Solid& solid, const std::vector<int>& face, const glm::vec3& centre) {
  if (face.size() < 3) return glm::vec3(0.0f);
  const auto at = [&](int i) -> const glm::vec3& {
    return solid.points[static_cast<std::size_t>(i)];
  };
  glm::vec3 normal(0.0f);
  for (std::size_t i = 1; i + 1 < face.size(); ++i) {
    // The fan's cross products add up to twice the face's area vector, so one thin triangle in the
    // fan can't spoil the direction. The sign depends on the face's winding and is settled next.
    normal += glm::cross(at(face[i]) - at(face[0]), at(face[i + 1]) - at(face[0]));
  }
  if (glm::dot(normal, faceCentreOf(solid, face) - centre) < 0.0f) normal = -normal;
  const float length = glm::length(normal);
  return length > 0.0f ? normal / length : glm::vec3(0.0f);
}

void MeshBuilder::addSolid(const Solid& solid, const glm::mat4& placement, const glm::vec2& uv,
                           const SkinWeights& skin) {
  // Points are placed before normals are computed, so uneven scaling or mirroring in the matrix
  // still gives correct normals and winding.
  Solid placed = solid;
  for (glm::vec3& p : placed.points) p = glm::vec3(placement * glm::vec4(p, 1.0f));
  const glm::vec3 centre = centreOf(placed);
  for (const std::vector<int>& face : placed.faces) {
    if (face.size() < 3) continue;
    glm::vec3 normal = outwardNormal(placed, face, centre);
    if (normal == glm::vec3(0.0f)) normal = glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 faceCentre = faceCentreOf(placed, face);
    std::vector<std::uint32_t> ids;
    // Vertices aren't shared between faces, since each face needs its own normal to look flat: a
    // box takes 24 vertices and 12 triangles.
    for (int i : face) {
      ids.push_back(addVertex(placed.points[static_cast<std::size_t>(i)], normal, uv, skin));
    }
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
      // One step back along the normal from the face centre is behind the face whatever the
      // solid's size.
      addTriangle(ids[0], ids[i], ids[i + 1], faceCentre - normal);
    }
  }
}

void frameAlong(const glm::vec3& direction, const glm::vec3& preferredSide, glm::vec3& side,
                glm::vec3& up) {
  const glm::vec3 d = glm::normalize(direction);
  // Removing the part along the path leaves the nearest perpendicular side. The preferred side is
  // read before `side` is written, so one variable may serve as both and carry the frame from ring
  // to ring.
  glm::vec3 s = preferredSide - d * glm::dot(preferredSide, d);
  // If the preferred side runs along the path nothing is left, so the world Z axis, made
  // perpendicular in the same way, replaces it.
  if (glm::length(s) < 1e-4f) s = glm::vec3(0.0f, 0.0f, 1.0f) - d * d.z;
  side = glm::normalize(s);
  up = glm::normalize(glm::cross(d, side));
}

}  // namespace tools
