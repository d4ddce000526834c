/*
 * Checks how JSON text becomes a scene and which message comes back when the text is faulty. Tests
 * feed text in two ways: build() fills a throwaway scene and returns just the message, while
 * addScene() with loadSceneNow() goes through the engine and leaves a scene to inspect. Prefabs
 * and build lists are written to a temporary directory made for the test, which is also the asset
 * root, so prefabs named in a scene are found there. The fields of one registered component serve
 * as targets for values, references and overrides.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core_fixture.h"
#include "engine/core/files.h"

namespace engine {
namespace {

// Has a field for each kind of value these tests load: numbers, a flag, text, vectors, and
// references to an object, a transform and a component. Several defaults are neither zero nor
// false, so a value taken from the JSON can be told from an untouched one.
class Wired : public Component {
 public:
  int count = 7;
  float speed = 0.5f;
  bool flag = true;
  std::string label;
  Vec3 offset{0.0f};
  Vec4 tint{1.0f};
  Ref<GameObject> other;
  Ref<Transform> target;
  Ref<Wired> peer;
};

class SceneFiles : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The names given here are the keys scene files use, and the type must be registered before a
    // scene mentioning Wired is built.
    registerType<Wired>("Wired")
        .field("count", &Wired::count)
        .field("speed", &Wired::speed)
        .field("flag", &Wired::flag)
        .field("label", &Wired::label)
        .field("offset", &Wired::offset)
        .field("tint", &Wired::tint)
        .field("other", &Wired::other)
        .field("target", &Wired::target)
        .field("peer", &Wired::peer);
    // The test's name is part of the directory name, which keeps the files of different tests
    // apart.
    root = std::filesystem::temp_directory_path() /
           ("scene_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "prefabs");
    savedRoot = assetRoot();
    setAssetRoot(root.string());
  }
  // The asset root is put back before the directory it pointed to is deleted.
  void TearDown() override {
    setAssetRoot(savedRoot);
    std::filesystem::remove_all(root);
    EngineTest::TearDown();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // build right after it reads the full text.
  void writePrefab(const std::string& name, const std::string& text) {
    std::ofstream(root / "prefabs" / (name + ".json")) << text;
  }
  // Returns an empty string on success and the message on failure. The scene is local and goes
  // away on return, so tests that look at objects load through the engine instead.
  std::string build(const std::string& text) {
    Scene scene("Test");
    auto result = SceneLoader::global().buildScene(text, "Test.json", scene);
    return result ? "" : result.error();
  }

  std::filesystem::path root;
  std::string savedRoot;
};

TEST_F(SceneFiles, FieldsTransformsAndForwardReferences) {
  // A names B and B/C before either appears in the text, so references can only be resolved once
  // the objects exist.
  addScene("S", R"({"objects": [
    {"name": "A", "tag": "Player", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": 2, "components": [{"type": "Wired", "count": -3, "speed": 2, "flag": false,
       "label": "hi", "offset": [1, 0, 0], "tint": [1, 0.5, 0], "other": "B/C", "target": "B",
       "peer": "B/C"}]},
    {"name": "B", "active": false, "children": [{"name": "C", "components": [{"type": "Wired"}]}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  GameObject* a = engine.scene().findPath("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Player");
  // The layer was given by the name "UI", which maps to number 5.
  EXPECT_EQ(a->layer(), 5);
  // A turn of 90 degrees about the y axis points forward along +x.
  EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5f);
  // A single number for scale applies to all three axes.
  EXPECT_EQ(a->transform().localScale(), Vec3(2.0f));
  auto* w = a->findComponent<Wired>();
  EXPECT_EQ(w->count, -3);
  EXPECT_EQ(w->speed, 2.0f);
  EXPECT_FALSE(w->flag);
  EXPECT_EQ(w->label, "hi");
  EXPECT_EQ(w->offset, Vec3(1, 0, 0));
  // Three numbers are enough for a Vec4 field; the fourth component ends up as 1.
  EXPECT_EQ(w->tint, Vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(w->other->name(), "C");
  EXPECT_EQ(&w->target->gameObject(), engine.scene().findPath("B"));
  // The path names an object, but a reference to a component type resolves to that component on
  // it.
  EXPECT_EQ(w->peer.tryGet(), engine.scene().findPath("B/C")->findComponent<Wired>());
  EXPECT_FALSE(engine.scene().findPath("B")->activeSelf());
}

struct BadScene {
  // Each expected message is matched as a part of the real one, so an entry may leave out the file
  // name or stop before the end.
  const char* json;
  const char* expectedMessage;
};

TEST_F(SceneFiles, FaultsStopWithOneMessageNamingFilePathAndExpectation) {
  // Paths in the messages count array entries from 0, while lines and columns count from 1. In the
  // first case the text is 13 characters long, so the parser runs out at column 14. The count of
  // 4000000000 is a whole number but exceeds 2147483647, the largest 32-bit int, and is refused
  // like a fraction.
  const BadScene cases[] = {
      {R"({"objects": [)", "Test.json: malformed JSON (line 1, column 14: "},
      {R"([])", "Test.json: /: expected a scene object, found an array of 0"},
      {R"({"objectz": []})", "Test.json: /objectz: expected one of the scene keys"},
      {R"({"objects": {}})", "Test.json: /objects: expected an array, found an object"},
      {R"({"objects": [{"name": "A", "colour": 1}]})",
       "Test.json: /objects/0/colour: expected an object key"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "Test.json: /objects/0/components/0/type: expected a registered component type, found the "
       "unknown type \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Wired", "cuont": 1}]}]})",
       "Test.json: /objects/0/components/0/cuont: expected a field of Wired (count, speed"},
      {R"({"objects": [{"components": [{"type": "Wired", "count": "7"}]}]})",
       "Test.json: /objects/0/components/0/count: expected an integer, found the string \"7\""},
      {R"({"objects": [{"components": [{"type": "Wired", "count": 1.5}]}]})",
       "/objects/0/components/0/count: expected an integer, found the number 1.5"},
      {R"({"objects": [{"components": [{"type": "Wired", "count": 4000000000}]}]})",
       "/objects/0/components/0/count: expected an integer"},
      {R"({"objects": [{"components": [{"type": "Wired", "offset": [1, 2]}]}]})",
       "/objects/0/components/0/offset: expected an array of 3 numbers, found an array of 2"},
      {R"({"objects": [{"position": [1, "2", 3]}]})",
       "/objects/0/position: expected an array of 3 numbers"},
      {R"({"objects": [{"layer": "Nowhere"}]})",
       "/objects/0/layer: expected a layer number or name"},
      {R"({"objects": [{"components": [{"type": "Wired", "other": "Ghost"}]}]})",
       "/objects/0/components/0/other: expected the path of an object in the scene, found "
       "\"Ghost\", which names none"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "peer": "A"}]}, {"name": "A"}]})",
       "/objects/0/components/0/peer: expected a path naming one object, found \"A\", which names "
       "several"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "peer": "B"}]}, {"name": "B"}]})",
       "/objects/0/components/0/peer: expected an object carrying a Wired, found 'B' without one"},
      {R"({"objects": [{"prefab": "Missing"}]})", "/objects/0/prefab: expected an existing prefab"},
      {R"({"objects": [{"name": "P", "components": [{"type": "Wired", "on": "Nope"}]}]})",
       "/objects/0/components/0/on: expected the path of a child of 'P', found \"Nope\""},
  };
  for (const auto& c : cases) {
    const std::string message = build(c.json);
    EXPECT_NE(message.find(c.expectedMessage), std::string::npos)
        << "scene: " << c.json << "\nmessage: " << message;
  }
}

// Hostile scene, prefab and build-list files: one short message each, nothing thrown.
struct DamagedFile {
  const char* name;
  // A std::string rather than a plain pointer, because some texts contain a NUL byte and others
  // are put together from long runs.
  std::string text;
  const char* message;  // part of the message
};

const DamagedFile kDamagedScenes[] = {
    {"huge_number", R"({"objects": [{"position": [1e999, 0, 0]}]})",
     "malformed JSON (line 1, column 28: a number too large to hold)"},
    {"deep_nesting", R"({"objects": [)" + std::string(80, '[') + std::string(80, ']') + "]}",
     "malformed JSON (line 1, column 76: nesting deeper than 64 levels)"},
    {"nul_first", std::string("\0{\"objects\": []}", 16), "line 1, column 1: a NUL byte"},
    {"float_overflow", R"({"objects": [{"scale": -1e308}]})",
     "/objects/0/scale: expected a finite number, found the number -1e+308"},
    {"position_overflow", R"({"objects": [{"position": [0, 3.3e93, 0]}]})",
     "/objects/0/position/1: expected a finite number"},
    {"field_overflow", R"({"objects": [{"components": [{"type": "Wired", "speed": 1e300}]}]})",
     "/objects/0/components/0/speed: expected a finite number"},
    {"unsigned_int",
     R"({"objects": [{"components": [{"type": "Wired", "count": 18446744073709551615}]}]})",
     "/objects/0/components/0/count: expected an integer"},
    {"unsigned_layer", R"({"objects": [{"layer": 18446744073709551615}]})",
     "/objects/0/layer: expected a layer from 0 to 31"},
    {"long_unknown_key", R"({"objects": [{")" + std::string(100000, 'k') + R"(": 1}]})",
     "found the unknown key \"kkkkkkkk"},
};

TEST_F(SceneFiles, DamagedFilesGiveOneShortMessage) {
  for (const auto& c : kDamagedScenes) {
    SCOPED_TRACE(c.name);
    const std::string message = build(c.text);
    EXPECT_EQ(message.rfind("Test.json: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The 100000-character key makes this bound matter: the message must shorten what it quotes.
    EXPECT_LT(message.size(), 600u);
    // The same text as a prefab names the prefab's file.
    writePrefab("Broken", c.text);
    // Only the file name and the length are checked on this route. The texts are shaped as scenes,
    // so the fault reported for them as a prefab may be a different one.
    const std::string viaPrefab = build(R"({"objects": [{"prefab": "Broken"}]})");
    EXPECT_NE(viaPrefab.find("Broken.json"), std::string::npos) << viaPrefab;
    EXPECT_LT(viaPrefab.size(), 600u);
  }
}

TEST_F(SceneFiles, DamagedBuildListsGiveOneShortMessage) {
  // In not_a_name the very long first entry is a valid string, so the fault must be placed at
  // index 1, where the number stands.
  const DamagedFile cases[] = {
      {"huge_number", R"({"scenes": ["A"], "layers": {"UI": 1e999}})", "a number too large"},
      {"deep_nesting", R"({"scenes": )" + std::string(70, '[') + std::string(70, ']') + "}",
       "nesting deeper than 64 levels"},
      {"nul_first", std::string("\0{\"scenes\": []}", 15), "a NUL byte"},
      {"unsigned_layer", R"({"scenes": [], "layers": {"UI": 18446744073709551615}})",
       "/layers/UI: expected a layer number from 0 to 31"},
      {"not_a_name", R"({"scenes": [")" + std::string(100000, 's') + R"(", 3]})",
       "/scenes/1: expected a scene name, found the number 3"},
  };
  const std::string file = (root / "build.json").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file. Binary mode writes the bytes unchanged, and the
    // temporary stream closes before the list is loaded.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    auto list = loadBuildList(file);
    ASSERT_FALSE(list.ok());
    // The message starts with the path exactly as it was passed in.
    EXPECT_EQ(list.error().rfind(file + ": ", 0), 0u) << list.error();
    EXPECT_NE(list.error().find(c.message), std::string::npos) << list.error();
  }
}

TEST_F(SceneFiles, PrefabInstancesTakeOverridesAndKeepTheirOwnPaths) {
  // Body starts with a count of 1 in the prefab, so the 9 set by the scene shows that the override
  // wins.
  writePrefab("Horse", R"({"name": "Horse", "components": [{"type": "Wired", "other": "Body"}],
                           "children": [{"name": "Body", "components": [{"type": "Wired", "count": 1}]}]})");
  // A key in "set" without a colon addresses the instance's root, as in Wired.target. With one,
  // the part before the colon names an object inside the prefab, as in Body:Wired.count.
  addScene("S", R"({"objects": [
    {"name": "Button"},
    {"prefab": "Horse", "name": "Rider", "position": [5, 0, 0],
     "set": {"Wired.target": "Button", "Body:Wired.count": 9},
     "children": [{"name": "Saddle"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  GameObject* rider = engine.scene().findPath("Rider");
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->transform().position(), Vec3(5, 0, 0));
  auto* w = rider->findComponent<Wired>();
  // The prefab says just "Body", and the reference still holds although the instance is named
  // Rider instead of Horse.
  EXPECT_EQ(w->other->path(), "Rider/Body") << "paths inside a prefab start at its root";
  EXPECT_EQ(w->target->gameObject().name(), "Button") << "overrides use scene paths";
  EXPECT_EQ(engine.scene().findPath("Rider/Body")->findComponent<Wired>()->count, 9);
  EXPECT_NE(engine.scene().findPath("Rider/Saddle"), nullptr);
  // The prefab's own children come before those the instance adds, so Saddle does not take index
  // 0.
  EXPECT_EQ(rider->transform().child(0).gameObject().name(), "Body");
}

TEST_F(SceneFiles, AComponentCanGoOnADescendant) {
  // The component is listed under Sign, but "on" places it on Swing, so Sign itself must end up
  // without one.
  addScene("S", R"({"objects": [{"name": "Sign", "children": [{"name": "Swing"}],
                                 "components": [{"type": "Wired", "on": "Swing", "count": 3}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  EXPECT_EQ(engine.scene().findPath("Sign")->findComponent<Wired>(), nullptr);
  EXPECT_EQ(engine.scene().findPath("Sign/Swing")->findComponent<Wired>()->count, 3);
}

TEST_F(SceneFiles, BadPrefabsAreNamedInTheMessage) {
  writePrefab("Broken", R"({"name": "X", "components": [{"type": "Wired", "speed": "fast"}]})");
  // A prefab naming itself would expand without end if the loader did not notice the repetition.
  writePrefab("Loop", R"({"prefab": "Loop"})");
  // The path starts at the prefab's own root, so it reads /components/0 and not
  // /objects/0/components/0.
  EXPECT_NE(build(R"({"objects": [{"prefab": "Broken"}]})")
                .find("prefabs/Broken.json: /components/0/speed: expected a number"),
            std::string::npos);
  EXPECT_NE(build(R"({"objects": [{"prefab": "Loop"}]})").find("does not contain itself"),
            std::string::npos);
  // Broken still holds its bad speed here, yet the message must be about "set": the object an
  // override names is looked up before that field is reported.
  EXPECT_NE(build(R"({"objects": [{"prefab": "Broken", "set": {"Nope:Wired.count": 1}}]})")
                .find("/objects/0/set/Nope:Wired.count: expected an object inside the prefab"),
            std::string::npos);
}

TEST_F(SceneFiles, AFailedLoadKeepsTheCurrentScene) {
  addScene("Good", R"({"objects": [{"name": "Keep"}]})");
  // A number as the name makes the build fail, so the fixture's scene builder returns false.
  addScene("Bad", R"({"objects": [{"name": 3}]})");
  ASSERT_TRUE(engine.loadSceneNow("Good"));
  // The request only takes effect during the next frame. When that load fails, the running scene
  // has to stay whole.
  engine.requestScene("Bad");
  frames(1);
  EXPECT_EQ(engine.scene().name(), "Good");
  EXPECT_NE(engine.scene().findPath("Keep"), nullptr);
}

TEST_F(SceneFiles, BuildIndexLoadsAndSurvivorsMoveOn) {
  addScene("First", R"({"objects": [{"name": "Ads", "components": [{"type": "Wired", "count": 3}]},
                                    {"name": "Temp"}]})");
  addScene("Second", R"({"objects": [{"name": "Menu"}]})");
  ASSERT_TRUE(engine.loadSceneNow("First"));
  GameObject* ads = engine.scene().findPath("Ads");
  ads->markSurvivesSceneLoads();
  // The file says 3, so finding 42 later shows that this very component moved on and was not built
  // again.
  ads->findComponent<Wired>()->count = 42;
  // Indices follow the order of the addScene calls from 0, so 1 is Second.
  engine.requestScene(1);
  frames(1);
  EXPECT_EQ(engine.scene().name(), "Second");
  EXPECT_EQ(engine.scene().buildIndex(), 1);
  EXPECT_EQ(engine.scene().findPath("Temp"), nullptr);
  ASSERT_NE(engine.scene().findPath("Ads"), nullptr);
  EXPECT_EQ(engine.scene().findPath("Ads")->findComponent<Wired>()->count, 42);
  // A survivor has to report the scene it now lives in, not the one it was built in.
  EXPECT_EQ(&engine.scene().findPath("Ads")->scene(), &engine.scene());
  // Loading First again builds another Ads with a count of 3 beside the survivor, and the count
  // tells the two apart.
  engine.requestScene(0);
  frames(1);
  EXPECT_EQ(engine.scene().name(), "First");
  EXPECT_EQ(engine.scene().find("Ads")->findComponent<Wired>()->count, 42)
      << "the survivor is found first: it came along before the new scene's objects";
}

}  // namespace
}  // namespace engine
