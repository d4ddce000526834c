/*
 * Builds a small skinned glTF model in memory, and writes it out and loads it for tests that want
 * the finished asset. Geometry, skin, image and animation data go through one GltfWriter, whose
 * add calls return the index that the JSON built around them stores, so the data must be added
 * before or while the JSON naming it is put together. Nodes, meshes, materials and samplers refer
 * to each other by position in their arrays, so reordering one array means renumbering its users.
 * A test may alter the returned document, by hand or with addFarBody, until glb() turns it into
 * file bytes.
 */
#include "test_horse.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cmath>

namespace engine::test {
namespace {

using json = nlohmann::json;

// Column-major, as glTF stores matrices: the offset sits in the last four floats, not at the end
// of each row of four.
std::vector<float> translationMatrix(float x, float y, float z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

}  // namespace

// The buffer must hold width * height * 4 bytes with no padding between rows, since the stride
// passed is width * 4. The result stays empty if the encoder delivers nothing.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // The callback takes no captures because stb wants a plain function pointer; the output
        // vector travels through the context pointer instead. Appending keeps the bytes right
        // however many pieces they arrive in.
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

TestHorse makeTestHorse() {
  TestHorse horse;
  GltfWriter& w = horse.writer;
  json& doc = w.doc;

  // The largest 16-bit value, which a normalised accessor reads back as 1.0.
  const std::uint16_t one = 65535;
  horse.quadPositions = w.addAccessor<float>({-1, 0, 0, 1, 0, 0, -1, 2, 0, 1, 2, 0}, 3);
  // Both triangles wind counter-clockwise seen from +Z, matching the normals. The two lower
  // vertices follow joint 0 and the two upper ones joint 1, each with weight 255, which is 1.0
  // once normalised, so turning the neck moves just the top edge.
  const json quad = {
      {"attributes",
       {{"POSITION", horse.quadPositions},
        {"NORMAL", w.addAccessor<float>({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, 3)},
        {"TEXCOORD_0", w.addAccessor<std::uint16_t>({0, 0, one, 0, 0, one, one, one}, 2, true)},
        {"COLOR_0",
         w.addAccessor<std::uint8_t>({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, 3, true)},
        {"JOINTS_0",
         w.addAccessor<std::uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 4)},
        {"WEIGHTS_0", w.addAccessor<std::uint8_t>(
                          {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}, 4, true)}}},
      {"indices", horse.quadIndices = w.addAccessor<std::uint8_t>({0, 1, 2, 2, 1, 3}, 1)},
      {"material", 0}};

  // Quantised positions: zeros with two vertices replaced through a sparse accessor.
  const std::uint8_t sparseIndices[] = {1, 2};
  // Whole units, not normalised: vertex 1 becomes (0, 0, 2) and vertex 2 becomes (2, 0, 0), while
  // vertex 0 stays at the origin.
  const std::int16_t sparseValues[] = {0, 0, 2, 2, 0, 0};
  // With no bufferView of its own the accessor starts as three zero vertices, and the sparse part
  // then overwrites two of them.
  doc["accessors"].push_back(
      {{"componentType", 5122},
       {"count", 3},
       {"type", "VEC3"},
       {"sparse",
        {{"count", 2},
         {"indices",
          {{"bufferView", w.addView(sparseIndices, sizeof sparseIndices)},
           {"componentType", 5121}}},
         {"values", {{"bufferView", w.addView(sparseValues, sizeof sparseValues)}}}}}});
  // Taken before further accessors are added, while the hand-written one is still the last in the
  // array.
  const int trianglePositions = static_cast<int>(doc["accessors"].size()) - 1;
  // Every vertex hangs on joint 1, here with 16-bit joints and float weights where the quad uses
  // bytes for both.
  const json triangle = {
      {"attributes",
       {{"POSITION", trianglePositions},
        {"JOINTS_0", w.addAccessor<std::uint16_t>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 4)},
        {"WEIGHTS_0", w.addAccessor<float>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 4)}}},
      {"indices", w.addAccessor<std::uint32_t>({0, 1, 2}, 1)},
      {"material", 1}};
  doc["meshes"] = json::array({{{"name", "Body"}, {"primitives", {quad, triangle}}}});

  // Adding up the parents puts Body at (0, 0, 5), Root at (0, 1, 5) and Neck at (0, 2, 5). Neck
  // comes before its parent Root, so a single pass in array order would use a parent transform not
  // yet computed.
  doc["nodes"] = json::array({
      {{"name", "Neck"}, {"translation", {0, 1, 0}}},
      {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
      {{"name", "Horse"}, {"translation", {0, 0, 5}}, {"children", {1, 3}}},
      {{"name", "Root"}, {"translation", {0, 1, 0}}, {"children", {0}}},
  });
  doc["scenes"] = json::array({{{"nodes", {2}}}});
  doc["scene"] = 0;

  // Bind pose relative to Body: Root at (0, 1, 0), Neck at (0, 2, 0).
  std::vector<float> inverseBind = translationMatrix(0, -1, 0);
  const std::vector<float> neck = translationMatrix(0, -2, 0);
  // One accessor holds both matrices, 32 floats, in the order of the skin's joint list: Root (node
  // 3) first, then Neck (node 0). Swapping either order alone would bind the joints to the wrong
  // matrices.
  inverseBind.insert(inverseBind.end(), neck.begin(), neck.end());
  doc["skins"] = json::array({{{"name", "Armature"},
                               {"joints", {3, 0}},
                               {"skeleton", 3},
                               {"inverseBindMatrices", w.addAccessor<float>(inverseBind, 16)}}});

  // Red, then half-transparent blue.
  const std::vector<std::uint8_t> png = encodePng(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
  // One image is embedded in the binary buffer and the other is named by a path, so both ways of
  // finding an image are covered.
  doc["images"] = json::array({{{"name", "coat"},
                                {"bufferView", w.addView(png.data(), png.size())},
                                {"mimeType", "image/png"}},
                               {{"name", "mane"}, {"uri", "textures/ponyTexture_02.png"}}});
  doc["textures"] = json::array({{{"source", 0}}, {{"source", 1}}});
  doc["materials"] = json::array(
      {{{"name", "Coat"},
        {"pbrMetallicRoughness",
         {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}}, {"baseColorTexture", {{"index", 0}}}}}},
       {{"name", "Mane"},
        {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}},
        {"extensions", {{"KHR_materials_unlit", json::object()}}}}});

  // Sine and cosine of 45 degrees, half of the quarter turn, as a quaternion needs.
  const float h = std::sqrt(0.5f);
  const int times = w.addAccessor<float>({0, 1}, 1);
  // Halfway, at 0.5 s, Root is at (0, 1, 1) and Neck has turned 45 degrees. The rotation keys have
  // a negative dot product, so blending them without flipping one sign would go the long way
  // round, through 270 degrees. The stepped scale stays 1 until the key at 1 s, then jumps to 2.
  const json walkSamplers = json::array({
      {{"input", times}, {"output", w.addAccessor<float>({0, 1, 0, 0, 1, 2}, 3)}},
      // The second key is the quarter turn about +Y written as -q: the same rotation.
      {{"input", times}, {"output", w.addAccessor<float>({0, 0, 0, 1, 0, -h, 0, -h}, 4)}},
      {{"input", times},
       {"output", w.addAccessor<float>({1, 1, 1, 2, 2, 2}, 3)},
       {"interpolation", "STEP"}},
  });
  const json walk = {{"name", "Walk"},
                     {"samplers", walkSamplers},
                     {"channels",
                      {{{"sampler", 0}, {"target", {{"node", 3}, {"path", "translation"}}}},
                       {{"sampler", 1}, {"target", {{"node", 0}, {"path", "rotation"}}}},
                       {{"sampler", 2}, {"target", {{"node", 2}, {"path", "scale"}}}}}},
                     {"extras",
                      {{"events",
                        {{{"time", 0.95}, {"function", "JumpAnimStop"}},
                         {{"time", 0}, {"function", "playMusic"}, {"int", 5}}}}}}};
  // Cubic spline keys are (in-tangent, value, out-tangent); only the first key's out-tangent
  // is non-zero, so a sampler that ignores tangents would read 0 everywhere.
  const json bob = {
      {"name", "Bob"},
      {"samplers",
       {{{"input", w.addAccessor<float>({0, 2}, 1)},
         {"output",
          w.addAccessor<float>({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3)},
         {"interpolation", "CUBICSPLINE"}}}},
      {"channels", {{{"sampler", 0}, {"target", {{"node", 3}, {"path", "translation"}}}}}}};
  // Walk is clip 0 and Bob clip 1. At 1 s, halfway between Bob's keys, x is 0.125 * 2 * 1 = 0.25:
  // the Hermite weight times the key spacing times the out-tangent.
  doc["animations"] = json::array({walk, bob});

  // Core glTF allows float positions only, so the 16-bit ones make quantisation a required
  // extension. Unlit is merely used: a loader may ignore it and still read the file.
  doc["extensionsUsed"] = {"KHR_materials_unlit", "KHR_mesh_quantization"};
  doc["extensionsRequired"] = {"KHR_mesh_quantization"};
  return horse;
}

// Expects a horse with its single original mesh, because the link below names mesh 1 outright.
void addFarBody(TestHorse& horse, double screenHeight) {
  json& meshes = horse.writer.doc["meshes"];
  // A deep copy of the JSON, which still points at the same vertex accessors; just the quad's
  // indices are replaced. It is taken before farDetail is set, so the far mesh carries no link of
  // its own.
  json far = meshes[0];
  far["name"] = "BodyFar";
  far["primitives"][0]["indices"] = horse.writer.addAccessor<std::uint8_t>({0, 1, 2}, 1);
  meshes.push_back(far);
  meshes[0]["extras"]["farDetail"] = {{"mesh", 1}, {"screenHeight", screenHeight}};
}

std::shared_ptr<ModelAsset> loadTestHorse() {
  const std::string path = testFilePath("horse.glb");
  writeFile(path, makeTestHorse().writer.glb());
  auto loaded = loadModel(path);
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value. The error
  // text is evaluated only when the check fails.
  EXPECT_TRUE(loaded.ok()) << loaded.error();
  return loaded.ok() ? *loaded : nullptr;
}

}  // namespace engine::test
