/*
 * Pins down the order in which the engine calls components and systems within a frame. Recorder
 * components and PhaseProbe systems append a string to one shared list whenever they are called,
 * and the tests load a scene, run frames and compare that list with an exact sequence. The list
 * outlives each test, so the fixture empties it during setup, and tests clear it again between the
 * stretches they want to look at separately.
 */
#include <string>
#include <vector>

#include "core_fixture.h"

namespace engine {
namespace {

// Lives at namespace scope because the loader creates the recorders from JSON, so a test has no
// chance to hand them a list.
std::vector<std::string> events;

class Recorder : public Component {
 public:
  // The default shows up in the list when a step runs before the label has been set.
  std::string label = "r";
  void onCreate() override { events.push_back(label + ".create"); }
  void onStart() override {
    events.push_back(label + ".start");
    // The string must match the name under which registerRecorder registers the method.
    invoke("Delayed", 0.0);
    startRoutine(waitOneFrame());
  }
  void onFrame() override { events.push_back(label + ".frame"); }
  void onAfterFrame() override { events.push_back(label + ".after"); }
  void Delayed() { events.push_back(label + ".delayed"); }
  // Runs inside onStart up to the co_await, so "routine-begin" is recorded before the next
  // object's start. The rest follows one frame later, after the per-frame steps.
  Routine waitOneFrame() {
    events.push_back(label + ".routine-begin");
    co_await WaitFrame{};
    events.push_back(label + ".routine-resumed");
  }
};

class PhaseProbe : public System {
 public:
  explicit PhaseProbe(std::string name) : name_(std::move(name)) {}
  void run(Engine&) override { events.push_back(name_); }

 private:
  std::string name_;
};

void registerRecorder() {
  registerType<Recorder>("Recorder")
      .field("label", &Recorder::label)
      .method("Delayed", &Recorder::Delayed);
}

class FrameOrder : public testing::EngineTest {
 protected:
  // The base setup comes first, and the list is emptied last so that each test begins with no
  // events.
  void SetUp() override {
    EngineTest::SetUp();
    registerRecorder();
    events.clear();
  }
};

TEST_F(FrameOrder, EveryStepRunsInItsPlace) {
  PhaseProbe input("input"), simulation("simulation"), render("render");
  // The probes are added in a different order from their phases, so the sequence below shows that
  // the phase decides and not the order of registration.
  engine.addSystem(System::Phase::Render, &render);
  engine.addSystem(System::Phase::Input, &input);
  engine.addSystem(System::Phase::Simulation, &simulation);
  addScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
                               {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S"));
  EXPECT_EQ(events, (std::vector<std::string>{"a.create", "b.create"}));

  events.clear();
  frames(1);
  // Start steps run before any per-frame step; the zero-delay call waits for the next frame's
  // delayed-call step, and the one-frame routine for the next frame's routine step.
  EXPECT_EQ(events, (std::vector<std::string>{"input", "a.start", "a.routine-begin", "b.start",
                                              "b.routine-begin", "a.frame", "b.frame", "simulation",
                                              "a.after", "b.after", "render"}));
  events.clear();
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"input", "a.delayed", "b.delayed", "a.frame",
                                              "b.frame", "a.routine-resumed", "b.routine-resumed",
                                              "simulation", "a.after", "b.after", "render"}));
}

TEST_F(FrameOrder, InactiveObjectsWaitForTheirCreationAndStart) {
  addScene("S", R"({"objects": [{"name": "Dialog", "active": false,
                                  "components": [{"type": "Recorder", "label": "d"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S"));
  frames(2);
  EXPECT_TRUE(events.empty());
  // Activation runs the creation step at once, without waiting for a frame. The start step still
  // waits for the next frame, where events[2] is the routine's beginning, which puts the per-frame
  // step at index 3.
  engine.scene().findPath("Dialog")->setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"d.create"}));
  frames(1);
  EXPECT_EQ(events[1], "d.start");
  EXPECT_EQ(events[3], "d.frame");
}

TEST_F(FrameOrder, DisabledComponentsAndDestroyedObjectsAreNotCalled) {
  addScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
                               {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S"));
  // This frame runs the start steps, which leaves both objects with a pending delayed call and a
  // suspended routine for the frame under test.
  frames(1);
  engine.scene().findPath("A")->components()[0]->setEnabled(false);
  GameObject* b = engine.scene().findPath("B");
  // A Ref follows the object's lifetime: it still tests true after the request and turns false
  // once the frame has ended, whereas the raw pointer would dangle.
  Ref<GameObject> bRef = b->ref();
  engine.scene().destroy(*b);
  EXPECT_TRUE(bRef) << "destruction waits for the end of the frame";
  events.clear();
  frames(1);
  // A disabled component's pending calls and routines go on; its frame steps do not. Nothing
  // of an object whose destruction was requested runs any more.
  EXPECT_EQ(events, (std::vector<std::string>{"a.delayed", "a.routine-resumed"}));
  EXPECT_FALSE(bRef);
  EXPECT_EQ(engine.scene().objects().size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Adds a component while its own creation step is still running, so the engine's pass over new
// components meets one that was not in the scene file.
class AddsOnCreate : public Component {
 public:
  void onCreate() override {
    events.push_back("board.create");
    gameObject().addComponent<Recorder>().label = "added";
  }
};

TEST_F(FrameOrder, ComponentsAddedInACreationStepAreCreatedAtOnce) {
  registerType<AddsOnCreate>("AddsOnCreate");
  addScene("S", R"({"objects": [{"name": "Board", "components": [{"type": "AddsOnCreate"}]},
                               {"name": "Later", "components": [{"type": "Recorder", "label": "later"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S"));
  // Created inside addComponent, before its adder sets its fields, and only once.
  EXPECT_EQ(events, (std::vector<std::string>{"board.create", "r.create", "later.create"}));
}

}  // namespace
}  // namespace engine
