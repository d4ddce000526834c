// Model instances: the "model" scene key builds a model's node tree as objects with mesh
// renderers, materials and skins bound to the objects named as joints.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/animation/animation_player.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/render/model_instance.h"
#include "engine/render/scene_components.h"

namespace engine {
namespace {

// Loads one-object scenes from JSON, or builds a model assembled in code under an empty object,
// then inspects the resulting objects, renderers and skins. SetUp registers the component types
// before any scene names them, and adds the animation system so that running frames moves the
// joints. Most scenes come through load(), while twoRootModel() supplies the cases that need known
// node indices. The parameterized test at the end calls the scene loader itself because it expects
// the load to fail.
class ModelInstance : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerEngineTypes();
    engine.addSystem(System::Phase::Simulation, &animation);
  }
  // The scene holds just this object, so the first root is the one the JSON describes. EXPECT_TRUE
  // is used because gtest's ASSERT macros cannot stand in a function that returns a value.
  GameObject& load(const std::string& objectJson) {
    addScene("S", R"({"objects": [)" + objectJson + "]}");
    EXPECT_TRUE(engine.loadSceneNow("S")) << lastError;
    return *engine.scene().roots().front();
  }
  AnimationSystem animation;
};

TEST_F(ModelInstance, TheHorseStandsForItsRootWithBodyFirstAndSkeletonSecond) {
  GameObject& horse = load(R"({"name": "Player", "model": "models/horse", "layer": 3,
                               "position": [1, 0, 2]})");
  ASSERT_GE(horse.transform().childCount(), 2);
  GameObject& body = horse.transform().child(0).gameObject();
  EXPECT_EQ(body.name(), "Body");
  EXPECT_EQ(horse.transform().child(1).gameObject().name(), "Root");
  EXPECT_EQ(horse.transform().position(), Vec3(1, 0, 2)) << "the scene places the model";
  EXPECT_EQ(body.layer(), 3) << "model objects take their object's layer";

  auto* skin = body.findComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(skin->mesh(), nullptr);
  EXPECT_TRUE(skin->mesh()->skinned());
  EXPECT_EQ(skin->mainTextureName(), "ponyTexture_01") << "the coat texture by its file name";
  const auto model = loadModelAsset("models/horse");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->skins.size(), 1u);
  ASSERT_EQ(skin->joints.size(), model->skins[0].joints.size());
  for (std::size_t j = 0; j < skin->joints.size(); ++j) {
    ASSERT_NE(skin->joints[j], nullptr);
    // The asset's joints are node indices while the renderer's are transforms, so the node's name
    // is what links the two.
    EXPECT_EQ(skin->joints[j]->gameObject().name(),
              model->nodes[static_cast<std::size_t>(model->skins[0].joints[j])].name);
    EXPECT_TRUE(skin->joints[j]->isChildOf(horse.transform()));
  }
  // At rest the skin's joints sit where they were bound: every skinning matrix is identity.
  std::vector<Mat4> matrices;
  skin->jointMatrices(matrices);
  for (const Mat4& m : matrices) {
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
    }
  }
}

TEST_F(ModelInstance, KeysBesideTheModelAddComponentsThatAnimateItsNodes) {
  // The "on" key sends the shadow to the child Body, while the Animation entry, which has no such
  // key, lands on Horse itself.
  GameObject& horse = load(R"({"name": "Horse", "model": "models/horse",
     "components": [{"type": "Animation", "model": "models/horse", "clip": "Trot",
                     "loopingClips": ["Trot"]},
                    {"type": "BlobShadow", "on": "Body", "radius": 2}]})");
  ASSERT_NE(horse.findComponent<Animation>(), nullptr);
  EXPECT_NE(engine.scene().findPath("Horse/Body")->findComponent<BlobShadow>(), nullptr);
  auto* skin = engine.scene().findPath("Horse/Body")->findComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  frames(20);
  std::vector<Mat4> matrices;
  skin->jointMatrices(matrices);
  float moved = 0.0f;
  // Column 3 of a matrix is its translation, which is zero in an identity matrix. A length above
  // 0.01 therefore shows that at least one joint has left its bind pose.
  for (const Mat4& m : matrices) moved = std::max(moved, glm::length(Vec3(m[3])));
  EXPECT_GT(moved, 0.01f) << "the trot moves the skinned joints";
}

// A small model in code: two roots, a node with a two-part mesh, a skin on another.
std::shared_ptr<ModelAsset> twoRootModel() {
  auto model = std::make_shared<ModelAsset>();
  model->path = "test/two_roots.glb";
  MeshData triangle;
  triangle.name = "tri";
  triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle.indices = {0, 1, 2};
  MeshData skinned = triangle;
  // With full weight on one joint each, the first vertex follows joint slot 0 and the other two
  // follow slot 1. These are slots in the skin's joint list, not node indices.
  skinned.joints = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  skinned.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  // Both parts use the same triangle but materials 0 and 1, so a test can tell them apart by
  // material.
  model->meshes = {{"Parts", {{triangle, 0}, {triangle, 1}}, {}}, {"Skin", {{skinned, -1}}, {}}};
  MaterialData red;
  red.baseColor = {1, 0, 0, 1};
  MaterialData glass;
  glass.baseColor = {0.5f, 0.5f, 1, 0.4f};
  glass.embeddedImage = 0;
  model->materials = {red, glass};
  ImageData image;
  image.width = image.height = 1;
  image.rgba = {10, 20, 30, 255};
  model->images = {image};
  ModelNode a{"A", -1, {2}, {}, 0, -1};
  a.local.translation = {1, 2, 3};
  ModelNode b{"B", -1, {3}, {}, 1, 0};
  ModelNode a1{"A1", 0, {}, {}, -1, -1};
  a1.local.rotation = glm::angleAxis(0.5f, Vec3(0, 1, 0));
  a1.local.scale = Vec3(2.0f);
  ModelNode bone{"Bone", 1, {}, {}, -1, -1};
  bone.local.translation = {0, 1, 0};
  // The order matters: children, parents and joints refer to positions in this list, which makes A
  // 0, B 1, A1 2 and Bone 3.
  model->nodes = {a, b, a1, bone};
  model->sceneRoots = {0, 1};
  Skin skin;
  skin.joints = {3, 2};  // "Bone" under B, and "A1" from the other root
  // Bone rests one unit above B and its inverse bind matrix moves down by that same unit, so the
  // two cancel.
  skin.inverseBindMatrices = {glm::translate(Mat4(1.0f), Vec3(0, -1, 0)), Mat4(1.0f)};
  model->skins = {skin};
  return model;
}

TEST_F(ModelInstance, SeveralRootsEachBecomeAChildWithTheirNodes) {
  GameObject& holder = load(R"({"name": "Holder"})");
  instantiateModel(holder, twoRootModel());
  GameObject* a = engine.scene().findPath("Holder/A");
  GameObject* a1 = engine.scene().findPath("Holder/A/A1");
  ASSERT_TRUE(a && a1 && engine.scene().findPath("Holder/B/Bone"));
  EXPECT_EQ(a->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(a1->transform().localScale(), Vec3(2.0f));
  // The dot product of two unit quaternions is 1 only when they are equal, so one number compares
  // the whole rotation.
  EXPECT_NEAR(glm::dot(a1->transform().localRotation(), glm::angleAxis(0.5f, Vec3(0, 1, 0))), 1.0f,
              1e-6f);

  // The first part on the node, the second on a child of its own, each with its material.
  auto* first = a->findComponent<MeshRenderer>();
  GameObject* part = engine.scene().findPath("Holder/A/A.1");
  ASSERT_TRUE(first && part);
  auto* second = part->findComponent<MeshRenderer>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->material().color, Vec4(1, 0, 0, 1));
  EXPECT_FALSE(first->material().transparent);
  EXPECT_TRUE(second->material().transparent) << "a see-through base colour";
  ASSERT_TRUE(second->material().mainTexture);
  EXPECT_EQ(second->material().mainTexture->rgba, (std::vector<std::uint8_t>{10, 20, 30, 255}))
      << "an image stored in the file is kept as pixels";
  EXPECT_NE(first->mesh(), second->mesh());
}

TEST_F(ModelInstance, EachPartTakesItsFarPartAndTheScreenHeight) {
  auto model = twoRootModel();
  // This is a copy because push_back may move the vector's elements. The far mesh lands at index
  // 2, behind Parts and Skin, and that index is what the far entry below refers to.
  ModelMesh far = model->meshes[0];
  far.name = "PartsFar";
  model->meshes.push_back(far);
  model->meshes[0].far = {2, 0.2f};
  GameObject& holder = load(R"({"name": "Holder"})");
  instantiateModel(holder, model);
  auto* first = engine.scene().findPath("Holder/A")->findComponent<MeshRenderer>();
  auto* second = engine.scene().findPath("Holder/A/A.1")->findComponent<MeshRenderer>();
  auto* skin = engine.scene().findPath("Holder/B")->findComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(first && second && skin);
  // Comparing addresses shows that the renderer points at the data inside the asset and not at a
  // copy, and that each part is paired with the far part of the same index.
  EXPECT_EQ(first->farMeshData().get(), &model->meshes[2].parts[0].data);
  EXPECT_EQ(second->farMeshData().get(), &model->meshes[2].parts[1].data);
  EXPECT_FLOAT_EQ(second->farScreenHeight(), 0.2f);
  EXPECT_EQ(skin->farMeshData(), nullptr) << "its mesh names no far mesh";
}

TEST_F(ModelInstance, SkinJointsBindByNameAnywhereUnderTheObject) {
  GameObject& holder = load(R"({"name": "Holder"})");
  instantiateModel(holder, twoRootModel());
  auto* skin = engine.scene().findPath("Holder/B")->findComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->joints.size(), 2u);
  // The skin lists nodes 3 and 2, and binding has to keep that order because inverseBind is read
  // by the same slots.
  EXPECT_EQ(skin->joints[0], &engine.scene().findPath("Holder/B/Bone")->transform());
  EXPECT_EQ(skin->joints[1], &engine.scene().findPath("Holder/A/A1")->transform());
  EXPECT_EQ(skin->inverseBind[0], glm::translate(Mat4(1.0f), Vec3(0, -1, 0)));
}

TEST_F(ModelInstance, AJointNoObjectCarriesStaysInItsBindPoseWithOneError) {
  auto model = twoRootModel();
  model->nodes.push_back({"Ghost", -1, {}, {}, -1, -1});  // in no scene: never built
  // Slot 1 pointed at A1 (node 2) and now points at Ghost (node 4). Slot 0 keeps Bone, so a
  // missing joint is tested beside one that binds.
  model->skins[0].joints[1] = 4;
  GameObject& holder = load(R"({"name": "Holder"})");
  instantiateModel(holder, model);
  auto* skin = engine.scene().findPath("Holder/B")->findComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->joints[1], nullptr);
  EXPECT_EQ(logCount("test/two_roots.glb: skin joint 1 ('Ghost') names no object"), 1);
  std::vector<Mat4> matrices;
  skin->jointMatrices(matrices);
  EXPECT_EQ(matrices[1], Mat4(1.0f));
}

// The value is raw JSON pasted in after the "model" key, so a string must bring its own quotes.
// The expected text is a piece of the error message, not all of it.
struct BadModelKey {
  const char* value;
  const char* expected;
};

class MalformedModelKey : public ModelInstance,
                          public ::testing::WithParamInterface<BadModelKey> {};

TEST_P(MalformedModelKey, StopsTheLoadNamingThePath) {
  addScene("S", std::string(R"({"objects": [{"name": "X", "model": )") + GetParam().value + "}]}");
  EXPECT_FALSE(engine.loadSceneNow("S"));
  EXPECT_NE(lastError.find("S.json: /objects/0/model: expected"), std::string::npos) << lastError;
  EXPECT_NE(lastError.find(GetParam().expected), std::string::npos) << lastError;
}

INSTANTIATE_TEST_SUITE_P(Values, MalformedModelKey,
                         ::testing::Values(BadModelKey{"7", "a model name"},
                                           BadModelKey{R"("models/unicorn")",
                                                       "models/unicorn.glb does not exist"}));

}  // namespace
}  // namespace engine
