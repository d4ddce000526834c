/*
 * Turns a .glb file into a GltfScene and computes its node matrices for drawing. loadGltfScene
 * lets the engine's loader accept the file first, then openGlb splits it into JSON and binary
 * data, and the read functions fill the scene through that one Reader. They append in document
 * order, so the file's indices also work as indices into the scene's vectors. Checks that span
 * several of those vectors wait until the vectors are filled. Afterwards poseNodes gives each
 * node's local matrix at a clip time, and worldFromLocal chains these from the roots down.
 */
#include "tools/models/preview/gltf_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include <stb_image.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/model_asset.h"

namespace tools::preview {
namespace {

using json = nlohmann::json;

// One opened file: its parsed JSON and the bytes its accessors point into. Without a BIN chunk bin
// stays empty, and reading an accessor that has elements fails the range check.
struct Reader {
  std::string path;
  json doc;
  std::vector<std::uint8_t> bin;

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(path + ": " + what);
  }

  // The key is tested first because operator[] on a const json object requires it to exist. The
  // returned reference points into doc.
  const json& accessor(int index) const {
    if (!doc.contains("accessors") || index < 0 ||
        static_cast<std::size_t>(index) >= doc["accessors"].size()) {
      fail("accessor " + std::to_string(index) + " does not exist");
    }
    return doc["accessors"][static_cast<std::size_t>(index)];
  }

  static int componentsOf(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4") return 4;
    if (type == "MAT4") return 16;
    // An unlisted type gives 0, which matches no count that callers ask for, so read refuses it.
    return 0;
  }

  // Reads any accessor as floats (integers as their plain values).
  std::vector<float> read(int index, int wantComponents) const {
    const json& a = accessor(index);
    const int components = componentsOf(a.value("type", ""));
    if (components != wantComponents) {
      fail("accessor " + std::to_string(index) + " has type " + a.value("type", "?"));
    }
    const json& view = doc["bufferViews"].at(a.at("bufferView").get<std::size_t>());
    const std::size_t count = a.at("count");
    const int type = a.at("componentType");
    const std::size_t size = type == 5126 || type == 5125   ? 4
                             : type == 5123 || type == 5122 ? 2
                                                            : 1;
    const bool normalized = a.value("normalized", false);
    const std::size_t viewOffset = view.value("byteOffset", 0u);
    const std::size_t viewLength = view.at("byteLength");
    const std::size_t ownOffset = a.value("byteOffset", 0u);
    // The view's offset counts from the start of bin, the accessor's from the start of its view.
    const std::size_t offset = viewOffset + ownOffset;
    const std::size_t element = size * static_cast<std::size_t>(components);
    // Without a byteStride the elements are tightly packed, 12 bytes apart for a VEC3 of floats;
    // with one, other attributes may lie between them.
    const std::size_t stride = view.value("byteStride", element);
    // The offset must be a multiple of the component's size: 6 is fine for 16-bit integers but not
    // for floats.
    if (offset % size != 0) fail("accessor " + std::to_string(index) + " is misaligned");
    // The view must lie inside bin, and the last element inside the view. That element needs only
    // its own bytes, not a whole stride: three float VEC3s at stride 32 take 2 * 32 + 12 = 76
    // bytes. Testing count first keeps count - 1 from wrapping round at zero.
    if (viewOffset + viewLength > bin.size() ||
        (count > 0 && ownOffset + stride * (count - 1) + element > viewLength)) {
      fail("accessor " + std::to_string(index) + " runs past its buffer view");
    }
    std::vector<float> out;
    out.reserve(count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < count; ++i) {
      for (int c = 0; c < components; ++c) {
        const std::uint8_t* p =
            bin.data() + offset + i * stride + static_cast<std::size_t>(c) * size;
        float v = 0.0f;
        if (type == 5126) {
          // Bytes are copied rather than read through a cast pointer, which C++ does not allow for
          // a float or integer stored as plain bytes.
          std::memcpy(&v, p, 4);
        } else if (type == 5125) {
          std::uint32_t u;
          std::memcpy(&u, p, 4);
          v = static_cast<float>(u);
        } else if (type == 5123) {
          std::uint16_t u;
          std::memcpy(&u, p, 2);
          v = normalized ? static_cast<float>(u) / 65535.0f : static_cast<float>(u);
        } else if (type == 5122) {
          std::int16_t q;
          std::memcpy(&q, p, 2);
          // The lowest value, -32768, would come out just under -1, so it is clamped; the signed
          // byte below needs the same for -128.
          v = normalized ? std::max(static_cast<float>(q) / 32767.0f, -1.0f)
                         : static_cast<float>(q);
        } else if (type == 5120) {
          std::int8_t q;
          std::memcpy(&q, p, 1);
          v = normalized ? std::max(static_cast<float>(q) / 127.0f, -1.0f) : static_cast<float>(q);
        } else {
          v = normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
        }
        out.push_back(v);
      }
    }
    // Bounds are checked only when both are given. Callers that insist on them test for min
    // themselves.
    if (a.contains("min") && a.contains("max")) checkBounds(index, a, out, components);
    return out;
  }

  // Walks one component at a time through the flat list: with n = 3, component 1 is at 1, 4, 7 and
  // so on. The comparison is exact, so a writer must print bounds with enough digits to give back
  // the same float. An empty accessor leaves lo and hi infinite and so matches no finite bounds.
  void checkBounds(int index, const json& a, const std::vector<float>& values, int n) const {
    for (int c = 0; c < n; ++c) {
      float lo = INFINITY, hi = -INFINITY;
      for (std::size_t i = static_cast<std::size_t>(c); i < values.size();
           i += static_cast<std::size_t>(n)) {
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
      }
      if (a["min"][static_cast<std::size_t>(c)].get<float>() != lo ||
          a["max"][static_cast<std::size_t>(c)].get<float>() != hi) {
        fail("accessor " + std::to_string(index) + " min/max do not match its data");
      }
    }
  }
};

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works at any alignment but uses the host's byte order, which fits the little-endian numbers of a
// .glb on a little-endian machine.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Follows the container's fixed layout: a 12-byte header, then chunks that each start with a
// 4-byte length and a 4-byte type. The JSON text therefore starts at byte 20; if it is 1000 bytes
// long, the BIN chunk's header is at 1020 and its data at 1028.
Reader openGlb(const std::string& path) {
  Reader r{path, {}, {}};
  const std::vector<std::uint8_t> bytes = readFile(path);
  // The size test comes first, so that the five header numbers read here and below, bytes 0 to 19,
  // exist.
  if (bytes.size() < 20 || u32(bytes, 0) != 0x46546C67) r.fail("not a .glb file");
  if (u32(bytes, 4) != 2) r.fail("container version is not 2");
  if (u32(bytes, 8) != bytes.size()) r.fail("header length differs from the file size");
  const std::uint32_t jsonLength = u32(bytes, 12);
  if (u32(bytes, 16) != 0x4E4F534A || jsonLength % 4 != 0 || 20 + jsonLength > bytes.size()) {
    r.fail("bad JSON chunk");
  }
  r.doc = json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
  const std::size_t binAt = 20 + jsonLength;
  // The BIN chunk is optional, but if present it must end exactly where the file does, so a
  // further chunk is refused.
  if (binAt < bytes.size()) {
    const std::uint32_t binLength = u32(bytes, binAt);
    if (bytes.size() < binAt + 8 || u32(bytes, binAt + 4) != 0x004E4942 || binLength % 4 != 0 ||
        binAt + 8 + binLength != bytes.size()) {
      r.fail("bad BIN chunk");
    }
    r.bin.assign(bytes.begin() + static_cast<long>(binAt) + 8, bytes.end());
    // The buffer may be shorter than its chunk, since chunks are padded to a multiple of 4: a
    // buffer of 1022 bytes sits in a chunk of 1024.
    if (r.doc["buffers"].at(0).at("byteLength").get<std::size_t>() > r.bin.size()) {
      r.fail("buffer 0 is longer than the BIN chunk");
    }
  }
  return r;
}

// The final 4 makes stb return RGBA whatever the source holds, which is why the copy is w * h * 4
// bytes. The pixels are copied into the Image because stb's own buffer has to be freed here.
Image decodeImage(const std::uint8_t* bytes, std::size_t size, const std::string& what) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) throw std::runtime_error(what + ": cannot decode image");
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

// Gives the folder that image URIs are relative to: "models/horse.glb" yields "models", and a bare
// "horse.glb" yields ".".
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Packs each run of N floats into one vector, so 6 floats with N = 3 make 2. Floats left over at
// the end would be dropped, but read returns whole elements.
template <typename V, int N>
std::vector<V> group(const std::vector<float>& f) {
  std::vector<V> out(f.size() / N);
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (int c = 0; c < N; ++c) out[i][c] = f[i * N + static_cast<std::size_t>(c)];
  }
  return out;
}

// Appends one entry to meshes and one to farDetail for every mesh, even one without far detail, so
// both can be indexed by the same mesh number.
void readMeshes(const Reader& r, GltfScene& s) {
  for (const json& m : r.doc.value("meshes", json::array())) {
    std::vector<ScenePrimitive> prims;
    for (const json& p : m.at("primitives")) {
      // A primitive that names no mode is a triangle list by default.
      if (p.value("mode", 4) != 4) r.fail("only triangle lists are previewed");
      const json& at = p.at("attributes");
      ScenePrimitive prim;
      prim.positions = group<glm::vec3, 3>(r.read(at.at("POSITION"), 3));
      if (!r.accessor(at.at("POSITION")).contains("min")) r.fail("positions lack min/max");
      if (at.contains("NORMAL")) prim.normals = group<glm::vec3, 3>(r.read(at["NORMAL"], 3));
      if (at.contains("TEXCOORD_0")) prim.uvs = group<glm::vec2, 2>(r.read(at["TEXCOORD_0"], 2));
      // Joint numbers pass through float and back unharmed, as 16-bit integers fit a float
      // exactly. Joints without weights make at() throw, which loadGltfScene reports as a
      // malformed document.
      if (at.contains("JOINTS_0")) {
        for (const glm::vec4& j : group<glm::vec4, 4>(r.read(at["JOINTS_0"], 4))) {
          prim.joints.push_back(glm::u16vec4(j));
        }
        prim.weights = group<glm::vec4, 4>(r.read(at.at("WEIGHTS_0"), 4));
        for (const glm::vec4& w : prim.weights) {
          // The tolerance absorbs rounding but not a whole step of byte weights: bytes adding up
          // to 254 give 0.996 and are refused.
          if (std::abs(w.x + w.y + w.z + w.w - 1.0f) > 1e-3f) r.fail("weights do not sum to 1");
        }
      }
      const std::size_t n = prim.positions.size();
      // Normals are required, texture coordinates may be absent, and joints come for all vertices
      // or for none.
      if (prim.normals.size() != n || (!prim.uvs.empty() && prim.uvs.size() != n) ||
          prim.joints.size() != prim.weights.size() ||
          (!prim.joints.empty() && prim.joints.size() != n)) {
        r.fail("attribute counts differ within a primitive");
      }
      for (float i : r.read(p.at("indices"), 1)) {
        if (static_cast<std::size_t>(i) >= n) r.fail("index beyond the vertices");
        prim.indices.push_back(static_cast<std::uint32_t>(i));
      }
      if (prim.indices.size() % 3 != 0) r.fail("index count is not a multiple of 3");
      prim.material = p.value("material", -1);
      prims.push_back(std::move(prim));
    }
    s.meshes.push_back(std::move(prims));
    FarDetail far;
    const json extras = m.value("extras", json::object());
    if (extras.contains("farDetail")) {
      // The far mesh may come later in the file, so it is compared with this one only in
      // checkFarDetail, once all meshes are read.
      far.mesh = extras["farDetail"].at("mesh");
      far.screenHeight = extras["farDetail"].at("screenHeight");
    }
    s.farDetail.push_back(far);
  }
}

void readMaterials(const Reader& r, GltfScene& s) {
  for (const json& img : r.doc.value("images", json::array())) {
    if (img.contains("uri")) {
      const std::string file = directoryOf(r.path) + "/" + img["uri"].get<std::string>();
      // An image with a URI is a separate file, found relative to the model's folder; one without
      // lies in the BIN data, and its errors name the model instead.
      const std::vector<std::uint8_t> bytes = readFile(file);
      s.images.push_back(decodeImage(bytes.data(), bytes.size(), file));
    } else {
      const json& view = r.doc["bufferViews"].at(img.at("bufferView").get<std::size_t>());
      s.images.push_back(
          decodeImage(r.bin.data() + view.value("byteOffset", 0u), view.at("byteLength"), r.path));
    }
  }
  for (const json& m : r.doc.value("materials", json::array())) {
    SceneMaterial mat;
    mat.name = m.value("name", "");
    const json pbr = m.value("pbrMetallicRoughness", json::object());
    if (pbr.contains("baseColorFactor")) {
      for (int c = 0; c < 4; ++c)
        mat.baseColor[c] = pbr["baseColorFactor"][static_cast<std::size_t>(c)];
    }
    if (pbr.contains("baseColorTexture")) {
      // The material names a texture and the texture names an image; mat.image keeps the image's
      // number, which indexes s.images. For an embedded image the URI stays empty.
      const json& tex =
          r.doc["textures"].at(pbr["baseColorTexture"].at("index").get<std::size_t>());
      mat.image = tex.at("source");
      const json& img = r.doc["images"].at(static_cast<std::size_t>(mat.image));
      mat.imageUri = img.value("uri", "");
    }
    s.materials.push_back(mat);
  }
}

void readNodes(const Reader& r, GltfScene& s) {
  for (const json& n : r.doc.at("nodes")) {
    SceneNode node;
    node.name = n.value("name", "");
    if (n.contains("translation"))
      node.translation = {n["translation"][0], n["translation"][1], n["translation"][2]};
    if (n.contains("rotation")) {
      // glTF stores x, y, z, w, while w is passed first here: the file's [0, 0, 0, 1] becomes
      // quat(1, 0, 0, 0), no rotation.
      node.rotation = glm::quat(n["rotation"][3].get<float>(), n["rotation"][0].get<float>(),
                                n["rotation"][1].get<float>(), n["rotation"][2].get<float>());
    }
    if (n.contains("scale")) node.scale = {n["scale"][0], n["scale"][1], n["scale"][2]};
    node.mesh = n.value("mesh", -1);
    node.skin = n.value("skin", -1);
    node.children = n.value("children", std::vector<int>{});
    s.nodes.push_back(node);
  }
  // Parents are set in a second pass because a child may be listed after its parent. A child that
  // already has a parent is refused, including one listed twice by the same node, so no node has
  // two parents.
  for (std::size_t i = 0; i < s.nodes.size(); ++i) {
    for (int c : s.nodes[i].children) {
      if (c < 0 || static_cast<std::size_t>(c) >= s.nodes.size() ||
          s.nodes[static_cast<std::size_t>(c)].parent >= 0) {
        r.fail("node " + std::to_string(i) + " has a bad or shared child");
      }
      s.nodes[static_cast<std::size_t>(c)].parent = static_cast<int>(i);
    }
  }
  // A document that names no default scene gets its first one.
  s.roots = r.doc.at("scenes").at(r.doc.value("scene", 0)).at("nodes").get<std::vector<int>>();
}

void readSkinsAndClips(const Reader& r, GltfScene& s) {
  for (const json& k : r.doc.value("skins", json::array())) {
    SceneSkin skin;
    skin.joints = k.at("joints").get<std::vector<int>>();
    const std::vector<float> m = r.read(k.at("inverseBindMatrices"), 16);
    for (std::size_t i = 0; i < skin.joints.size(); ++i) {
      glm::mat4 mat;
      // Both glTF and glm store matrices column by column, so the 16 floats (64 bytes) are copied
      // without transposing.
      std::memcpy(&mat[0][0], m.data() + i * 16, 64);
      skin.inverseBind.push_back(mat);
    }
    s.skins.push_back(skin);
  }
  for (const json& a : r.doc.value("animations", json::array())) {
    SceneClip clip;
    clip.name = a.value("name", "");
    clip.extras = a.value("extras", json::object()).dump();
    for (const json& c : a.at("channels")) {
      const json& sampler = a.at("samplers").at(c.at("sampler").get<std::size_t>());
      SceneChannel ch;
      ch.node = c.at("target").at("node");
      const std::string path = c["target"].at("path");
      // A channel only records whether it is a rotation, and poseNodes takes anything else as a
      // translation, so a scale channel must stop here.
      if (path != "rotation" && path != "translation") r.fail("unexpected channel path " + path);
      ch.rotation = path == "rotation";
      if (!r.accessor(sampler.at("input")).contains("min")) r.fail("clip times lack min/max");
      ch.times = r.read(sampler.at("input"), 1);
      const int n = ch.rotation ? 4 : 3;
      const std::vector<float> v = r.read(sampler.at("output"), n);
      // Key i starts at float i * n, so a rotation's key 2 is floats 8 to 11. A translation leaves
      // w at 0.
      for (std::size_t i = 0; i < ch.times.size(); ++i) {
        glm::vec4 value(0.0f);
        for (int k = 0; k < n; ++k)
          value[k] = v.at(i * static_cast<std::size_t>(n) + static_cast<std::size_t>(k));
        ch.values.push_back(value);
      }
      // The clip lasts until the latest final key among its channels, which relies on times being
      // in ascending order.
      clip.duration = std::max(clip.duration, ch.times.back());
      clip.channels.push_back(std::move(ch));
    }
    s.clips.push_back(std::move(clip));
  }
}

// What the engine's loader leaves to the file (it has checked the far mesh's index, height,
// primitives and skin): no node draws the far mesh, it keeps the near one's materials, and it
// stays inside the near bounds the game culls by.
void checkFarDetail(const Reader& r, const GltfScene& s) {
  for (std::size_t i = 0; i < s.meshes.size(); ++i) {
    const FarDetail& far = s.farDetail[i];
    if (far.mesh < 0) continue;
    const std::string what = "mesh " + std::to_string(i) + " farDetail: ";
    for (const SceneNode& n : s.nodes) {
      if (n.mesh == far.mesh) r.fail(what + "node " + n.name + " draws the far mesh");
    }
    const std::vector<ScenePrimitive>& near = s.meshes[i];
    const std::vector<ScenePrimitive>& stand = s.meshes[static_cast<std::size_t>(far.mesh)];
    // The box starts inside out, so the first vertex sets both corners. It spans all of the near
    // mesh's primitives, so a far primitive may leave its own counterpart's extent but not the
    // whole mesh's.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const ScenePrimitive& p : near) {
      for (const glm::vec3& v : p.positions) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
    }
    for (std::size_t k = 0; k < near.size(); ++k) {
      // Indexing by k relies on both meshes having the same number of primitives, which the
      // engine's loader has checked by now.
      const ScenePrimitive& p = stand[k];
      if (p.material != near[k].material) r.fail(what + "a primitive's material differs");
      for (const glm::vec3& v : p.positions) {
        // Both comparisons are strict, so a vertex exactly on the bounds passes.
        if (glm::any(glm::lessThan(v, lo)) || glm::any(glm::greaterThan(v, hi))) {
          r.fail(what + "a vertex lies outside the near mesh's bounds");
        }
      }
    }
  }
}

}  // namespace

// Expects a real mesh index, since a negative number in farDetail stands for no far mesh.
bool GltfScene::isFarMesh(int mesh) const {
  return std::any_of(farDetail.begin(), farDetail.end(),
                     [&](const FarDetail& f) { return f.mesh == mesh; });
}

std::size_t GltfScene::farTriangleCount() const {
  std::size_t n = 0;
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    if (!isFarMesh(static_cast<int>(m))) continue;
    for (const auto& p : meshes[m]) n += p.indices.size() / 3;
  }
  return n;
}

// Returns the first clip of that name, or nullptr. The pointer is into clips and lasts only while
// that vector is left unchanged.
const SceneClip* GltfScene::findClip(const std::string& name) const {
  for (const SceneClip& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// Counts each mesh once, however many nodes draw it, and leaves far meshes to farTriangleCount.
std::size_t GltfScene::triangleCount() const {
  std::size_t n = 0;
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    if (isFarMesh(static_cast<int>(m))) continue;
    for (const auto& p : meshes[m]) n += p.indices.size() / 3;
  }
  return n;
}

GltfScene loadGltfScene(const std::string& path) {
  // The game's own loader first: a file it would refuse never reaches a preview, and the
  // rules it checks are not written twice.
  if (const auto model = engine::loadModel(path); !model) throw std::runtime_error(model.error());
  const Reader r = openGlb(path);
  GltfScene s;
  try {
    // checkFarDetail comes last because it compares meshes with nodes and with each other.
    readNodes(r, s);
    readMeshes(r, s);
    readMaterials(r, s);
    readSkinsAndClips(r, s);
    checkFarDetail(r, s);
  } catch (const json::exception& e) {
    // The JSON library's errors do not name the file, so they are rethrown with its path.
    r.fail(std::string("malformed document: ") + e.what());
  }
  // Vertex joints are positions in the skin's joint list, not node numbers, and only the node ties
  // a mesh to a skin. The check therefore needs nodes, meshes and skins together; a skin with 3
  // joints allows 0 to 2.
  for (const SceneNode& n : s.nodes) {
    if (n.mesh < 0 || n.skin < 0) continue;
    const std::size_t joints = s.skins.at(static_cast<std::size_t>(n.skin)).joints.size();
    for (const ScenePrimitive& p : s.meshes.at(static_cast<std::size_t>(n.mesh))) {
      for (const glm::u16vec4& j : p.joints) {
        if (std::max({j.x, j.y, j.z, j.w}) >= joints) r.fail("joint index beyond the skin");
      }
    }
  }
  return s;
}

// Starts from the rest transforms and overwrites only what the clip's channels drive, so other
// nodes keep their rest pose, as all do when clip is null. The matrices are local; worldFromLocal
// must still combine them.
std::vector<glm::mat4> poseNodes(const GltfScene& scene, const SceneClip* clip, float time) {
  std::vector<glm::vec3> t, sc;
  std::vector<glm::quat> q;
  for (const SceneNode& n : scene.nodes) {
    t.push_back(n.translation);
    q.push_back(n.rotation);
    sc.push_back(n.scale);
  }
  if (clip) {
    for (const SceneChannel& c : clip->channels) {
      // Finds the pair of keys around time. With keys at 0, 0.5 and 1 s, time 0.6 gives k = 1, k1
      // = 2 and f = 0.1 / 0.5 = 0.2.
      std::size_t k = 0;
      while (k + 1 < c.times.size() && c.times[k + 1] < time) ++k;
      const std::size_t k1 = std::min(k + 1, c.times.size() - 1);
      const float span = c.times[k1] - c.times[k];
      // Before the first key the clamp holds f at 0; past the last key, or with a single key, k1
      // equals k and the zero span is kept out of the division. The end poses are thus held, not
      // extrapolated.
      const float f = span > 0.0f ? std::clamp((time - c.times[k]) / span, 0.0f, 1.0f) : 0.0f;
      const glm::vec4 a = c.values[k], b = c.values[k1];
      if (c.rotation) {
        // glm's slerp turns the shorter way, so neighbouring keys with opposite signs do not cause
        // a long spin.
        q[static_cast<std::size_t>(c.node)] =
            glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), f);
      } else {
        t[static_cast<std::size_t>(c.node)] = glm::vec3(a + (b - a) * f);
      }
    }
  }
  std::vector<glm::mat4> local;
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    // Applied right to left: scale, then rotation, then translation, as glTF defines a node's
    // transform.
    local.push_back(glm::translate(glm::mat4(1.0f), t[i]) * glm::mat4_cast(q[i]) *
                    glm::scale(glm::mat4(1.0f), sc[i]));
  }
  return local;
}

// Needs one local matrix per node. A parent's world matrix is finished before its children use it,
// whatever their order in the array. The vector gets its full size at once, so references into it
// hold during the recursion; nodes not reached from a root keep the identity.
std::vector<glm::mat4> worldFromLocal(const GltfScene& scene, const std::vector<glm::mat4>& local) {
  std::vector<glm::mat4> world(scene.nodes.size(), glm::mat4(1.0f));
  std::function<void(int, const glm::mat4&)> visit = [&](int i, const glm::mat4& parent) {
    world[static_cast<std::size_t>(i)] = parent * local[static_cast<std::size_t>(i)];
    for (int c : scene.nodes[static_cast<std::size_t>(i)].children)
      visit(c, world[static_cast<std::size_t>(i)]);
  };
  for (int r : scene.roots) visit(r, glm::mat4(1.0f));
  return world;
}

}  // namespace tools::preview
