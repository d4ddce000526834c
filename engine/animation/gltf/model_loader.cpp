// loadModel(): reads the file, checks a binary container before tinygltf sees it, parses with
// tinygltf and turns its document into a ModelAsset. Every problem, ours or tinygltf's, leaves
// as one "<path>: <what>" message.
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/animation/gltf/clip_reader.h"
#include "engine/animation/gltf/load_error.h"
#include "engine/animation/gltf/material_reader.h"
#include "engine/animation/gltf/mesh_reader.h"
#include "engine/animation/gltf/node_reader.h"
#include "engine/animation/gltf/tinygltf.h"
#include "engine/animation/model_asset.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace gltf {
namespace {

// The magic decides whether parse() takes the binary path; the two chunk types are compared by
// checkGlbContainer() as whole 32-bit values.
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

// memcpy works at any offset, where a cast pointer would need aligned data. The caller must make
// sure that four bytes exist at `at`.
std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Checks the .glb header and walks its chunks, so that a truncated or inconsistent file gets a
// clear message and tinygltf never reads past the end. Returns the container's length.
std::size_t checkGlbContainer(const std::vector<std::uint8_t>& bytes) {
  const std::string size = std::to_string(bytes.size());
  // The three header fields are read without further size checks, so this test has to come first.
  if (bytes.size() < 12) fail("truncated glb: " + size + " bytes, the header alone needs 12");
  const std::uint32_t version = readU32(bytes, 4);
  if (version != 2)
    fail("glb container version " + std::to_string(version) + " is not supported (need 2)");
  const std::uint32_t length = readU32(bytes, 8);
  // A file longer than its header says is accepted: the returned length leaves the extra bytes out
  // of parsing.
  if (length > bytes.size()) {
    fail("truncated glb: the header says " + std::to_string(length) + " bytes, the file has " +
         size);
  }
  std::size_t at = 12;
  for (int chunk = 0; at < length; ++chunk) {
    // `at` is below `length` here, so the subtraction cannot wrap. A chunk header is 8 bytes: its
    // length, then its type.
    if (length - at < 8)
      fail("truncated glb: chunk " + std::to_string(chunk) + " header at byte " +
           std::to_string(at) + " is cut off");
    const std::uint32_t chunkLength = readU32(bytes, at);
    const std::uint32_t type = readU32(bytes, at + 4);
    // With length 100 and a chunk at 12, up to 80 bytes may be claimed. Comparing with what
    // remains avoids a sum that could overflow.
    if (chunkLength > length - at - 8) {
      fail("truncated glb: chunk " + std::to_string(chunk) + " at byte " + std::to_string(at) +
           " claims " + std::to_string(chunkLength) + " bytes, only " +
           std::to_string(length - at - 8) + " remain");
    }
    // The JSON chunk must come first and a second one must be BIN; the types of later chunks are
    // not looked at.
    if (chunk == 0 && type != kJsonChunk) fail("glb: the first chunk is not JSON");
    if (chunk == 1 && type != kBinChunk) fail("glb: the second chunk is not BIN");
    // The check above keeps `at` from passing `length`. An empty chunk still moves it on by 8, so
    // the loop ends.
    at += 8 + chunkLength;
  }
  // Nothing was walked. This also catches a header length below 12, for which the loop does not
  // run.
  if (at == 12) fail("glb: the file has no JSON chunk");
  return length;
}

// A cheap guess from the first character after an optional byte order mark and whitespace; whether
// the JSON is valid is left to tinygltf. The separate test for 0 is needed because strchr also
// finds the string's terminator, so zero bytes would pass as whitespace.
bool looksLikeJson(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;  // BOM
  while (at < bytes.size() && std::strchr(" \t\r\n", bytes[at]) && bytes[at] != 0) ++at;
  return at < bytes.size() && bytes[at] == '{';
}

// tinygltf reports several lines, each ending in a newline; one message reads better.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ';');
  while (!text.empty() && (text.back() == ';' || text.back() == ' ')) text.pop_back();
  // The second pass puts the space after the semicolons: "a\nb\n" is "a;b" by now and leaves as
  // "a; b".
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == ';' && i + 1 < text.size() && text[i + 1] != ' ') out += ' ';
  }
  return out;
}

// Gives tinygltf the base directory for relative uris: "models/pony.glb" becomes "models", and a
// bare file name gives the empty string.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Chooses the format by content, not by file extension. The container check runs before tinygltf
// gets the bytes.
tinygltf::Model parse(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  tinygltf::TinyGLTF parser;
  // Must be set before loading, because tinygltf calls the hook while it parses.
  parser.SetImageLoader(&loadImageData, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool ok = false;
  // Four bytes are enough to recognise the magic, so a file cut off inside its header is reported
  // as a truncated glb rather than as not glTF.
  if (bytes.size() >= 4 && readU32(bytes, 0) == kGlbMagic) {
    const std::size_t length = checkGlbContainer(bytes);
    ok = parser.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                     static_cast<unsigned int>(length), directoryOf(path));
  } else if (looksLikeJson(bytes)) {
    ok =
        parser.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size()), directoryOf(path));
  } else {
    fail("not a glTF file (neither a .glb binary nor glTF JSON)");
  }
  // Warnings are logged before the result is looked at, so they also appear when parsing failed.
  if (!warn.empty()) logWarning(path + ": " + oneLine(warn));
  if (!ok)
    fail("cannot parse glTF: " + (err.empty() ? std::string("unknown reason") : oneLine(err)));
  return model;
}

void checkVersionAndExtensions(const tinygltf::Model& model) {
  // A prefix test: "2.0" and "2.1" pass, while "2" and "20.1" do not.
  if (model.asset.version.rfind("2.", 0) != 0) {
    fail("glTF version '" + model.asset.version + "' is not supported (need 2.x)");
  }
  // We read any component type glTF allows, which is all that mesh quantisation needs.
  static const char* const supported[] = {"KHR_materials_unlit", "KHR_mesh_quantization"};
  // Just the extensions the file declares as required are checked; optional ones do not stop the
  // load.
  for (const std::string& extension : model.extensionsRequired) {
    if (std::find(std::begin(supported), std::end(supported), extension) == std::end(supported)) {
      fail("requires the unsupported extension " + extension);
    }
  }
}

// A skinned mesh's joint indices must address its skin's joint list.
void checkSkinnedMeshes(const ModelAsset& asset) {
  for (std::size_t i = 0; i < asset.nodes.size(); ++i) {
    const ModelNode& node = asset.nodes[i];
    // The check is made per node because the node pairs a mesh with a skin, and one mesh may be
    // used with skins of different sizes.
    if (node.mesh < 0 || node.skin < 0) continue;
    // The indices need no check here: readNodeTree() has compared them with the model's counts,
    // and convert() adds one mesh and one skin per glTF entry.
    const std::size_t joints = asset.skins[static_cast<std::size_t>(node.skin)].joints.size();
    for (const MeshPart& part : asset.meshes[static_cast<std::size_t>(node.mesh)].parts) {
      for (const glm::u16vec4& j : part.data.joints) {
        // The highest of the four joints decides, whatever its weight. A skin with 20 joints
        // accepts 0 to 19.
        const std::size_t highest = std::max({j.x, j.y, j.z, j.w});
        if (highest >= joints) {
          fail(describe("node", i, node.name) + ": mesh " + std::to_string(node.mesh) +
               " uses joint " + std::to_string(highest) + " but skin " + std::to_string(node.skin) +
               " has " + std::to_string(joints) + " joints");
        }
      }
    }
  }
}

// Builds the asset in file order, so that glTF indices stored in nodes, parts and materials also
// fit the asset's vectors. Skipping an entry in one of these loops would shift the references to
// those after it.
std::shared_ptr<ModelAsset> convert(const tinygltf::Model& model, const std::string& path) {
  checkVersionAndExtensions(model);
  auto asset = std::make_shared<ModelAsset>();
  asset->path = path;
  NodeTree tree = readNodeTree(model);
  asset->nodes = std::move(tree.nodes);
  asset->parentsFirst = std::move(tree.parentsFirst);
  asset->sceneRoots = std::move(tree.sceneRoots);
  for (std::size_t i = 0; i < model.meshes.size(); ++i) asset->meshes.push_back(readMesh(model, i));
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    asset->materials.push_back(readMaterial(model, i));
  }
  for (std::size_t i = 0; i < model.images.size(); ++i)
    asset->images.push_back(readImage(model, i));
  for (std::size_t i = 0; i < model.skins.size(); ++i) asset->skins.push_back(readSkin(model, i));
  // Needs nodes, meshes and skins, so it cannot run earlier.
  checkSkinnedMeshes(*asset);
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < model.animations.size(); ++i) {
    asset->clips.push_back(readClip(model, i, warnings));
  }
  // Logged once the clips are read; if one of them throws, the warnings gathered so far are
  // dropped with the asset.
  for (const std::string& warning : warnings) logWarning(path + ": " + warning);
  return asset;
}

}  // namespace
}  // namespace gltf

// The boundary where exceptions become an Error value. A read error is passed on with its own
// text, and an empty file gets its own message before parsing.
Expected<std::shared_ptr<ModelAsset>> loadModel(const std::string& path) {
  auto bytes = readBinaryFile(path);
  if (!bytes) return Error{bytes.error()};
  if (bytes->empty()) return Error{path + ": empty file, not a glTF model"};
  try {
    return gltf::convert(gltf::parse(*bytes, path), path);
  } catch (const gltf::LoadError& e) {
    return Error{path + ": " + e.what()};
  } catch (const std::bad_alloc&) {
    return Error{path + ": out of memory while loading (the file asks for more than fits)"};
  } catch (const std::exception& e) {
    // tinygltf's JSON library reports some malformed documents by throwing.
    return Error{path + ": malformed glTF (" + e.what() + ")"};
  }
}

}  // namespace engine
