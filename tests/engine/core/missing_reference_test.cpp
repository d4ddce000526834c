/*
 * Checks that using a reference that is unset, destroyed or not found ends only the component call
 * that used it. Each small component fails in its own way, and counters show how far its step got
 * and whether its neighbours still ran. The captured log is then searched for the message, which
 * names the scene, the component, the object path and the step.
 */
#include "core_fixture.h"

namespace engine {
namespace {

// A stopped step adds 1 and a completed one adds 2, so the total tells which happened. The fixture
// resets both counters, as they outlive each test.
int stepsReached = 0;
int othersRan = 0;

class NeedsTarget : public Component {
 public:
  Ref<GameObject> Target;
  void onFrame() override {
    ++stepsReached;
    Target->setActive(false);  // stops here when Target is not wired
    ++stepsReached;
  }
};

class LooksUpHud : public Component {
 public:
  void onStart() override { scene().find("HudCamera")->setName("found"); }
};

class Bystander : public Component {
 public:
  void onFrame() override { ++othersRan; }
};

class MissingReferences : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerType<NeedsTarget>("NeedsTarget").field("Target", &NeedsTarget::Target);
    registerType<LooksUpHud>("LooksUpHud");
    registerType<Bystander>("Bystander");
    stepsReached = othersRan = 0;
  }
};

TEST_F(MissingReferences, StopOnlyTheCurrentCallAndAreLoggedOncePerCase) {
  addScene("Level", R"({"objects": [
      {"name": "Controller", "children": [{"name": "Referee", "components": [{"type": "NeedsTarget"}]}]},
      {"name": "Other", "components": [{"type": "Bystander"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Level"));
  frames(3);
  EXPECT_EQ(stepsReached, 3) << "the step stops at the first use, every frame";
  EXPECT_EQ(othersRan, 3) << "other components go on";
  // Three failing frames leave a single line, because a repeated case is logged once.
  ASSERT_EQ(logCount("stopped"), 1);
  EXPECT_EQ(logCount("Level: NeedsTarget on 'Controller/Referee' stopped in its per-frame step: "
                     "field 'Target' is not set"),
            1);
}

TEST_F(MissingReferences, AWiredReferenceWorksAndADestroyedOneStopsAgain) {
  addScene("Level", R"({"objects": [
      {"name": "Referee", "components": [{"type": "NeedsTarget", "Target": "Door"}]},
      {"name": "Door"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Level"));
  frames(1);
  EXPECT_EQ(stepsReached, 2);
  // The count goes from 2 to 5: the first of the two frames completes its step and adds 2, as the
  // door lives until that frame ends, and the second stops halfway and adds 1.
  engine.scene().destroy(*engine.scene().findPath("Door"));
  frames(2);
  EXPECT_EQ(stepsReached, 5) << "alive until the end of the frame it was destroyed in, then stops";
  EXPECT_EQ(logCount("field 'Target' points at a destroyed object"), 1);
}

TEST_F(MissingReferences, FailedLookupsNameWhatWasLookedFor) {
  addScene("Menu", R"({"objects": [{"name": "Screen", "components": [{"type": "LooksUpHud"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  frames(1);
  EXPECT_EQ(logCount("Menu: LooksUpHud on 'Screen' stopped in its start step: no active object "
                     "named 'HudCamera' in scene 'Menu'"),
            1);
}

TEST_F(MissingReferences, MissingComponentsAndChildrenStopTheCall) {
  // Replaces the fixture's JSON builder with one that accepts any name and leaves the scene empty,
  // so the objects can be made by hand.
  engine.setSceneBuilder([](const std::string&, Scene&) { return true; });
  ASSERT_TRUE(engine.loadSceneNow("Empty"));
  GameObject& o = engine.scene().createObject("Horse");
  // A failed lookup returns an empty Ref rather than throwing. The Ref remembers the type and
  // object it was asked for, which is how the later message can name both.
  Ref<Bystander> none = o.getComponent<Bystander>();
  EXPECT_FALSE(none);
  EXPECT_THROW(none->onFrame(), MissingReference);
  EXPECT_THROW(o.transform().child(0), MissingReference);
  try {
    none.get();
  } catch (const MissingReference& e) {
    EXPECT_STREQ(e.what(), "Bystander on 'Horse' is missing");
  }
}

}  // namespace
}  // namespace engine
