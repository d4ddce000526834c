// Loading the test horse: node tree, mesh attributes from every component type, materials,
// images, skin, and the same content from .glb, embedded .gltf and .gltf with a .bin file.
#include <gtest/gtest.h>

#include "engine/animation/model_asset.h"
#include "test_horse.h"

namespace engine {
namespace {

using test::loadTestHorse;
using test::makeTestHorse;
using test::testFilePath;
using test::writeFile;

// Positions in the file's node array, used to index the loaded nodes and matrices. Neck comes
// before its parent Root, so file order is not an order in which parents come first.
enum Node { kNeck = 0, kBody = 1, kHorse = 2, kRoot = 3 };

// ASSERT macros return without a value, so they cannot be used in a function that returns one.
// This one records the failure and gives null, and callers must stop on null before using the
// model.
std::shared_ptr<ModelAsset> loadOrFail(const std::string& path) {
  auto model = loadModel(path);
  EXPECT_TRUE(model.ok()) << model.error();
  return model.ok() ? *model : nullptr;
}

class TestHorseModel : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = loadTestHorse();
    // A fatal failure in SetUp keeps the test body from running, so model() can dereference the
    // pointer without a check.
    ASSERT_NE(model_, nullptr);
  }
  const ModelAsset& model() const { return *model_; }

  std::shared_ptr<ModelAsset> model_;
};

void expectVec(const glm::vec4& actual, const glm::vec4& expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST_F(TestHorseModel, KeepsTheNodeTreeInFileOrder) {
  ASSERT_EQ(model().nodes.size(), 4u);
  // Horse is the only node without a parent; the others are reached through its children.
  EXPECT_EQ(model().sceneRoots, std::vector<int>{kHorse});
  const ModelNode& horse = model().nodes[kHorse];
  EXPECT_EQ(horse.name, "Horse");
  EXPECT_EQ(horse.parent, -1);
  EXPECT_EQ(horse.children, (std::vector<int>{kBody, kRoot}));  // body first, armature second
  EXPECT_EQ(model().nodes[kBody].parent, kHorse);
  EXPECT_EQ(model().nodes[kRoot].parent, kHorse);
  EXPECT_EQ(model().nodes[kNeck].parent, kRoot);
  EXPECT_EQ(model().nodes[kRoot].children, std::vector<int>{kNeck});
  EXPECT_EQ(model().nodes[kBody].mesh, 0);
  EXPECT_EQ(model().nodes[kBody].skin, 0);
  // -1 stands for "no mesh" and "no skin", as it does for "no parent" above and for a name that
  // findNode does not know.
  EXPECT_EQ(model().nodes[kRoot].mesh, -1);
  EXPECT_EQ(model().nodes[kRoot].skin, -1);
  EXPECT_EQ(model().nodes[kHorse].local.translation, glm::vec3(0, 0, 5));
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(model().nodes[kNeck].local.rotation, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(model().nodes[kNeck].local.scale, glm::vec3(1));
  EXPECT_EQ(model().findNode("Neck"), kNeck);
  EXPECT_EQ(model().findNode("Tail"), -1);
}

TEST_F(TestHorseModel, OrdersEveryNodeAfterItsParent) {
  const auto& order = model().parentsFirst;
  ASSERT_EQ(order.size(), model().nodes.size());
  // Filled as the order is walked: a node's parent must already be marked when the node comes up.
  // Plain file order would fail at once, with Neck (0) ahead of Root (3).
  std::vector<bool> seen(order.size(), false);
  for (const int node : order) {
    const int parent = model().nodes[static_cast<std::size_t>(node)].parent;
    if (parent >= 0) {
      EXPECT_TRUE(seen[static_cast<std::size_t>(parent)]) << "node " << node;
    }
    seen[static_cast<std::size_t>(node)] = true;
  }
}

TEST_F(TestHorseModel, WorldMatricesComposeParentFirst) {
  std::vector<glm::mat4> world;
  computeWorldMatrices(model(), restPoses(model()), world);
  ASSERT_EQ(world.size(), 4u);
  // Column 3 of a matrix is its translation. Neck gets z = 5 from Horse, 1 up from Root and 1 more
  // of its own, giving (0, 2, 5). Body adds nothing to Horse.
  expectVec(world[kNeck][3], {0, 2, 5, 1});
  expectVec(world[kBody][3], {0, 0, 5, 1});
}

TEST_F(TestHorseModel, ReadsTheQuadAttributesFromSmallIntegerTypes) {
  ASSERT_EQ(model().meshes.size(), 1u);
  // One part per primitive of the mesh: the quad, then the triangle.
  ASSERT_EQ(model().meshes[0].parts.size(), 2u);
  const MeshPart& part = model().meshes[0].parts[0];
  const MeshData& mesh = part.data;
  EXPECT_EQ(part.material, 0);
  EXPECT_EQ(mesh.name, "Body");
  EXPECT_EQ(mesh.positions, (std::vector<glm::vec3>{{-1, 0, 0}, {1, 0, 0}, {-1, 2, 0}, {1, 2, 0}}));
  EXPECT_EQ(mesh.normals, std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)));
  EXPECT_EQ(mesh.uvs, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  // Exact comparison works because a normalized integer's zero and maximum become exactly 0 and 1.
  EXPECT_EQ(mesh.colors,
            (std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}));
  // These numbers index the skin's joint list, not the nodes: 0 is Root and 1 is Neck. The lower
  // two vertices follow Root and the upper two Neck, each with full weight.
  EXPECT_EQ(mesh.joints,
            (std::vector<glm::u16vec4>{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}));
  EXPECT_EQ(mesh.weights, std::vector<glm::vec4>(4, glm::vec4(1, 0, 0, 0)));
  // Indices are held as 32-bit numbers in the loaded mesh, whatever type the file stores them in.
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(mesh.boundsMin, glm::vec3(-1, 0, 0));
  EXPECT_EQ(mesh.boundsMax, glm::vec3(1, 2, 0));
  EXPECT_TRUE(mesh.skinned());
}

TEST_F(TestHorseModel, ComputesFlatNormalsForTheSparseQuantisedTriangle) {
  const MeshPart& part = model().meshes[0].parts[1];
  const MeshData& mesh = part.data;
  EXPECT_EQ(part.material, 1);
  // The edges from the first vertex are (0, 0, 2) and (2, 0, 0). Their cross product is (0, 4, 0),
  // which normalizes to the (0, 1, 0) expected below.
  EXPECT_EQ(mesh.positions, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}, {2, 0, 0}}));
  // Counter-clockwise seen from +Y, so the face looks up.
  EXPECT_EQ(mesh.normals, std::vector<glm::vec3>(3, glm::vec3(0, 1, 0)));
  // Attributes that the primitive lacks stay empty and are not filled with defaults, so code using
  // the mesh must check before indexing them.
  EXPECT_TRUE(mesh.uvs.empty());
  EXPECT_TRUE(mesh.colors.empty());
  EXPECT_EQ(mesh.joints, std::vector<glm::u16vec4>(3, glm::u16vec4(1, 0, 0, 0)));
  EXPECT_EQ(mesh.weights, std::vector<glm::vec4>(3, glm::vec4(1, 0, 0, 0)));
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_F(TestHorseModel, ReadsMaterialsAndDecodesEmbeddedImages) {
  ASSERT_EQ(model().materials.size(), 2u);
  const MaterialData& coat = model().materials[0];
  EXPECT_EQ(coat.name, "Coat");
  EXPECT_EQ(coat.baseColor, glm::vec4(1, 0.5f, 0.25f, 1));
  // A material finds its picture in one of two ways: an index into the model's images, or a
  // texture name. The unused one is -1 or empty.
  EXPECT_EQ(coat.embeddedImage, 0);
  EXPECT_EQ(coat.textureName, "");
  EXPECT_FALSE(coat.unlit);
  const MaterialData& mane = model().materials[1];
  EXPECT_EQ(mane.baseColor, glm::vec4(1));
  // The name is the image's uri without its .png ending; the image entry itself keeps the full
  // uri.
  EXPECT_EQ(mane.textureName, "textures/ponyTexture_02");
  EXPECT_EQ(mane.embeddedImage, -1);
  EXPECT_TRUE(mane.unlit);

  ASSERT_EQ(model().images.size(), 2u);
  const ImageData& image = model().images[0];
  EXPECT_EQ(image.name, "coat");
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 1);
  // Two pixels of four bytes, opaque red and then half-transparent blue, so lost alpha or swapped
  // channels would show.
  EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
  EXPECT_EQ(model().images[1].uri, "textures/ponyTexture_02.png");
  // An image named by a file uri is not decoded here: it has a uri but no pixels.
  EXPECT_TRUE(model().images[1].rgba.empty());
}

TEST_F(TestHorseModel, ReadsTheSkin) {
  ASSERT_EQ(model().skins.size(), 1u);
  const Skin& skin = model().skins[0];
  EXPECT_EQ(skin.name, "Armature");
  // The order matters twice: vertex joint numbers index this list, and the inverse bind matrices
  // run parallel to it.
  EXPECT_EQ(skin.joints, (std::vector<int>{kRoot, kNeck}));
  EXPECT_EQ(skin.skeleton, kRoot);
  ASSERT_EQ(skin.inverseBindMatrices.size(), 2u);
  // Root rests 1 above the mesh and Neck 2 above, so the inverses move down by 1 and 2. Horse's z
  // = 5 does not appear because the mesh node lies under Horse too.
  EXPECT_EQ(skin.inverseBindMatrices[0], glm::translate(glm::mat4(1), glm::vec3(0, -1, 0)));
  EXPECT_EQ(skin.inverseBindMatrices[1], glm::translate(glm::mat4(1), glm::vec3(0, -2, 0)));
}

TEST_F(TestHorseModel, FindsClipsByName) {
  ASSERT_EQ(model().clips.size(), 2u);
  // Addresses are compared: findClip returns a pointer into the model's own list, so it must not
  // outlive the model. An unknown name gives null.
  EXPECT_EQ(model().findClip("Walk"), &model().clips[0]);
  EXPECT_EQ(model().findClip("Bob"), &model().clips[1]);
  EXPECT_EQ(model().findClip("Gallop"), nullptr);
}

TEST(ModelFarDetail, TheFarMeshAndItsScreenHeightAreRead) {
  test::TestHorse horse = makeTestHorse();
  test::addFarBody(horse, 0.15);
  const std::string path = testFilePath("far.glb");
  writeFile(path, horse.writer.glb());
  const auto model = loadOrFail(path);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->meshes.size(), 2u);
  EXPECT_EQ(model->meshes[0].far.mesh, 1);
  EXPECT_FLOAT_EQ(model->meshes[0].far.screenHeight, 0.15f);
  // The far mesh ends the chain, with -1 for no further one.
  EXPECT_EQ(model->meshes[1].far.mesh, -1);
  // The near quad has 6 indices, so 3 shows that this is the simpler mesh and not a second copy of
  // the first.
  EXPECT_EQ(model->meshes[1].parts[0].data.indices.size(), 3u) << "the far quad is one triangle";
  EXPECT_TRUE(model->meshes[1].parts[0].data.skinned());
}

// The text forms carry the same document; what differs is how the buffer is found.
TEST(ModelFormats, GltfTextWithEmbeddedOrExternalBufferMatchesTheGlb) {
  const test::TestHorse horse = makeTestHorse();
  const std::string glbPath = testFilePath("horse.glb");
  const std::string embeddedPath = testFilePath("embedded.gltf");
  const std::string externalPath = testFilePath("external.gltf");
  const std::string binName = "anim_external_buffer.bin";
  writeFile(glbPath, horse.writer.glb());
  writeFile(embeddedPath, horse.writer.gltfEmbedded());
  writeFile(externalPath, horse.writer.gltfWithExternalBuffer(binName));
  // The .gltf names its buffer by bare file name, so the .bin must be in the same folder and be
  // written before the loop loads the model.
  writeFile(::testing::TempDir() + binName, horse.writer.binary());

  const auto reference = loadOrFail(glbPath);
  ASSERT_NE(reference, nullptr);
  for (const std::string& path : {embeddedPath, externalPath}) {
    SCOPED_TRACE(path);
    const auto model = loadOrFail(path);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->nodes.size(), reference->nodes.size());
    // Positions, pixels and key values all come out of the binary buffer, so a buffer that was
    // found or decoded wrongly would show up in them.
    EXPECT_EQ(model->meshes[0].parts[0].data.positions,
              reference->meshes[0].parts[0].data.positions);
    EXPECT_EQ(model->meshes[0].parts[1].data.positions,
              reference->meshes[0].parts[1].data.positions);
    EXPECT_EQ(model->images[0].rgba, reference->images[0].rgba);
    EXPECT_EQ(model->clips[0].channels[1].values, reference->clips[0].channels[1].values);
  }
}

TEST(ModelFormats, ImageInADataUriIsDecoded) {
  test::TestHorse horse = makeTestHorse();
  // Replace the coat image's buffer view by a data uri holding a 1x1 PNG (opaque white).
  const std::vector<std::uint8_t> white = {255, 255, 255, 255};
  // The entry keeps its place as image 0, so the coat material still points at it. Its buffer view
  // is gone, which leaves the data uri as the only source.
  horse.writer.doc["images"][0] = {
      {"uri", "data:image/png;base64," + test::base64(test::encodePng(1, 1, white))}};
  const std::string path = testFilePath("datauri.glb");
  writeFile(path, horse.writer.glb());
  const auto model = loadOrFail(path);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->materials[0].embeddedImage, 0);
  EXPECT_EQ(model->images[0].width, 1);
  EXPECT_EQ(model->images[0].rgba, white);
}

TEST(ModelFormats, NodeMatrixIsSplitIntoTranslationRotationScale) {
  test::TestHorse horse = makeTestHorse();
  // Scale 2, a quarter turn about +Y, then a move to (1, 2, 3).
  horse.writer.doc["nodes"][kHorse].erase("translation");
  // Listed column by column: X goes to (0, 0, -2), Y to (0, 2, 0), Z to (2, 0, 0), and the last
  // column is the move. The node's translation is erased first because glTF does not allow a
  // matrix beside separate translation, rotation or scale.
  horse.writer.doc["nodes"][kHorse]["matrix"] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1};
  const std::string path = testFilePath("matrix.glb");
  writeFile(path, horse.writer.glb());
  const auto model = loadOrFail(path);
  ASSERT_NE(model, nullptr);
  const NodePose& pose = model->nodes[kHorse].local;
  EXPECT_EQ(pose.translation, glm::vec3(1, 2, 3));
  EXPECT_NEAR(pose.scale.x, 2, 1e-6f);
  EXPECT_NEAR(pose.scale.y, 2, 1e-6f);
  EXPECT_NEAR(pose.scale.z, 2, 1e-6f);
  const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(pose.rotation, expected)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
