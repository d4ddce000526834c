/*
 * Parses the bytes of a .glb or of plain glTF JSON into a Document of plain structs. readDocument
 * finds the JSON text, parses it and wraps the root in a Fields, through which the readers take
 * typed members and append to the Document. Checking here covers JSON types, required members and
 * buffer sizes; indices between objects are stored unresolved, for the code that follows them to
 * check. Output arrays keep the order of the JSON arrays, so an index in the file is also the
 * index in the Document. Buffer bytes are loaded here, while images in other files stay as uris.
 */
#include "engine/animation/gltf/document.h"

#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/animation/gltf/load_error.h"
#include "engine/core/base64.h"
#include "engine/core/files.h"
#include "engine/core/json_text.h"

namespace engine::gltf {
namespace {

using json = nlohmann::json;
using namespace doc;

// These compare with numbers stored low byte first: the lowest byte of the magic, 0x67, is the 'g'
// that opens the file.
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

// Does no bounds check: the caller makes sure that four bytes exist from `at`. memcpy copes with
// an unaligned position and keeps the machine's byte order, which matches the file on
// little-endian machines.
std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// The two chunks of a .glb; the BIN one may be missing.
struct GlbChunks {
  // Both the text and the bin pointer look into the file's bytes, which must stay alive while a
  // GlbChunks is in use.
  std::string_view json;
  const std::uint8_t* bin = nullptr;
  std::size_t binLength = 0;
};

// Checks the .glb header and walks its chunks, so that a truncated or inconsistent file gets a
// clear message and nothing reads past the end.
GlbChunks splitGlb(const std::vector<std::uint8_t>& bytes) {
  const std::string size = std::to_string(bytes.size());
  if (bytes.size() < 12) fail("truncated glb: " + size + " bytes, the header alone needs 12");
  const std::uint32_t version = readU32(bytes, 4);
  if (version != 2)
    fail("glb container version " + std::to_string(version) + " is not supported (need 2)");
  const std::uint32_t length = readU32(bytes, 8);
  // A file longer than its header says is accepted. The walk below goes by the header's length and
  // ignores what follows it.
  if (length > bytes.size()) {
    fail("truncated glb: the header says " + std::to_string(length) + " bytes, the file has " +
         size);
  }
  GlbChunks chunks;
  std::size_t at = 12;
  for (int chunk = 0; at < length; ++chunk) {
    // `at` is below length here, so the subtraction cannot wrap, and passing this test makes the
    // `length - at - 8` further down valid too.
    if (length - at < 8)
      fail("truncated glb: chunk " + std::to_string(chunk) + " header at byte " +
           std::to_string(at) + " is cut off");
    const std::uint32_t chunkLength = readU32(bytes, at);
    const std::uint32_t type = readU32(bytes, at + 4);
    // With length 100 and a chunk at byte 12, 100 - 12 - 8 = 80 bytes remain, so a claim of 80
    // passes and 81 fails.
    if (chunkLength > length - at - 8) {
      fail("truncated glb: chunk " + std::to_string(chunk) + " at byte " + std::to_string(at) +
           " claims " + std::to_string(chunkLength) + " bytes, only " +
           std::to_string(length - at - 8) + " remain");
    }
    const std::uint8_t* body = bytes.data() + at + 8;
    // The first two chunks have fixed types. Later ones are stepped over whatever their type,
    // though their lengths are still checked.
    if (chunk == 0) {
      if (type != kJsonChunk) fail("glb: the first chunk is not JSON");
      chunks.json = {reinterpret_cast<const char*>(body), chunkLength};
    } else if (chunk == 1) {
      if (type != kBinChunk) fail("glb: the second chunk is not BIN");
      chunks.bin = body;
      chunks.binLength = chunkLength;
    }
    at += 8 + chunkLength;
  }
  // `at` still stands at 12 when the loop found no chunk, which is also the outcome for a header
  // length below 12.
  if (at == 12) fail("glb: the file has no JSON chunk");
  return chunks;
}

// A cheap look at the first meaningful byte, so that a file of another kind is refused as not glTF
// and not with a JSON syntax error. The test for a zero byte is needed because strchr also matches
// the terminator of its string and would count zeros as white space.
bool looksLikeJson(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;  // BOM
  while (at < bytes.size() && std::strchr(" \t\r\n", bytes[at]) && bytes[at] != 0) ++at;
  return at < bytes.size() && bytes[at] == '{';
}

// One object of the document: its members read with their types checked, and messages that
// name it ("accessor 3 'count' must be a count").
class Fields {
 public:
  Fields(const json& object, std::string label) : object_(object), label_(std::move(label)) {}

  const std::string& label() const { return label_; }
  // Null means the key is absent. A key present with a JSON null is found, and then fails the type
  // check of whichever reader asked for it.
  const json* find(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void require(const char* key) const {
    if (!find(key)) fail(label_ + " has no '" + key + "'");
  }
  // An absent string and an empty one look the same to the caller; readBuffers treats both as
  // having no uri.
  std::string string(const char* key) const {
    const json* v = find(key);
    if (!v) return {};
    if (!v->is_string()) wrong(key, "a string");
    return v->get<std::string>();
  }
  bool flag(const char* key) const {
    const json* v = find(key);
    if (!v) return false;
    if (!v->is_boolean()) wrong(key, "true or false");
    return v->get<bool>();
  }
  // The parser marks whole numbers without a sign as unsigned, so 3 passes, while -3 and 3.0 are
  // refused. Absent gives 0, hence the separate require calls where a missing count must be an
  // error.
  std::uint64_t count(const char* key) const {
    const json* v = find(key);
    if (!v) return 0;
    if (!v->is_number_unsigned()) wrong(key, "a whole number >= 0");
    return v->get<std::uint64_t>();
  }
  // -1 when absent.
  int index(const char* key, int absent = -1) const {
    // A present index cannot be negative, so the default of -1 is unambiguous as absent.
    const json* v = find(key);
    return v ? toIndex(*v, key) : absent;
  }
  std::vector<int> indices(const char* key) const {
    std::vector<int> out;
    for (const json& v : array(key)) out.push_back(toIndex(v, key));
    return out;
  }
  std::vector<double> numbers(const char* key) const {
    std::vector<double> out;
    for (const json& v : array(key)) {
      if (!v.is_number()) wrong(key, "an array of numbers");
      out.push_back(v.get<double>());
    }
    return out;
  }
  // An empty array when absent.
  const json& array(const char* key) const {
    // Static because a reference to it is returned and has to outlive the call. The same goes for
    // the empty object in object(), which the returned Fields refers to.
    static const json empty = json::array();
    const json* v = find(key);
    if (!v) return empty;
    if (!v->is_array()) wrong(key, "an array");
    return *v;
  }
  // An absent object reads as an empty one, so optional levels can be chained without tests: a
  // lookup inside it simply finds nothing. The key is added to the label so that messages show the
  // path.
  Fields object(const char* key) const {
    static const json empty = json::object();
    const json* v = find(key);
    if (v && !v->is_object()) wrong(key, "an object");
    return Fields(v ? *v : empty, label_ + " " + key);
  }

 private:
  [[noreturn]] void wrong(const char* key, const char* expected) const {
    fail(label_ + " '" + key + "' must be " + expected);
  }
  // The type is tested before the value is fetched, and the limit is tested before the narrowing:
  // 2147483647 passes, 2147483648 does not.
  int toIndex(const json& v, const char* key) const {
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() > INT_MAX) wrong(key, "an index");
    return static_cast<int>(v.get<std::uint64_t>());
  }

  // Borrowed, not copied: the parsed JSON must outlive each Fields made from it.
  const json& object_;
  std::string label_;
};

// Each object of a top-level array, with its label ("node 2 'Neck'").
template <class Read>
void eachObject(const Fields& document, const char* key, const char* kind, Read read) {
  // Elements are visited in file order and a bad one fails instead of being skipped. Callbacks
  // must append exactly one entry per call, or the indices other objects use would point at the
  // wrong entry.
  const json& list = document.array(key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) fail(describe(kind, i, "") + " is not an object");
    // The name is read leniently because it only decorates the label here. If it is not a string,
    // the callback's own string("name") can report that with a usable label.
    const auto name = list[i].find("name");
    const bool named = name != list[i].end() && name->is_string();
    read(Fields(list[i], describe(kind, i, named ? name->get<std::string>() : "")));
  }
}

// Calls read for each object of an owner's array (a mesh's primitives, an animation's
// channels), labelled after the owner.
template <class Read>
void eachPart(const Fields& owner, const char* key, const char* kind, Read read) {
  // Parts are labelled by position under their owner, as in "mesh 0 'Body' primitive 1".
  const json& list = owner.array(key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string label = owner.label() + " " + kind + " " + std::to_string(i);
    if (!list[i].is_object()) fail(label + " is not an object");
    read(Fields(list[i], label));
  }
}

// The bytes of a "data:...;base64,..." uri; none for a uri that is not one.
std::optional<std::vector<std::uint8_t>> dataUri(const std::string& uri, const std::string& label) {
  // rfind with position 0 tests just the start of the string. An ordinary uri, or an empty one,
  // returns nothing and is left to the caller, while a data uri that cannot be decoded is an
  // error.
  if (uri.rfind("data:", 0) != 0) return std::nullopt;
  const std::size_t comma = uri.find(";base64,");
  if (comma == std::string::npos) fail(label + " has a data uri that is not base64");
  // `comma` holds the position of the ';', and 8 is the length of ";base64,". In
  // "data:image/png;base64,AAAA" the ';' is at 14 and the payload starts at 22.
  const auto decoded = fromBase64(std::string_view(uri).substr(comma + 8));
  if (!decoded) fail(label + " has a data uri that is not valid base64");
  return std::vector<std::uint8_t>(decoded->begin(), decoded->end());
}

// Keeps the slash so that a relative uri can be appended directly: "models/horse.gltf" gives
// "models/". A path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int elementType(const std::string& name, const std::string& label) {
  static const char* const names[] = {"SCALAR", "VEC2", "VEC3", "VEC4", "MAT2", "MAT3", "MAT4"};
  // Relies on the kType constants being consecutive in the order of this list: "VEC3" is entry 2
  // and becomes kTypeScalar + 2. Keep the two in step.
  for (int i = 0; i < 7; ++i) {
    if (name == names[i]) return kTypeScalar + i;
  }
  fail(label + " has unknown type '" + name + "'");
}

// Fills each buffer from one of three sources: the BIN chunk, a data uri or a file beside the
// model. `glb` is null for plain JSON, where every buffer therefore needs a uri.
void readBuffers(const Fields& document, const GlbChunks* glb, const std::string& path,
                 Document& out) {
  eachObject(document, "buffers", "buffer", [&](const Fields& f) {
    f.require("byteLength");
    const std::uint64_t length = f.count("byteLength");
    const std::string uri = f.string("uri");
    Buffer buffer;
    if (uri.empty()) {
      // Only a .glb's first buffer may leave out its uri: it is the BIN chunk.
      if (!glb || !out.buffers.empty() || !glb->bin) fail(f.label() + " has no data (no uri)");
      buffer.data.assign(glb->bin, glb->bin + glb->binLength);
    } else if (auto bytes = dataUri(uri, f.label())) {
      buffer.data = std::move(*bytes);
    } else {
      // A file beside the model or below it: a model names no other file of the machine.
      if (uri[0] == '/' || uri.find("..") != std::string::npos ||
          uri.find(':') != std::string::npos)
        fail(f.label() + " uri '" + uri + "' is not a file beside the model");
      auto file = readBinaryFile(directoryOf(path) + uri);
      if (!file) fail(f.label() + " cannot be read: " + file.error());
      buffer.data = std::move(*file);
    }
    // More bytes than declared are fine, since a BIN chunk may end in padding. The resize then
    // cuts the buffer to its byteLength: with a chunk of 104 bytes and a byteLength of 101, a view
    // reaching byte 102 is later refused as past the end.
    if (buffer.data.size() < length) {
      fail(f.label() + " holds " + std::to_string(buffer.data.size()) +
           " bytes, its byteLength says " + std::to_string(length));
    }
    buffer.data.resize(length);
    out.buffers.push_back(std::move(buffer));
  });
}

void readAccessors(const Fields& document, Document& out) {
  eachObject(document, "bufferViews", "buffer view", [&](const Fields& f) {
    f.require("buffer");
    f.require("byteLength");
    // The values are in the order of the struct's members. An absent byteStride becomes 0, which
    // the accessor reader takes as tightly packed.
    out.bufferViews.push_back({f.string("name"), f.index("buffer"), f.count("byteOffset"),
                               f.count("byteLength"), f.count("byteStride")});
  });
  eachObject(document, "accessors", "accessor", [&](const Fields& f) {
    for (const char* key : {"componentType", "count", "type"}) f.require(key);
    Accessor a;
    a.name = f.string("name");
    // An absent bufferView becomes -1, which readDense takes as a base of zeros.
    a.bufferView = f.index("bufferView");
    a.byteOffset = f.count("byteOffset");
    // Any index passes here; whether the component type is a supported one is decided when the
    // accessor is read.
    a.componentType = f.index("componentType");
    a.normalized = f.flag("normalized");
    a.count = f.count("count");
    a.type = elementType(f.string("type"), f.label());
    // The outer test is needed because object() would return an empty object for an absent
    // 'sparse', and the require calls would then fail on every ordinary accessor.
    if (f.find("sparse")) {
      const Fields sparse = f.object("sparse");
      for (const char* key : {"count", "indices", "values"}) sparse.require(key);
      const Fields indices = sparse.object("indices"), values = sparse.object("values");
      for (const char* key : {"bufferView", "componentType"}) indices.require(key);
      values.require("bufferView");
      a.sparse = {true,
                  sparse.count("count"),
                  {indices.index("bufferView"), indices.count("byteOffset"),
                   indices.index("componentType")},
                  {values.index("bufferView"), values.count("byteOffset")}};
    }
    out.accessors.push_back(std::move(a));
  });
}

void readNodes(const Fields& document, Document& out) {
  out.defaultScene = document.index("scene");
  eachObject(document, "scenes", "scene", [&](const Fields& f) {
    out.scenes.push_back({f.string("name"), f.indices("nodes")});
  });
  eachObject(document, "nodes", "node", [&](const Fields& f) {
    // Transform arrays stay empty when absent, so a given value can be told from a missing one.
    // Their lengths are not checked here.
    out.nodes.push_back({f.string("name"), f.indices("children"), f.index("mesh"), f.index("skin"),
                         f.numbers("translation"), f.numbers("rotation"), f.numbers("scale"),
                         f.numbers("matrix")});
  });
  eachObject(document, "meshes", "mesh", [&](const Fields& f) {
    Mesh mesh;
    mesh.name = f.string("name");
    eachPart(f, "primitives", "primitive", [&](const Fields& fields) {
      fields.require("attributes");
      Primitive primitive;
      // object() must run before the loop below: it proves that 'attributes' is an object, so that
      // its items have attribute names as keys. The require above it keeps find from returning
      // null there.
      const Fields attributes = fields.object("attributes");
      for (const auto& attribute : fields.find("attributes")->items()) {
        primitive.attributes[attribute.key()] = attributes.index(attribute.key().c_str());
      }
      primitive.indices = fields.index("indices");
      primitive.material = fields.index("material");
      // Triangles are glTF's default mode, so here an absent member is not -1.
      primitive.mode = fields.index("mode", kModeTriangles);
      mesh.primitives.push_back(std::move(primitive));
    });
    // Extras are copied as raw JSON, because their meaning belongs to whoever uses them.
    if (const json* extras = f.find("extras")) mesh.extras = *extras;
    out.meshes.push_back(std::move(mesh));
  });
  eachObject(document, "skins", "skin", [&](const Fields& f) {
    f.require("joints");
    // 'joints' alone is required; an absent skeleton or inverseBindMatrices becomes -1.
    out.skins.push_back({f.string("name"), f.indices("joints"), f.index("skeleton"),
                         f.index("inverseBindMatrices")});
  });
}

void readAnimations(const Fields& document, Document& out) {
  eachObject(document, "animations", "animation", [&](const Fields& f) {
    Animation animation;
    animation.name = f.string("name");
    eachPart(f, "channels", "channel", [&](const Fields& channel) {
      channel.require("sampler");
      channel.require("target");
      const Fields target = channel.object("target");
      target.require("path");
      // A target without a node is legal and gives -1; readClip skips such channels. The path is
      // stored as text and judged there too.
      animation.channels.push_back(
          {channel.index("sampler"), target.index("node"), target.string("path")});
    });
    eachPart(f, "samplers", "sampler", [&](const Fields& sampler) {
      sampler.require("input");
      sampler.require("output");
      // An absent interpolation stays an empty string, which the clip reader takes as linear.
      animation.samplers.push_back(
          {sampler.index("input"), sampler.index("output"), sampler.string("interpolation")});
    });
    if (const json* extras = f.find("extras")) animation.extras = *extras;
    out.animations.push_back(std::move(animation));
  });
}

void readMaterials(const Fields& document, Document& out) {
  eachObject(document, "materials", "material", [&](const Fields& f) {
    Material material;
    material.name = f.string("name");
    const Fields pbr = f.object("pbrMetallicRoughness");
    // Assigned only if present, since numbers() would otherwise replace the struct's own default
    // with an empty list.
    if (pbr.find("baseColorFactor")) {
      material.pbrMetallicRoughness.baseColorFactor = pbr.numbers("baseColorFactor");
    }
    // Either level may be missing, and the index is then -1.
    material.pbrMetallicRoughness.baseColorTexture.index =
        pbr.object("baseColorTexture").index("index");
    // The extension's presence is what counts; its contents are not looked at.
    material.unlit = f.object("extensions").find("KHR_materials_unlit") != nullptr;
    out.materials.push_back(std::move(material));
  });
  eachObject(document, "textures", "texture",
             [&](const Fields& f) { out.textures.push_back({f.index("source")}); });
  eachObject(document, "images", "image", [&](const Fields& f) {
    Image image;
    image.name = f.string("name");
    image.bufferView = f.index("bufferView");
    const std::string uri = f.string("uri");
    // Embedded bytes are decoded at once. Any other uri, including the empty one of an image kept
    // in a buffer view, is stored as it stands and no file is opened.
    if (auto bytes = dataUri(uri, f.label())) {
      image.embedded = std::move(*bytes);
    } else {
      image.uri = uri;
    }
    out.images.push_back(std::move(image));
  });
}

}  // namespace

// `path` is used to find buffer files beside the model; the model itself comes in as `bytes`.
Document readDocument(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  GlbChunks glb;
  // The size test must come first, because readU32 does not check that four bytes exist.
  const bool binary = bytes.size() >= 4 && readU32(bytes, 0) == kGlbMagic;
  std::string_view text;
  if (binary) {
    glb = splitGlb(bytes);
    text = glb.json;
  } else if (looksLikeJson(bytes)) {
    text = {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  } else {
    fail("not a glTF file (neither a .glb binary nor glTF JSON)");
  }
  const auto parsed = parseJsonText(text);
  if (!parsed) fail("cannot parse glTF: " + parsed.error());
  if (!parsed->is_object()) fail("cannot parse glTF: the document is not a JSON object");
  // Holds a reference into `parsed`, which therefore has to stay in scope until the last reader is
  // done.
  const Fields document(*parsed, "the document");

  Document out;
  // The version and the required extensions are recorded without being judged; a missing 'asset'
  // gives an empty version.
  out.version = document.object("asset").string("version");
  for (const json& name : document.array("extensionsRequired")) {
    if (!name.is_string()) fail("'extensionsRequired' must be an array of strings");
    out.extensionsRequired.push_back(name.get<std::string>());
  }
  // `glb` points into `bytes`, and readBuffers copies the BIN chunk out, so the returned Document
  // does not depend on the input staying alive.
  readBuffers(document, binary ? &glb : nullptr, path, out);
  readAccessors(document, out);
  readNodes(document, out);
  readAnimations(document, out);
  readMaterials(document, out);
  return out;
}

}  // namespace engine::gltf
