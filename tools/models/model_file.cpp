/*
 * Assembles a model from nodes, meshes, materials, skins and clips that refer to each other by
 * index, and serialises it as binary glTF. toGlb creates a GlbWriter and passes it through the
 * write helpers, which add data to its buffer and put the returned accessor numbers into its JSON
 * document. Elements are written in list order, so the indices held in the model are also the
 * indices in the output.
 */
#include "tools/models/model_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "tools/models/glb_writer.h"

namespace tools {
namespace {

using json = nlohmann::json;

// Views the vectors as one flat run of floats without copying, so the source must outlive the
// span. It must also hold at least one element, because front() is undefined on an empty vector.
std::span<const float> floatsOf(const std::vector<glm::vec3>& v) {
  return {glm::value_ptr(v.front()), v.size() * 3};
}
std::span<const float> floatsOf(const std::vector<glm::vec2>& v) {
  return {glm::value_ptr(v.front()), v.size() * 2};
}

// Weights as bytes that still add up to exactly 255: the rounding error goes to the heaviest.
std::vector<std::uint8_t> weightBytes(const std::vector<glm::vec4>& weights) {
  std::vector<std::uint8_t> out;
  for (const glm::vec4& w : weights) {
    int q[4], total = 0, heaviest = 0;
    for (int c = 0; c < 4; ++c) {
      q[c] = static_cast<int>(std::lround(std::clamp(w[c], 0.0f, 1.0f) * 255.0f));
      total += q[c];
      if (w[c] > w[heaviest]) heaviest = c;
    }
    // Weights 0.5 and 0.5 both round to 128, a total of 256, so the first drops to 127. On a tie
    // the first one counts as heaviest, because the comparison above is strict.
    q[heaviest] = std::clamp(q[heaviest] + 255 - total, 0, 255);
    for (int c = 0; c < 4; ++c) out.push_back(static_cast<std::uint8_t>(q[c]));
  }
  return out;
}

// Normalised unsigned values can only express 0 to 1. A single coordinate outside that, as in a
// tiled texture, keeps the whole set as floats.
bool withinUnitSquare(const std::vector<glm::vec2>& uvs) {
  return std::all_of(uvs.begin(), uvs.end(), [](const glm::vec2& uv) {
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
  });
}

// Normals as bytes, atlas coordinates as 16 bits, weights and joints as bytes where they fit:
// the horse's vertices take half the bytes, which the web download feels.
json writePrimitive(GlbWriter& w, const Primitive& p) {
  const MeshGeometry& g = p.geometry;
  json attributes;
  attributes["POSITION"] = w.addAccessor(floatsOf(g.positions), 3, kArrayBuffer, true);
  attributes["NORMAL"] = w.addNormalized(floatsOf(g.normals), 3, kArrayBuffer, kByte);
  if (!g.uvs.empty()) {
    attributes["TEXCOORD_0"] =
        withinUnitSquare(g.uvs) ? w.addNormalized(floatsOf(g.uvs), 2, kArrayBuffer, kUnsignedShort)
                                : w.addAccessor(floatsOf(g.uvs), 2, kArrayBuffer, false);
  }
  if (!g.joints.empty()) {
    std::vector<std::uint16_t> joints;
    for (const glm::u16vec4& j : g.joints) joints.insert(joints.end(), {j.x, j.y, j.z, j.w});
    // The width is chosen for the whole primitive: one joint index of 256 or more keeps them all
    // at 16 bits, where narrowing would wrap it round to another joint.
    const bool small = std::all_of(joints.begin(), joints.end(), [](auto j) { return j < 256; });
    if (small) {
      const std::vector<std::uint8_t> narrow(joints.begin(), joints.end());
      attributes["JOINTS_0"] =
          w.addAccessor(std::span<const std::uint8_t>(narrow), 4, kArrayBuffer, false);
    } else {
      attributes["JOINTS_0"] =
          w.addAccessor(std::span<const std::uint16_t>(joints), 4, kArrayBuffer);
    }
    const std::vector<std::uint8_t> weights = weightBytes(g.weights);
    attributes["WEIGHTS_0"] =
        w.addAccessor(std::span<const std::uint8_t>(weights), 4, kArrayBuffer, true);
  }
  // Mode 4 is glTF's triangle list, matching the groups of three in the indices.
  return {{"attributes", attributes},
          {"indices", w.addIndices(g.indices)},
          {"material", p.material},
          {"mode", 4}};
}

// Values equal to glTF's defaults are left out, and a negative mesh or skin means none. Rotation
// is written as x, y, z, w, while the glm constructor used in the test takes w first.
json writeNode(const Node& n) {
  json node = {{"name", n.name}};
  if (n.translation != glm::vec3(0.0f)) {
    node["translation"] = {n.translation.x, n.translation.y, n.translation.z};
  }
  if (n.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    node["rotation"] = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w};
  }
  if (n.scale != glm::vec3(1.0f)) node["scale"] = {n.scale.x, n.scale.y, n.scale.z};
  if (n.mesh >= 0) node["mesh"] = n.mesh;
  if (n.skin >= 0) node["skin"] = n.skin;
  if (!n.children.empty()) node["children"] = n.children;
  return node;
}

void writeMaterials(GlbWriter& w, const std::vector<Material>& materials) {
  std::map<std::string, int> textureOfUri;
  for (const Material& m : materials) {
    json pbr = {{"baseColorFactor", {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a}},
                {"metallicFactor", 0.0},
                {"roughnessFactor", 1.0}};
    if (!m.textureUri.empty()) {
      auto found = textureOfUri.find(m.textureUri);
      // Materials naming the same URI share one image and one texture. Both are appended together,
      // so the two lists stay in step and the image number is also the texture number.
      if (found == textureOfUri.end()) {
        w.doc()["images"].push_back({{"uri", m.textureUri}});
        const int image = static_cast<int>(w.doc()["images"].size()) - 1;
        w.doc()["textures"].push_back({{"source", image}, {"sampler", 0}});
        found = textureOfUri.emplace(m.textureUri, image).first;
      }
      pbr["baseColorTexture"] = {{"index", found->second}};
    }
    w.doc()["materials"].push_back({{"name", m.name}, {"pbrMetallicRoughness", pbr}});
  }
  // Textures above refer to sampler 0 before it exists; it is added here once, and only if a
  // texture was used.
  if (!textureOfUri.empty()) {
    // Linear filtering with mipmaps, repeating: what both the coats and the palette want.
    w.doc()["samplers"] = {
        {{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}};
  }
}

void writeSkins(GlbWriter& w, const ModelFile& model) {
  // Inverse bind matrices come from the same rest pose as the nodes, so at rest each joint's
  // matrix cancels its inverse and the skin keeps its modelled shape. Changing node transforms
  // after the mesh is modelled moves this bind pose too.
  const std::vector<glm::mat4> world = restWorldMatrices(model);
  for (const SkinDef& s : model.skins) {
    std::vector<float> inverseBind;
    // Joints are node indices, and the matrices must follow their order, because a vertex's joint
    // numbers count positions in this list and not nodes.
    for (int joint : s.joints) {
      const glm::mat4 m = glm::inverse(world[static_cast<std::size_t>(joint)]);
      inverseBind.insert(inverseBind.end(), glm::value_ptr(m), glm::value_ptr(m) + 16);
    }
    json skin = {{"name", s.name},
                 {"joints", s.joints},
                 {"inverseBindMatrices", w.addAccessor(inverseBind, 16, kNoTarget, false)}};
    if (s.skeleton >= 0) skin["skeleton"] = s.skeleton;
    w.doc()["skins"].push_back(skin);
  }
}

void writeClips(GlbWriter& w, const std::vector<Clip>& clips) {
  for (const Clip& clip : clips) {
    json samplers = json::array(), channels = json::array();
    std::map<std::vector<float>, int> timeAccessors;  // channels often share their key times
    for (const Channel& c : clip.channels) {
      auto times = timeAccessors.find(c.times);
      // Channels share an accessor only if their whole lists of times are equal, and the map lasts
      // for one clip, so separate clips don't share.
      if (times == timeAccessors.end()) {
        times = timeAccessors.emplace(c.times, w.addAccessor(c.times, 1, kNoTarget, true)).first;
      }
      std::vector<float> values;
      const bool rotation = c.path == ChannelPath::Rotation;
      for (const glm::vec4& v : c.values) {
        // Keys are stored as vec4 for both paths; w matters only for rotations. A path other than
        // Rotation is written as a translation.
        values.insert(values.end(), {v.x, v.y, v.z});
        if (rotation) values.push_back(v.w);
      }
      // Unit quaternions lose nothing visible at 16 bits and take half the bytes.
      const int output = rotation ? w.addNormalized(values, 4, kNoTarget, kShort)
                                  : w.addAccessor(values, 3, kNoTarget, false);
      samplers.push_back(
          {{"input", times->second}, {"output", output}, {"interpolation", "LINEAR"}});
      // Each channel gets its own sampler, just pushed, so its number is the current size less
      // one. Sharing happens one level down, in the time accessors.
      channels.push_back(
          {{"sampler", samplers.size() - 1},
           {"target", {{"node", c.node}, {"path", rotation ? "rotation" : "translation"}}}});
    }
    json animation = {{"name", clip.name}, {"samplers", samplers}, {"channels", channels}};
    if (!clip.extras.is_null()) animation["extras"] = clip.extras;
    w.doc()["animations"].push_back(animation);
  }
}

}  // namespace

glm::mat4 nodeMatrix(const glm::vec3& t, const glm::quat& r, const glm::vec3& s) {
  // Scale applies first, then rotation, then translation, which is how glTF defines a node's
  // matrix.
  return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
}

std::vector<glm::mat4> restWorldMatrices(const ModelFile& model) {
  // Nodes that can't be reached from a scene root keep the identity matrix. The walk follows child
  // lists, so those must form a tree; a loop would recurse without end.
  std::vector<glm::mat4> world(model.nodes.size(), glm::mat4(1.0f));
  std::function<void(int, const glm::mat4&)> visit = [&](int index, const glm::mat4& parent) {
    const Node& n = model.nodes[static_cast<std::size_t>(index)];
    world[static_cast<std::size_t>(index)] =
        parent * nodeMatrix(n.translation, n.rotation, n.scale);
    for (int child : n.children) visit(child, world[static_cast<std::size_t>(index)]);
  };
  for (int root : model.sceneRoots) visit(root, glm::mat4(1.0f));
  return world;
}

Node namedNode(std::string name, glm::vec3 translation) {
  Node n;
  n.name = std::move(name);
  n.translation = translation;
  return n;
}

// Nodes are only appended here, so a returned index stays valid as more are added. The parent must
// already be in the list; a negative one makes the node a scene root.
int ModelFile::addNode(Node node, int parent) {
  nodes.push_back(std::move(node));
  const int index = static_cast<int>(nodes.size()) - 1;
  if (parent < 0) {
    sceneRoots.push_back(index);
  } else {
    nodes[static_cast<std::size_t>(parent)].children.push_back(index);
  }
  return index;
}

void ModelFile::addFarDetail(int near, std::vector<MeshGeometry> far, float screenHeight) {
  Mesh& source = meshes[static_cast<std::size_t>(near)];
  Mesh stand{source.name + "Far", {}};
  for (std::size_t i = 0; i < far.size(); ++i) {
    // Far primitives take their materials from the near ones by position. There may be fewer of
    // them, but one too many makes at() throw before the near mesh is changed.
    stand.primitives.push_back({std::move(far[i]), source.primitives.at(i).material});
  }
  // The far mesh will land at the current end of the list, so with three meshes its index is 3.
  // Both fields are set before push_back, which may move the list and leave `source` dangling.
  source.farMesh = static_cast<int>(meshes.size());
  source.farScreenHeight = screenHeight;
  meshes.push_back(std::move(stand));
}

std::vector<std::uint8_t> ModelFile::toGlb() const {
  GlbWriter w;
  json& doc = w.doc();
  doc["scene"] = 0;
  doc["scenes"] = {{{"nodes", sceneRoots}}};
  for (const Node& n : nodes) doc["nodes"].push_back(writeNode(n));
  for (const Mesh& m : meshes) {
    json primitives = json::array();
    for (const Primitive& p : m.primitives) primitives.push_back(writePrimitive(w, p));
    json mesh = {{"name", m.name}, {"primitives", primitives}};
    if (m.farMesh >= 0) {
      mesh["extras"] = {{"farDetail", {{"mesh", m.farMesh}, {"screenHeight", m.farScreenHeight}}}};
    }
    doc["meshes"].push_back(mesh);
  }
  writeMaterials(w, materials);
  writeSkins(w, *this);
  writeClips(w, clips);
  return w.glb();
}

}  // namespace tools
