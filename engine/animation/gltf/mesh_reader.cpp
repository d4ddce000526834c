/*
 * Builds a drawable mesh from a glTF mesh, one part per primitive. For each primitive, positions
 * are read first and fix the vertex count that the other attributes and the indices are checked
 * against. The indices then become a plain triangle list, missing normals are worked out from it,
 * and the bounds come last. When the parts are done, the mesh's extras are searched for a far
 * mesh, which is recorded by index only.
 */
#include "engine/animation/gltf/mesh_reader.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/animation/gltf/accessor_reader.h"

namespace engine::gltf {
namespace {

const char* modeName(int mode) {
  switch (mode) {
    case kModePoints:
      return "POINTS";
    case kModeLines:
      return "LINES";
    case kModeLineLoop:
      return "LINE_LOOP";
    case kModeLineStrip:
      return "LINE_STRIP";
    default:
      return "unknown";
  }
}

// The mode must already be one of the three triangle modes, since whatever is neither list nor
// strip is taken as a fan.
std::vector<std::uint32_t> triangleList(std::vector<std::uint32_t> indices, int mode,
                                        const std::string& label) {
  if (mode == kModeTriangles) {
    if (indices.size() % 3 != 0) {
      fail(label + " has " + std::to_string(indices.size()) + " indices, not a multiple of 3");
    }
    return indices;
  }
  std::vector<std::uint32_t> list;
  // n indices make n - 2 triangles. Below 2 the unsigned subtraction would wrap, so short strips
  // and fans give an empty list.
  const std::size_t triangles = indices.size() >= 3 ? indices.size() - 2 : 0;
  list.reserve(triangles * 3);
  for (std::size_t i = 0; i < triangles; ++i) {
    if (mode == kModeTriangleStrip) {
      // Every other strip triangle is flipped to keep one winding.
      const std::size_t odd = i % 2;
      // Strip 0 1 2 3 gives 0 1 2, then with odd = 1 gives 1 3 2.
      list.insert(list.end(), {indices[i], indices[i + 1 + odd], indices[i + 2 - odd]});
    } else {
      // Fan 0 1 2 3 gives 1 2 0, then 2 3 0. Putting the shared first index last only rotates the
      // corners, so the winding stays the same.
      list.insert(list.end(), {indices[i + 1], indices[i + 2], indices[0]});
    }
  }
  return list;
}

// Flat shading needs a vertex per triangle corner: every attribute is copied out per index.
template <class T>
void unweld(std::vector<T>& attribute, const std::vector<std::uint32_t>& indices) {
  // An absent attribute stays empty, which is how the rest of the code knows it is absent.
  if (attribute.empty()) return;
  std::vector<T> corners;
  corners.reserve(indices.size());
  for (const std::uint32_t i : indices) corners.push_back(attribute[i]);
  attribute = std::move(corners);
}

// Needs a triangle list with indices in range. Every attribute must be copied out before the
// indices are renumbered, as each copy uses the old ones. A quad with indices 0 1 2 0 2 3 goes
// from 4 vertices to 6, and its indices become 0 to 5.
void computeFlatNormals(MeshData& mesh) {
  unweld(mesh.positions, mesh.indices);
  unweld(mesh.uvs, mesh.indices);
  unweld(mesh.colors, mesh.indices);
  unweld(mesh.joints, mesh.indices);
  unweld(mesh.weights, mesh.indices);
  mesh.indices.resize(mesh.positions.size());
  std::iota(mesh.indices.begin(), mesh.indices.end(), 0u);
  mesh.normals.resize(mesh.positions.size());
  for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
    const glm::vec3& a = mesh.positions[i];
    // The winding decides which way the normal points, so a strip triangle left unflipped would
    // get a reversed one.
    const glm::vec3 n = glm::cross(mesh.positions[i + 1] - a, mesh.positions[i + 2] - a);
    const float length = glm::length(n);
    // A degenerate triangle covers no pixels; any unit normal will do.
    const glm::vec3 normal = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    std::fill_n(mesh.normals.begin() + static_cast<std::ptrdiff_t>(i), 3, normal);
  }
}

void computeBounds(MeshData& mesh) {
  if (mesh.positions.empty()) return;
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
  for (const glm::vec3& p : mesh.positions) {
    mesh.boundsMin = glm::min(mesh.boundsMin, p);
    mesh.boundsMax = glm::max(mesh.boundsMax, p);
  }
}

// Holds references to the document and the primitive, so both must outlive the reader.
// vertexCount_ is 0 until read() has the positions, and the checks in the private methods mean
// nothing before that.
class PrimitiveReader {
 public:
  PrimitiveReader(const Document& model, const doc::Primitive& primitive, std::string label)
      : model_(model), primitive_(primitive), label_(std::move(label)) {}

  MeshPart read(const std::string& meshName) {
    const int mode = primitive_.mode;
    if (mode != kModeTriangles && mode != kModeTriangleStrip && mode != kModeTriangleFan) {
      fail(label_ + " has unsupported primitive mode " + std::to_string(mode) + " (" +
           modeName(mode) + "); only triangles can be drawn");
    }
    // -1 passes and means no material. The size is cast to int because an unsigned comparison
    // would turn -1 into a huge number and reject it.
    if (primitive_.material < -1 ||
        primitive_.material >= static_cast<int>(model_.materials.size())) {
      fail(label_ + " uses material " + std::to_string(primitive_.material) +
           ", which does not exist");
    }
    const int position = attribute("POSITION");
    if (position < 0) fail(label_ + " has no POSITION attribute");

    MeshPart part;
    part.material = primitive_.material;
    MeshData& mesh = part.data;
    mesh.name = meshName;
    mesh.positions = readVectors<3>(model_, position, label_ + " POSITION");
    vertexCount_ = mesh.positions.size();
    readOptional<3>("NORMAL", mesh.normals);
    readOptional<2>("TEXCOORD_0", mesh.uvs);
    readOptional<4>("WEIGHTS_0", mesh.weights);
    readColors(mesh.colors);
    readJoints(mesh.joints);
    if (mesh.joints.empty() != mesh.weights.empty()) {
      fail(label_ + " has " +
           (mesh.joints.empty() ? "WEIGHTS_0 without JOINTS_0" : "JOINTS_0 without WEIGHTS_0"));
    }
    mesh.indices = triangleList(readIndices(), mode, label_);
    // Runs after all attributes are read and the strips and fans are expanded, because it rewrites
    // every attribute per triangle corner.
    if (mesh.normals.empty()) computeFlatNormals(mesh);
    computeBounds(mesh);
    return part;
  }

 private:
  int attribute(const char* name) const {
    const auto it = primitive_.attributes.find(name);
    return it == primitive_.attributes.end() ? -1 : it->second;
  }

  // A shorter attribute would be read past its end by unweld(), which indexes them all with the
  // same vertex numbers.
  void requireVertexCount(std::size_t count, const char* name) const {
    if (count != vertexCount_) {
      fail(label_ + " " + name + " has " + std::to_string(count) + " elements but POSITION has " +
           std::to_string(vertexCount_));
    }
  }

  template <int N>
  void readOptional(const char* name, std::vector<glm::vec<N, float>>& out) const {
    const int index = attribute(name);
    if (index < 0) return;
    out = readVectors<N>(model_, index, label_ + " " + name);
    requireVertexCount(out.size(), name);
  }

  // COLOR_0 may be RGB or RGBA; RGB means opaque.
  void readColors(std::vector<glm::vec4>& out) const {
    const int index = attribute("COLOR_0");
    if (index < 0) return;
    const std::string what = label_ + " COLOR_0";
    const AccessorData<float> data = readFloats(model_, index, what);
    if (data.components != 3) requireComponents(data.components, 4, index, what);
    requireVertexCount(data.count, "COLOR_0");
    const auto n = static_cast<std::size_t>(data.components);
    out.resize(data.count);
    for (std::size_t i = 0; i < data.count; ++i) {
      // Values lie packed, n per vertex, so vertex 2 of an RGB accessor starts at value 6.
      const float* c = &data.values[i * n];
      out[i] = glm::vec4(c[0], c[1], c[2], n == 4 ? c[3] : 1.0f);
    }
  }

  void readJoints(std::vector<glm::u16vec4>& out) const {
    const int index = attribute("JOINTS_0");
    if (index < 0) return;
    const std::string what = label_ + " JOINTS_0";
    const AccessorData<std::uint32_t> data = readUnsigned(model_, index, what);
    requireComponents(data.components, 4, index, what);
    requireVertexCount(data.count, "JOINTS_0");
    out.resize(data.count);
    for (std::size_t i = 0; i < data.count; ++i) {
      for (int c = 0; c < 4; ++c) {
        const std::uint32_t joint = data.values[i * 4 + static_cast<std::size_t>(c)];
        // Without this the 16-bit cast would turn 65536 into joint 0, which the later check
        // against the skin's joint list could not notice.
        if (joint > 0xffff) fail(what + " joint " + std::to_string(joint) + " is above 65535");
        out[i][c] = static_cast<std::uint16_t>(joint);
      }
    }
  }

  std::vector<std::uint32_t> readIndices() const {
    if (primitive_.indices < 0) {
      std::vector<std::uint32_t> all(vertexCount_);
      std::iota(all.begin(), all.end(), 0u);
      return all;
    }
    const std::string what = label_ + " indices";
    AccessorData<std::uint32_t> data = readUnsigned(model_, primitive_.indices, what);
    requireComponents(data.components, 1, primitive_.indices, what);
    for (const std::uint32_t index : data.values) {
      // unweld() uses these values as they are, so they must be checked here. With 3 vertices,
      // index 3 already fails.
      if (index >= vertexCount_) {
        fail(what + ": index " + std::to_string(index) + " is out of range (" +
             std::to_string(vertexCount_) + " vertices)");
      }
    }
    // data.values is a member of a local, so a plain return would copy it.
    return std::move(data.values);
  }

  const Document& model_;
  const doc::Primitive& primitive_;
  std::string label_;
  std::size_t vertexCount_ = 0;
};

// extras.farDetail: another mesh of the file, not this one and without a far mesh of its own,
// and a share of the view's height between 0 and 1.
FarDetail readFarDetail(const Document& model, std::size_t index, const std::string& label) {
  const nlohmann::json* far = memberOf(model.meshes[index].extras, "farDetail");
  if (!far) return {};
  const std::string what = label + " extras 'farDetail'";
  const nlohmann::json* mesh = memberOf(*far, "mesh");
  const nlohmann::json* height = memberOf(*far, "screenHeight");
  if (!mesh || !height) fail(what + " must be an object with a mesh and a screenHeight");
  const std::size_t count = model.meshes.size();
  // The type test goes first so that a string, a fraction or a negative number never reaches
  // get().
  if (!mesh->is_number_unsigned() || mesh->get<std::uint64_t>() >= count ||
      mesh->get<std::uint64_t>() == index) {
    fail(what + " mesh must be the index of another of the file's " + std::to_string(count) +
         " meshes");
  }
  const std::size_t farIndex = static_cast<std::size_t>(mesh->get<std::uint64_t>());
  // This keeps far meshes to a single step: chains such as 0 to 1 to 2 and loops such as 0 to 1 to
  // 0 are refused. checkSkinnedMeshes() relies on it by looking only one mesh further.
  if (memberOf(model.meshes[farIndex].extras, "farDetail")) {
    fail(what + " names mesh " + std::to_string(farIndex) + ", which has a far mesh of its own");
  }
  const double share = height->is_number() ? height->get<double>() : NAN;
  // A height that is not a number became NAN, which fails every comparison. Written as "share <= 0
  // or share >= 1" the test would let it through.
  if (!(share > 0.0 && share < 1.0)) {
    fail(what + " screenHeight must be a share of the view's height between 0 and 1");
  }
  return {static_cast<int>(farIndex), static_cast<float>(share)};
}

}  // namespace

ModelMesh readMesh(const Document& model, std::size_t index) {
  const doc::Mesh& source = model.meshes[index];
  const std::string label = describe("mesh", index, source.name);
  ModelMesh mesh;
  mesh.name = source.name;
  // Parts keep the file's order, because checkFarMeshes() pairs near and far parts by position.
  for (std::size_t p = 0; p < source.primitives.size(); ++p) {
    PrimitiveReader reader(model, source.primitives[p], label + " primitive " + std::to_string(p));
    mesh.parts.push_back(reader.read(source.name));
  }
  // The far mesh may not have been read yet, so its part count and skinning are compared later,
  // once convert() has all the meshes.
  mesh.far = readFarDetail(model, index, label);
  return mesh;
}

}  // namespace engine::gltf
