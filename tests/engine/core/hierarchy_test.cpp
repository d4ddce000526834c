// The "active in hierarchy" state kept on each object as flags and parents change, and the
// per-type component lists systems walk instead of every component.
#include <string>
#include <vector>

#include "core_fixture.h"

namespace engine {
namespace {

// Counts the frames it is stepped in, so a test can see whether its object was treated as active.
class Ticker : public Component {
 public:
  int frames = 0;
  void onFrame() override { ++frames; }
};

class Marker : public Component {};
// Derives from Marker so that a walk over Marker has a subtype to find.
class SpecialMarker : public Marker {};

class Hierarchy : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerType<Ticker>("Ticker");
    registerType<Marker>("Marker");
    registerType<SpecialMarker>("SpecialMarker");
    // Root/Middle/Leaf with a ticker on the leaf, and a second root Other.
    addScene("S", R"({"objects": [
      {"name": "Root", "children": [{"name": "Middle", "children": [
        {"name": "Leaf", "components": [{"type": "Ticker"}, {"type": "Marker"}]}]}]},
      {"name": "Other", "components": [{"type": "SpecialMarker"}]}]})");
    EXPECT_TRUE(engine.loadSceneNow("S")) << lastError;
  }
  // The path must name an object in the current scene, because the result is dereferenced
  // unchecked. The lookup runs afresh on each call, so it follows renewed parents and scenes.
  GameObject& object(const std::string& path) { return *engine.scene().findPath(path); }
  // Whether the leaf's ticker steps, seen over one frame.
  bool leafSteps() {
    // The test must set leaf before calling this. Each call runs one real frame, so it also
    // advances everything else in the scene.
    Ticker* ticker = leaf->findComponent<Ticker>();
    const int before = ticker->frames;
    frames(1);
    return ticker->frames > before;
  }
  GameObject* leaf = nullptr;
};

TEST_F(Hierarchy, FlagsAndParentsDecideWhatIsActive) {
  leaf = &object("Root/Middle/Leaf");
  GameObject& root = object("Root");
  GameObject& middle = object("Root/Middle");
  GameObject& other = object("Other");
  // Compares the kept state with its effect: activeInHierarchy() must agree with whether the
  // ticker is really stepped.
  const auto expect = [&](bool active, const char* after) {
    EXPECT_EQ(leaf->activeInHierarchy(), active) << after;
    EXPECT_EQ(leafSteps(), active) << after;
  };
  expect(true, "at load");
  root.setActive(false);
  expect(false, "the root switched off");
  // Switching an ancestor off changes only the leaf's state in the hierarchy; its own flag stays
  // on.
  EXPECT_TRUE(leaf->activeSelf());
  // The middle goes off while the root is already off. Turning the root back on must then not wake
  // the whole subtree, since the middle still blocks the leaf.
  middle.setActive(false);
  root.setActive(true);
  expect(false, "the root back on, the middle still off");
  leaf->transform().setParent(&other.transform());
  expect(true, "moved under an active object");
  other.setActive(false);
  expect(false, "its new parent switched off");
  // Other is still off here, so the leaf becomes active only if its state is worked out again
  // without the old parent.
  leaf->transform().setParent(nullptr);
  expect(true, "made a root");
  leaf->transform().setParent(&middle.transform());
  expect(false, "put back under the switched-off middle");
  middle.setActive(true);
  expect(true, "the middle back on");
}

TEST_F(Hierarchy, ComponentsAddedToAnInactiveObjectWaitForIt) {
  GameObject& other = object("Other");
  other.setActive(false);
  Ticker& added = other.addComponent<Ticker>();
  // Frames that pass while the object is off are not made up later: after two frames off and two
  // on, the count is 2, not 4.
  frames(2);
  EXPECT_EQ(added.frames, 0);
  other.setActive(true);
  frames(2);
  EXPECT_EQ(added.frames, 2);
}

TEST_F(Hierarchy, TypeListsFindSubtypesAndDropTheDestroyed) {
  // Walks the scene anew on each call and gives the owners' names in list order, so an object
  // carrying two markers appears twice.
  const auto markers = [&] {
    std::vector<std::string> names;
    engine.scene().forEachComponent<Marker>(
        [&](Marker& m) { names.push_back(m.gameObject().name()); });
    return names;
  };
  // Leaf carries a plain Marker and Other a SpecialMarker, so both the type itself and its subtype
  // are listed.
  EXPECT_EQ(markers(), (std::vector<std::string>{"Leaf", "Other"}));
  object("Root").setActive(false);
  EXPECT_EQ(markers(), (std::vector<std::string>{"Leaf", "Other"}))
      << "inactive objects' components are listed too";
  object("Other").addComponent<Marker>();
  EXPECT_EQ(markers(), (std::vector<std::string>{"Leaf", "Other", "Other"}));
  // Destroying Root takes its descendant Leaf along. One frame runs before the list is read again.
  engine.scene().destroy(object("Root"));
  frames(1);
  EXPECT_EQ(markers(), (std::vector<std::string>{"Other", "Other"}));
}

TEST_F(Hierarchy, SurvivorsTakeTheirComponentsToTheNextScene) {
  object("Other").markSurvivesSceneLoads();
  addScene("Next", R"({"objects": [{"name": "Fresh", "components": [{"type": "Marker"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Next")) << lastError;
  std::vector<std::string> names;
  engine.scene().forEachComponent<Marker>(
      [&](Marker& m) { names.push_back(m.gameObject().name()); });
  // Other came along before the new scene's objects, so it is listed first. Leaf is gone because
  // Root was not marked to survive.
  EXPECT_EQ(names, (std::vector<std::string>{"Other", "Fresh"}));
}

}  // namespace
}  // namespace engine
