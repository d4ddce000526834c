/*
 * Checks delayed method calls and coroutines started by a component, by recording what ran and in
 * which frame. The fixture loads a scene with one object, "T", and each test starts work on its
 * component, steps the engine some frames and then looks at the shared list of calls, the log or
 * the scheduler's counts. That list lives at namespace level and outlasts a test, so the fixture
 * empties it during setup.
 */
#include <vector>

#include "core_fixture.h"

namespace engine {
namespace {

std::vector<std::pair<long, std::string>> calls;

class Timed : public Component {
 public:
  void Ping() { calls.emplace_back(Engine::current().time().frame, "ping"); }
  void Pong() { calls.emplace_back(Engine::current().time().frame, "pong"); }
  Routine waitThenMark(double seconds, std::string mark) {
    co_await WaitSeconds{seconds};
    calls.emplace_back(Engine::current().time().frame, mark);
    co_await WaitFrame{};
    calls.emplace_back(Engine::current().time().frame, mark + "+1");
  }
  Routine stopsOnMissing() {
    co_await WaitFrame{};
    // No test assigns this reference, so using it ends the routine here and the mark below is not
    // recorded.
    missing->setActive(true);
    calls.emplace_back(0, "unreachable");
  }
  Ref<GameObject> missing;
};

class Scheduling : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The type has to be known before the scene loads, since the JSON names it; invoke() finds
    // methods by these strings.
    registerType<Timed>("Timed").method("Ping", &Timed::Ping).method("Pong", &Timed::Pong);
    calls.clear();
    addScene("S", R"({"objects": [{"name": "T", "components": [{"type": "Timed"}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("S"));
    // Points into the loaded scene, so it must not be used once T is destroyed or another scene
    // replaces this one.
    timed = engine.scene().findPath("T")->findComponent<Timed>();
  }
  Timed* timed = nullptr;
};

TEST_F(Scheduling, EveryPendingCallOfAMethodRunsOnceWhenDue) {
  // At 60 frames per second, frame n runs at time n/60.
  timed->invoke("Ping", 0.5);
  timed->invoke("Ping", 0.5);
  timed->invoke("Pong", 0.25);
  timed->invoke("Ping", 1.0);
  frames(70);
  // 0.25 s * 60 is frame 15 and 0.5 s is frame 30; the two equal requests for frame 30 are not
  // merged.
  const std::vector<std::pair<long, std::string>> expected{
      {15, "pong"}, {30, "ping"}, {30, "ping"}, {60, "ping"}};
  EXPECT_EQ(calls, expected);
}

TEST_F(Scheduling, UnknownMethodIsLoggedNotCalled) {
  timed->invoke("Nope", 0.0);
  frames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(logCount("unknown method 'Nope' on Timed"), 1);
}

TEST_F(Scheduling, RoutinesWaitSecondsThenFramesAndRunSideBySide) {
  timed->startRoutine(timed->waitThenMark(0.5, "a"));
  timed->startRoutine(timed->waitThenMark(0.25, "b"));
  frames(40);
  // The routine started second finishes first, because its 0.25 s wait does not queue behind the
  // 0.5 s one.
  const std::vector<std::pair<long, std::string>> expected{
      {15, "b"}, {16, "b+1"}, {30, "a"}, {31, "a+1"}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(Scheduling, CallsAndRoutinesEndWithTheirComponent) {
  timed->invoke("Ping", 0.5);
  timed->startRoutine(timed->waitThenMark(0.5, "a"));
  frames(10);
  engine.scene().destroy(*engine.scene().findPath("T"));
  // Runs to about frame 50, well past frame 30, when both the call and the routine would have been
  // due.
  frames(40);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(engine.scheduler().pendingCalls(), 0u);
  EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(Scheduling, ASceneLoadEndsTheOldScenesCallsAndRoutines) {
  timed->invoke("Ping", 0.5);
  timed->startRoutine(timed->waitThenMark(0.5, "a"));
  addScene("Next", R"({"objects": []})");
  engine.requestScene("Next");
  frames(40);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(engine.scene().name(), "Next");
}

TEST_F(Scheduling, AMissingReferenceEndsTheRoutine) {
  timed->startRoutine(timed->stopsOnMissing());
  frames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
  EXPECT_EQ(logCount("Timed on 'T' stopped in a routine"), 1);
}

}  // namespace
}  // namespace engine
