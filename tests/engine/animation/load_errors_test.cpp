// Bad model files: each gives one error that names the file and says what is wrong, and none
// crashes, whatever byte is cut or changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/animation/model_asset.h"
#include "test_horse.h"

namespace engine {
namespace {

using json = nlohmann::json;
using test::TestHorse;

// One row of the table. The label becomes the end of the test's name, so it must be unique and
// hold only letters, digits and underscores. The writer builds its file when the test runs, not
// when the table is made.
struct ErrorCase {
  const char* label;
  // Writes the bad file at `path` (or leaves it absent).
  std::function<void(const std::string& path)> write;
  const char* expected;  // part of the message after the path
};

// A .glb of the test horse after `edit` changed its document.
std::function<void(const std::string&)> glbWith(std::function<void(TestHorse&)> edit) {
  // Captured by value, because the returned function is kept in the table long after the parameter
  // is gone. Each call builds a new horse, so one case's edit cannot reach another. The edit must
  // run before glb(), or accessors it appends would be missing from the file.
  return [edit](const std::string& path) {
    TestHorse horse = test::makeTestHorse();
    edit(horse);
    test::writeFile(path, horse.writer.glb());
  };
}

// The content is written as it stands, with no glTF around it. A literal passed here is cut at its
// first zero byte by std::string, so this suits text and other content without zeros.
std::function<void(const std::string&)> bytes(std::string content) {
  return [content](const std::string& path) { test::writeFile(path, content); };
}

// Returns a reference, so assignments through it change the horse that is about to be written, not
// a copy.
json& doc(TestHorse& h) {
  return h.writer.doc;
}

// The test horse with a far body, then `edit`.
std::function<void(const std::string&)> farBodyWith(std::function<void(TestHorse&)> edit) {
  // The far body has to exist before the edit runs, since these edits reach into mesh 1 and mesh
  // 0's farDetail.
  return glbWith([edit](TestHorse& h) {
    test::addFarBody(h);
    edit(h);
  });
}

// Use it only on a horse with a far body: operator[] on a non-const json inserts what it does not
// find, so on a plain horse it would quietly add a null farDetail.
json& farDetail(TestHorse& h) {
  return h.writer.doc["meshes"][0]["extras"]["farDetail"];
}

class ModelLoadError : public ::testing::TestWithParam<ErrorCase> {};

// The path has no extension although the cases write both .glb and JSON text to it, so the loader
// has to tell the forms apart by their content.
TEST_P(ModelLoadError, NamesTheFileAndTheProblem) {
  const ErrorCase& c = GetParam();
  const std::string path = test::testFilePath("bad_model");
  // MissingFile writes nothing, so a file left by an earlier run would make it load that instead.
  // The result is ignored because having nothing to remove is fine.
  std::remove(path.c_str());
  c.write(path);
  const auto model = loadModel(path);
  ASSERT_FALSE(model.ok());
  // A backward search that starts at position 0 can match only there, so this tests that the
  // message begins with the path.
  EXPECT_EQ(model.error().rfind(path + ": ", 0), 0u) << model.error();
  EXPECT_NE(model.error().find(c.expected), std::string::npos) << model.error();
}

// Node numbers in the edits are 0 Neck, 1 Body, 2 Horse and 3 Root. Edits that would break two
// rules at once also repair the second, so that the expected message is the one reported. In
// BrokenJson, column 42 is the ']' that comes right after an opened '{'.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ModelLoadError,
    ::testing::Values(
        ErrorCase{"MissingFile", [](const std::string&) {}, "cannot open"},
        ErrorCase{"EmptyFile", bytes(""), "empty file"},
        ErrorCase{"GarbageBytes", bytes("\x89PNG this is not a model at all"), "not a glTF file"},
        ErrorCase{"TruncatedGlb",
                  [](const std::string& path) {
                    auto glb = test::makeTestHorse().writer.glb();
                    // Half the file still holds the whole 12-byte glb header, so the format is
                    // recognised, but the total length declared there is now twice what the file
                    // has.
                    glb.resize(glb.size() / 2);
                    test::writeFile(path, glb);
                  },
                  "truncated glb"},
        ErrorCase{"BrokenJson", bytes("{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [{]"),
                  "cannot parse glTF: line 1, column 42: syntax error"},
        ErrorCase{"MissingBuffer",
                  [](const std::string& path) {
                    // Nothing writes the named .bin file. The expected text stops at the colon, so
                    // the reason that follows may differ between systems.
                    test::writeFile(path, test::makeTestHorse().writer.gltfWithExternalBuffer(
                                              "no_such_buffer.bin"));
                  },
                  "buffer 0 cannot be read: "},
        ErrorCase{"BufferOutsideTheModelsFolder",
                  [](const std::string& path) {
                    // Here the uri itself is refused, with a different message from a buffer that
                    // cannot be read: a buffer has to lie beside the model.
                    test::writeFile(
                        path, test::makeTestHorse().writer.gltfWithExternalBuffer("../etc/passwd"));
                  },
                  "buffer 0 uri '../etc/passwd' is not a file beside the model"},
        ErrorCase{"CountNotANumber", glbWith([](TestHorse& h) {
                    // quadPositions is accessor 0, hence the number in the messages of the cases
                    // that edit it.
                    doc(h)["accessors"][h.quadPositions]["count"] = "four";
                  }),
                  "accessor 0 'count' must be a whole number >= 0"},
        ErrorCase{"NegativeIndex", glbWith([](TestHorse& h) {
                    // In the loaded model -1 means "none", as for a node without a mesh. The same
                    // number in a file must be an error, not be taken for absent indices.
                    doc(h)["meshes"][0]["primitives"][0]["indices"] = -1;
                  }),
                  "mesh 0 'Body' primitive 0 'indices' must be an index"},
        ErrorCase{"AccessorWithoutCount", glbWith([](TestHorse& h) {
                    doc(h)["accessors"][h.quadPositions].erase("count");
                  }),
                  "accessor 0 has no 'count'"},
        ErrorCase{"DataUriNotBase64", glbWith([](TestHorse& h) {
                    // Assigning a whole object drops the image's name and buffer view, leaving the
                    // uri as the only source of pixels. '@' is not in the base64 alphabet.
                    doc(h)["images"][0] = {{"uri", "data:image/png;base64,@@@@"}};
                  }),
                  "image 0 has a data uri that is not valid base64"},
        ErrorCase{"AccessorOutOfRange", glbWith([](TestHorse& h) {
                    doc(h)["accessors"][h.quadPositions]["count"] = 1000;
                  }),
                  "accessor 0 is out of range"},
        ErrorCase{"AccessorOffsetOutOfRange", glbWith([](TestHorse& h) {
                    // Too big for a signed 32-bit integer, where it would wrap to -294967296 and
                    // pass a check that only looks for offsets that are too large.
                    doc(h)["accessors"][h.quadPositions]["byteOffset"] = 4000000000u;
                  }),
                  "is out of range"},
        ErrorCase{"BufferViewPastItsBuffer",
                  glbWith([](TestHorse& h) { doc(h)["bufferViews"][0]["byteLength"] = 1 << 20; }),
                  "runs past the end of buffer 0"},
        ErrorCase{"MissingAccessor", glbWith([](TestHorse& h) {
                    doc(h)["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 99;
                  }),
                  "NORMAL refers to accessor 99, which does not exist"},
        ErrorCase{"VertexIndexOutOfRange", glbWith([](TestHorse& h) {
                    // addAccessor appends to the same writer, so the new indices are in the file
                    // written afterwards. Three of them still make a whole triangle; only the 9 is
                    // wrong, as 4 vertices allow 0 to 3.
                    doc(h)["meshes"][0]["primitives"][0]["indices"] =
                        h.writer.addAccessor<std::uint16_t>({0, 1, 9}, 1);
                  }),
                  "index 9 is out of range (4 vertices)"},
        ErrorCase{"LinePrimitive",
                  glbWith([](TestHorse& h) { doc(h)["meshes"][0]["primitives"][0]["mode"] = 1; }),
                  "unsupported primitive mode 1 (LINES)"},
        ErrorCase{"WrongAttributeType", glbWith([](TestHorse& h) {
                    // Three elements of 4 components are the same 12 numbers as four elements of
                    // 3, so the data still fits and only the element type is wrong.
                    doc(h)["accessors"][h.quadPositions]["type"] = "VEC4";
                    doc(h)["accessors"][h.quadPositions]["count"] = 3;
                  }),
                  "POSITION: accessor 0 has 4 components per element, expected 3"},
        ErrorCase{"NodeCycle", glbWith([](TestHorse& h) {
                    // Without this Root would be a child of both Horse and Neck, and the case
                    // could end in the two-parents error instead of the cycle.
                    doc(h)["nodes"][2].erase("children");  // Horse lets go of Body and Root
                    doc(h)["nodes"][0]["children"] = {3};  // Neck <-> Root
                    doc(h)["scenes"][0]["nodes"] = {1, 2};
                  }),
                  "cycle"},
        ErrorCase{"TwoParents", glbWith([](TestHorse& h) {
                    // Neck is already Root's child, so adding it under Horse gives it a second
                    // parent.
                    doc(h)["nodes"][2]["children"] = {1, 3, 0};
                  }),
                  "node 0 'Neck' has two parents"},
        ErrorCase{"JointBeyondTheSkin", glbWith([](TestHorse& h) {
                    // With Root as the only joint, the skin also needs exactly one matrix, which
                    // is 16 floats. What remains wrong is the mesh, whose vertices still use joint
                    // 1.
                    doc(h)["skins"][0]["joints"] = {3};
                    doc(h)["skins"][0]["inverseBindMatrices"] =
                        h.writer.addAccessor<float>(std::vector<float>(16, 0.0f), 16);
                  }),
                  "uses joint 1 but skin 0 has 1 joints"},
        ErrorCase{"EventWithoutFunction", glbWith([](TestHorse& h) {
                    // The message counts events by their place in the file's list, so the author
                    // can find the entry.
                    doc(h)["animations"][0]["extras"]["events"][1].erase("function");
                  }),
                  "animation 0 'Walk' event 1 needs a non-empty string 'function'"},
        ErrorCase{"EventIntNotWhole", glbWith([](TestHorse& h) {
                    // Being a JSON number is not enough: 2.5 must be refused, not cut down to 2.
                    doc(h)["animations"][0]["extras"]["events"][1]["int"] = 2.5;
                  }),
                  "'int' must be a whole number"},
        ErrorCase{
            "GroundSpeedNotASpeed",
            glbWith([](TestHorse& h) { doc(h)["animations"][0]["extras"]["groundSpeed"] = -1.0; }),
            "animation 0 'Walk' extras 'groundSpeed' must be a speed in units per second > 0"},
        ErrorCase{"KeyTimesGoingBack", glbWith([](TestHorse& h) {
                    // Still two times for two values, so the counts agree and only the order is
                    // wrong.
                    doc(h)["animations"][0]["samplers"][0]["input"] =
                        h.writer.addAccessor<float>({1, 0}, 1);
                  }),
                  "non-decreasing"},
        ErrorCase{"TooFewKeyValues", glbWith([](TestHorse& h) {
                    // Three floats at 3 components make one value, while the sampler has two key
                    // times.
                    doc(h)["animations"][0]["samplers"][0]["output"] =
                        h.writer.addAccessor<float>({0, 0, 0}, 3);
                  }),
                  "has 1 values, expected 2"},
        ErrorCase{"FarDetailWithoutScreenHeight",
                  farBodyWith([](TestHorse& h) { farDetail(h).erase("screenHeight"); }),
                  "mesh 0 'Body' extras 'farDetail' must be an object with a mesh and a "
                  "screenHeight"},
        ErrorCase{"FarMeshIsItself", farBodyWith([](TestHorse& h) { farDetail(h)["mesh"] = 0; }),
                  "'farDetail' mesh must be the index of another of the file's 2 meshes"},
        ErrorCase{"FarMeshMissing", farBodyWith([](TestHorse& h) { farDetail(h)["mesh"] = 7; }),
                  "'farDetail' mesh must be the index of another of the file's 2 meshes"},
        ErrorCase{
            "FarMeshWithAFarMeshOfItsOwn", farBodyWith([](TestHorse& h) {
              // The entry is well formed by itself, but it makes mesh 0 lead to mesh 1 and back to
              // mesh 0. A far mesh may not have a far mesh, so there is one step at most.
              doc(h)["meshes"][1]["extras"]["farDetail"] = {{"mesh", 0}, {"screenHeight", 0.05}};
            }),
            "names mesh 1, which has a far mesh of its own"},
        ErrorCase{"ScreenHeightAboveOne",
                  farBodyWith([](TestHorse& h) { farDetail(h)["screenHeight"] = 1.5; }),
                  "screenHeight must be a share of the view's height between 0 and 1"},
        ErrorCase{"ScreenHeightNotANumber",
                  farBodyWith([](TestHorse& h) { farDetail(h)["screenHeight"] = "small"; }),
                  "screenHeight must be a share of the view's height between 0 and 1"},
        ErrorCase{"FarMeshShortOfAPrimitive",
                  farBodyWith([](TestHorse& h) { doc(h)["meshes"][1]["primitives"].erase(1); }),
                  "mesh 0 'Body': far mesh 1 has 1 primitives, not 2"},
        ErrorCase{"FarMeshNotSkinned", farBodyWith([](TestHorse& h) {
                    // Both attributes go, so the primitive is plainly unskinned and not half
                    // skinned, while mesh 0's first primitive stays skinned.
                    json& attributes = doc(h)["meshes"][1]["primitives"][0]["attributes"];
                    attributes.erase("JOINTS_0");
                    attributes.erase("WEIGHTS_0");
                  }),
                  "far mesh 1 primitive 0 must be skinned exactly when mesh 0's is"},
        ErrorCase{"FarMeshJointBeyondTheSkin", farBodyWith([](TestHorse& h) {
                    // Sixteen numbers make four vertices, and only the second uses joint 5. The
                    // skin belongs to the node, so the far mesh is checked against the skin of the
                    // node that shows mesh 0, and the message names that node.
                    doc(h)["meshes"][1]["primitives"][0]["attributes"]["JOINTS_0"] =
                        h.writer.addAccessor<std::uint8_t>(
                            {0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 4);
                  }),
                  "node 1 'Body': mesh 1 uses joint 5 but skin 0 has 2 joints"},
        ErrorCase{"UndecodableImage",
                  glbWith([](TestHorse& h) { doc(h)["images"][0]["bufferView"] = 0; }),
                  "image 0 'coat' cannot be decoded"},
        ErrorCase{"UnsupportedRequiredExtension", glbWith([](TestHorse& h) {
                    // A file that lists an extension as required cannot be shown properly without
                    // it, so the loader has to refuse it even though the rest of the horse is
                    // good.
                    doc(h)["extensionsRequired"].push_back("KHR_draco_mesh_compression");
                  }),
                  "unsupported extension KHR_draco_mesh_compression"},
        ErrorCase{"GltfVersion1", glbWith([](TestHorse& h) { doc(h)["asset"]["version"] = "1.0"; }),
                  "glTF version '1.0' is not supported"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every shorter copy of a good file fails cleanly.
TEST(ModelLoadRobustness, EveryTruncatedCopyFailsWithTheFileName) {
  const std::vector<std::uint8_t> glb = test::makeTestHorse().writer.glb();
  const std::string path = test::testFilePath("cut.glb");
  // Lengths 0 to 64 go one by one, which covers cuts inside the glb header and the first chunk
  // header; after that come 77, 90 and so on. The full length is left out because that file is
  // valid.
  for (std::size_t size = 0; size < glb.size(); size += (size < 64 ? 1 : 13)) {
    SCOPED_TRACE(size);
    test::writeFile(path, std::vector<std::uint8_t>(glb.begin(), glb.begin() + size));
    const auto model = loadModel(path);
    ASSERT_FALSE(model.ok());
    EXPECT_EQ(model.error().rfind(path + ": ", 0), 0u) << model.error();
  }
}

// Changing any one byte may leave a valid file or not; it must never crash, and a failure
// names the file. The sanitizer build turns a stray read into a failure here. The embedded
// PNG is left alone: stb_image itself passes a null pointer to memcpy for some damaged PNGs
// (harmless, but fatal under the undefined-behaviour sanitizer), and decoding images is not
// what this checks.
TEST(ModelLoadRobustness, SingleByteDamageNeverCrashes) {
  const TestHorse horse = test::makeTestHorse();
  const std::vector<std::uint8_t> glb = horse.writer.glb();
  // The view gives the PNG's length only. Its offset would count from the start of the binary
  // buffer, not of the .glb file, so the start is searched for below.
  const json& pngView =
      horse.writer.doc["bufferViews"][horse.writer.doc["images"][0]["bufferView"].get<int>()];
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G'};
  // If the signature were not found, search would return the end, pngBegin would equal the file
  // size, and no byte would be skipped.
  const auto pngBegin = static_cast<std::size_t>(
      std::search(glb.begin(), glb.end(), std::begin(signature), std::end(signature)) -
      glb.begin());
  const std::size_t pngEnd = pngBegin + pngView["byteLength"].get<std::size_t>();
  const std::string path = test::testFilePath("damaged.glb");
  int failures = 0;
  // Since 7 and 4 share no factor, the steps fall on all four byte positions of a 4-byte word in
  // turn: 0, 7, 14 and 21 are positions 0, 3, 2 and 1.
  for (std::size_t at = 0; at < glb.size(); at += 7) {
    if (at >= pngBegin && at < pngEnd) continue;
    // A '9' can turn one JSON number into another that still parses, such as a wrong index or
    // count. Bytes 0 and 0xff cannot stand in JSON text, but in binary data they give extreme
    // values.
    for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{'9'}, std::uint8_t{0xff}}) {
      // A new copy for each value keeps the damage to one byte.
      std::vector<std::uint8_t> damaged = glb;
      damaged[at] = value;
      test::writeFile(path, damaged);
      const auto model = loadModel(path);
      if (!model.ok()) {
        ++failures;
        EXPECT_EQ(model.error().rfind(path + ": ", 0), 0u) << model.error();
      }
    }
  }
  // If no damaged copy failed, the check of the message would never have run and the test would
  // prove nothing.
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace engine
