/*
 * Checks how raw input events turn into the state that a frame sees. Events are gathered between
 * polls, and poll() builds the next frame's touches, mouse, keys and stick from them; readers see
 * that state until the next poll, unless suppressFrame() hides it. Changes too quick for one frame
 * are spread over several, so that a tap or click between two polls still shows both its start and
 * its end. An observer is told of events as they arrive, which is what recording relies on. The
 * last tests feed gamepad readings through the same path.
 */
#include "engine/input/input.h"

#include "engine/input/gamepad.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// A snapshot of one touch by value, which stays valid after later polls and lets a test compare a
// whole frame's list in one expression.
struct Seen {
  int id;
  TouchPhase phase;
  glm::vec2 position;
  glm::vec2 delta;
  // Memberwise and exact for floats, so expected positions and deltas must be values that the
  // arithmetic hits precisely.
  bool operator==(const Seen&) const = default;
};

// Used by gtest to print mismatches. The phase appears as its number in the enumeration.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{id " << s.id << ", phase " << static_cast<int>(s.phase) << ", at ("
             << s.position.x << ", " << s.position.y << "), delta (" << s.delta.x << ", "
             << s.delta.y << ")}";
}

// gtest makes a new fixture object for each test, so every test starts with an Input that has
// never been polled.
class InputTest : public ::testing::Test {
 protected:
  // This helper and the three after it only hand over an event; its effect on the touch list shows
  // after the next frame().
  void down(int id, float x, float y) { input.touchEvent(RawTouch::Down, id, {x, y}); }
  void move(int id, float x, float y) { input.touchEvent(RawTouch::Move, id, {x, y}); }
  void up(int id, float x, float y) { input.touchEvent(RawTouch::Up, id, {x, y}); }
  void cancel(int id, float x, float y) { input.touchEvent(RawTouch::Cancel, id, {x, y}); }

  // Polls one frame and returns its touch list.
  std::vector<Seen> frame() {
    // Every call advances the input by one frame, so two calls in a row look at two different
    // frames. To check one frame several times, keep the returned list.
    input.poll();
    std::vector<Seen> seen;
    for (const Touch& t : input.touches()) {
      seen.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return seen;
  }

  Input input;
};

constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Stationary = TouchPhase::Stationary;
constexpr auto Ended = TouchPhase::Ended;
constexpr auto Canceled = TouchPhase::Canceled;

// Deltas are measured from the previous poll, not the previous event: from (10, 20) through (15,
// 20) to (18, 24) gives (8, 4). A lift may carry a last movement, which is reported together with
// Ended, and the touch leaves the list one poll later.
TEST_F(InputTest, TouchGoesThroughEveryPhaseAndIsRemovedAfterItsEnd) {
  down(0, 10, 20);
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Began, {10, 20}, {0, 0}}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Stationary, {10, 20}, {0, 0}}}));
  move(0, 15, 20);
  move(0, 18, 24);  // moves between polls add up
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Moved, {18, 24}, {8, 4}}}));
  move(0, 18, 24);  // a move to where it already is is no movement
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Stationary, {18, 24}, {0, 0}}}));
  up(0, 20, 24);
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Ended, {20, 24}, {2, 0}}}));
  EXPECT_TRUE(frame().empty());
}

TEST_F(InputTest, CanceledTouchIsReportedOnceThenRemoved) {
  down(3, 5, 5);
  frame();
  cancel(3, 5, 5);
  EXPECT_EQ(frame(), (std::vector<Seen>{{3, Canceled, {5, 5}, {0, 0}}}));
  EXPECT_TRUE(frame().empty());
}

// The touch must be seen beginning where it landed, at (100, 50), so the movement and the lift
// wait for the next frame, where Ended carries the delta of 4. Handling all three events in one
// poll would lose the tap.
TEST_F(InputTest, TapBetweenTwoPollsBeginsInOneFrameAndEndsInTheNext) {
  down(0, 100, 50);
  move(0, 104, 50);
  up(0, 104, 50);
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Began, {100, 50}, {0, 0}}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Ended, {104, 50}, {4, 0}}}));
  EXPECT_TRUE(frame().empty());
}

// A Began touch reports its landing point with a zero delta. Movement that arrived before the same
// poll is not dropped but appears as the next frame's delta.
TEST_F(InputTest, MovementBeforeTheFirstPollShowsInTheNextFrame) {
  down(0, 0, 0);
  move(0, 30, 40);
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Began, {0, 0}, {0, 0}}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Moved, {30, 40}, {30, 40}}}));
}

// The order is that of landing, not of finger ids. A touch that ends keeps its place for that
// frame, and the later ones move up only at the following poll, so an index does not identify a
// finger across frames.
TEST_F(InputTest, TouchesStayInLandingOrderWhileFingersComeAndGo) {
  down(5, 1, 1);
  down(2, 2, 2);
  auto f = frame();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].id, 5);
  EXPECT_EQ(f[1].id, 2);

  up(5, 1, 1);
  down(7, 3, 3);
  f = frame();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], (Seen{5, Ended, {1, 1}, {0, 0}}));
  EXPECT_EQ(f[1], (Seen{2, Stationary, {2, 2}, {0, 0}}));
  EXPECT_EQ(f[2], (Seen{7, Began, {3, 3}, {0, 0}}));

  f = frame();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].id, 2);
  EXPECT_EQ(f[1].id, 7);
}

// The second landing waits until the end of the first has been reported. Otherwise one frame would
// have to show the same id as both Ended and Began, and a game following ids could miss the end.
TEST_F(InputTest, FingerLandingAgainBeforeItsEndIsReportedBeginsAfterwards) {
  down(0, 10, 10);
  frame();
  up(0, 10, 10);
  down(0, 50, 50);  // the same finger id, a new touch
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Ended, {10, 10}, {0, 0}}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Began, {50, 50}, {0, 0}}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Stationary, {50, 50}, {0, 0}}}));
}

TEST_F(InputTest, EventsForFingersThatAreNotDownAreIgnored) {
  move(9, 1, 1);
  up(9, 1, 1);
  cancel(9, 1, 1);
  EXPECT_TRUE(frame().empty());
}

// A second down without an up between is not a new touch: the phase is Moved and the delta (6, 8)
// counts from the old position.
TEST_F(InputTest, RepeatedDownForAFingerThatIsDownMovesIt) {
  down(1, 0, 0);
  frame();
  down(1, 6, 8);
  EXPECT_EQ(frame(), (std::vector<Seen>{{1, Moved, {6, 8}, {6, 8}}}));
}

TEST_F(InputTest, TouchOutsideTheListThrowsIndexOutOfRange) {
  down(0, 0, 0);
  down(1, 0, 0);
  input.poll();
  EXPECT_EQ(input.touch(1).fingerId, 1);
  // Takes an index below the range, the first one past a list of two, and one far outside.
  for (int index : {-1, 2, 100}) {
    SCOPED_TRACE(index);
    try {
      input.touch(index);
      // Reached only when touch() returns normally; without this line the test would pass even if
      // nothing were thrown.
      ADD_FAILURE() << "no exception";
    } catch (const IndexOutOfRange& e) {
      EXPECT_EQ(std::string(e.what()),
                "touch index " + std::to_string(index) + " is outside the touch list (2 touches)");
    }
  }
  // Code that catches the standard std::out_of_range must also catch this error, here on an Input
  // that was never polled.
  EXPECT_THROW(Input().touch(0), std::out_of_range);
}

// The button counts as held in the frame of its press even though it was already released when
// poll() ran. The release is kept for the next frame, so down and up never share a frame here.
TEST_F(InputTest, MouseClickBetweenPollsIsDownInOneFrameAndUpInTheNext) {
  input.mouseButton(true);
  input.mouseButton(false);
  input.poll();
  EXPECT_TRUE(input.mouseWentDown());
  EXPECT_TRUE(input.mouseHeld());
  EXPECT_FALSE(input.mouseWentUp());
  input.poll();
  EXPECT_FALSE(input.mouseWentDown());
  EXPECT_FALSE(input.mouseHeld());
  EXPECT_TRUE(input.mouseWentUp());
  input.poll();
  EXPECT_FALSE(input.mouseWentUp());
}

TEST_F(InputTest, MouseHeldAcrossFramesGoesDownOnce) {
  input.mouseButton(true);
  input.poll();
  EXPECT_TRUE(input.mouseWentDown());
  input.mouseButton(true);  // repeated by the platform: no new press
  input.poll();
  EXPECT_FALSE(input.mouseWentDown());
  EXPECT_TRUE(input.mouseHeld());
}

// The movement of both events is summed: x goes from 200 to 230, and 30 times 0.1 is 3; y goes
// from 100 to 80 and gives -2. Scroll is summed too, 1 + 2 = 3, but not scaled. The first position
// has nothing before it to measure from, so it yields zero instead of a jump.
TEST_F(InputTest, MouseAxesAreMovementSinceTheLastPollTimesATenth) {
  input.mouseMove({200, 100});  // the pointer appears: no movement yet
  input.poll();
  EXPECT_EQ(input.mousePosition(), glm::vec3(200, 100, 0));
  EXPECT_FLOAT_EQ(input.axisMouseX(), 0.0f);
  EXPECT_FLOAT_EQ(input.axisMouseY(), 0.0f);

  input.mouseMove({210, 90});
  input.mouseMove({230, 80});
  input.mouseScroll(1);
  input.mouseScroll(2);
  input.poll();
  EXPECT_FLOAT_EQ(input.axisMouseX(), 3.0f);
  EXPECT_FLOAT_EQ(input.axisMouseY(), -2.0f);
  EXPECT_FLOAT_EQ(input.axisScroll(), 3.0f);
  EXPECT_EQ(input.mousePosition(), glm::vec3(230, 80, 0));

  input.poll();
  EXPECT_FLOAT_EQ(input.axisMouseX(), 0.0f);
  EXPECT_FLOAT_EQ(input.axisScroll(), 0.0f);
}

// Reads within a frame have to agree with each other, so an event that arrives after the poll
// stays invisible until the next one.
TEST_F(InputTest, MousePositionIsTheFrameStateNotTheLatestEvent) {
  input.mouseMove({1, 1});
  input.poll();
  input.mouseMove({50, 50});
  EXPECT_EQ(input.mousePosition(), glm::vec3(1, 1, 0));
}

TEST_F(InputTest, APressKeepsWhereItLandedThoughThePointerMovedOnBeforeThePoll) {
  input.mouseMove({10, 20});
  input.mouseButton(true);
  input.mouseMove({90, 80});  // dragged away within the same frame
  input.poll();
  EXPECT_TRUE(input.mouseWentDown());
  EXPECT_EQ(input.mousePressPosition(), glm::vec3(10, 20, 0));
  EXPECT_EQ(input.mousePosition(), glm::vec3(90, 80, 0));
  // Two clicks between polls: each press is seen in its own frame at its own place.
  input.mouseButton(false);
  input.mouseMove({30, 30});
  input.mouseButton(true);
  input.mouseButton(false);
  input.mouseMove({40, 40});
  input.mouseButton(true);
  std::vector<glm::vec3> presses;
  // Four button changes are waiting: release, press, release, press. Even at one change per frame,
  // five polls are enough to bring them all out.
  for (int frame = 0; frame < 5; ++frame) {
    input.poll();
    if (input.mouseWentDown()) presses.push_back(input.mousePressPosition());
  }
  EXPECT_EQ(presses, (std::vector<glm::vec3>{{30, 30, 0}, {40, 40, 0}}));
}

// A key that was tapped between polls still reads as held in the frame it went down, so code that
// asks only keyHeld() does not miss it.
TEST_F(InputTest, KeyPressedAndReleasedBetweenPollsWentDownThenIsNotHeld) {
  input.keyEvent("space", true);
  input.keyEvent("space", false);
  input.poll();
  EXPECT_TRUE(input.keyWentDown("space"));
  EXPECT_TRUE(input.keyHeld("space"));
  EXPECT_FALSE(input.keyHeld("f"));
  input.poll();
  EXPECT_FALSE(input.keyWentDown("space"));
  EXPECT_FALSE(input.keyHeld("space"));
}

TEST_F(InputTest, HeldKeyWentDownOnlyInItsFirstFrame) {
  input.keyEvent("f", true);
  input.poll();
  EXPECT_TRUE(input.keyWentDown("f"));
  input.poll();
  EXPECT_FALSE(input.keyWentDown("f"));
  EXPECT_TRUE(input.keyHeld("f"));
  input.keyEvent("f", false);
  input.poll();
  EXPECT_FALSE(input.keyHeld("f"));
}

// Each cancel is sent at the touch's last position, hence the zero deltas. The observer is
// installed after the first poll and therefore sees just the releases: touches in landing order,
// then the button, then the key.
TEST_F(InputTest, ReleaseAllCancelsTouchesAndReleasesButtonAndKeys) {
  down(0, 1, 2);
  down(1, 3, 4);
  input.mouseButton(true);
  input.keyEvent("space", true);
  input.poll();

  std::vector<InputEvent> observed;
  input.setObserver([&](const InputEvent& e) { observed.push_back(e); });
  input.releaseAll();
  EXPECT_EQ(frame(),
            (std::vector<Seen>{{0, Canceled, {1, 2}, {0, 0}}, {1, Canceled, {3, 4}, {0, 0}}}));
  // These read the frame that was polled by frame() above, since releaseAll() takes effect at a
  // poll like any other input.
  EXPECT_TRUE(input.mouseWentUp());
  EXPECT_FALSE(input.mouseHeld());
  EXPECT_FALSE(input.keyHeld("space"));
  EXPECT_TRUE(frame().empty());
  // Everything went through push(), so a recording replays it.
  EXPECT_EQ(observed, (std::vector<InputEvent>{InputEvent::touch(Kind::TouchCancel, 0, {1, 2}),
                                               InputEvent::touch(Kind::TouchCancel, 1, {3, 4}),
                                               InputEvent::mouseButton(false),
                                               InputEvent::keyChange("space", false)}));
}

TEST_F(InputTest, ARescaledScreenKeepsRestingFingersAndThePointerInPlace) {
  down(0, 100, 50);
  down(1, 300, 200);
  up(1, 300, 200);
  input.mouseMove({400, 300});
  frame();
  // After this poll finger 1 is still listed, as Ended, so screenRescaled() meets one touch it
  // must leave alone and one it must move.
  frame();  // the tap's end
  std::vector<InputEvent> observed;
  input.setObserver([&](const InputEvent& e) { observed.push_back(e); });
  // The factors apply per axis. The finger goes from (100, 50) to (50, 12.5) and the pointer from
  // (400, 300) to (200, 75); both arrive as ordinary move events, so an observer sees them as
  // well.
  input.screenRescaled({0.5f, 0.25f});
  // The lifted finger is not brought back; the resting one is where it was on the glass.
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, Moved, {50, 12.5f}, {-50, -37.5f}}}));
  EXPECT_EQ(input.mousePosition(), glm::vec3(200, 75, 0));
  EXPECT_EQ(observed, (std::vector<InputEvent>{InputEvent::touch(Kind::TouchMove, 0, {50, 12.5f}),
                                               InputEvent::mouseMove({200, 75})}));
}

TEST_F(InputTest, ObserverSeesEveryEventInArrivalOrder) {
  std::vector<InputEvent> observed;
  // The lambda refers to a local vector, while input belongs to the fixture and outlives it, so
  // events may be pushed only while this test body runs.
  input.setObserver([&](const InputEvent& e) { observed.push_back(e); });
  input.touchEvent(RawTouch::Down, 4, {1, 2});
  input.mouseMove({3, 4});
  input.mouseButton(true);
  input.mouseScroll(-1);
  input.keyEvent("escape", true);
  input.push(InputEvent::touch(Kind::TouchUp, 4, {1, 2}));
  // No poll has happened yet: events are observed on arrival, whether they come through a platform
  // call or directly through push().
  EXPECT_EQ(observed, (std::vector<InputEvent>{
                          InputEvent::touch(Kind::TouchDown, 4, {1, 2}),
                          InputEvent::mouseMove({3, 4}), InputEvent::mouseButton(true),
                          InputEvent::scrollBy(-1), InputEvent::keyChange("escape", true),
                          InputEvent::touch(Kind::TouchUp, 4, {1, 2})}));
  // An empty function removes the observer, so the count stays at six after the next move.
  input.setObserver({});
  input.mouseMove({0, 0});
  EXPECT_EQ(observed.size(), 6u);
}

TEST_F(InputTest, FramesPolledCountsPolls) {
  EXPECT_EQ(input.framesPolled(), 0);
  input.poll();
  input.poll();
  EXPECT_EQ(input.framesPolled(), 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Suppression hides the state from readers without releasing anything. The touch has used up its
// Began in the hidden frame, so it comes back as Stationary, and the button and key are still
// held.
TEST(InputSuppression, HidesOnlyThisFrame) {
  Input input;
  input.touchEvent(RawTouch::Down, 0, {10, 10});
  input.mouseButton(true);
  input.keyEvent("space", true);
  input.poll();
  input.suppressFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.mouseWentDown());
  EXPECT_FALSE(input.mouseHeld());
  EXPECT_FALSE(input.keyWentDown("space"));
  input.poll();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary) << "the finger is still down";
  EXPECT_TRUE(input.mouseHeld());
  EXPECT_TRUE(input.keyHeld("space"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A gamepad as the platforms read it: buttons become keys by their changes, the stick an event
// only when it moves out of its middle or by a step, and a pad that goes away lets go.
TEST(GamepadFeed, ButtonsAreKeysTheStickRestsInItsMiddleAndALostPadLetsGo) {
  Input input;
  std::vector<InputEvent> seen;
  input.setObserver([&](const InputEvent& e) { seen.push_back(e); });
  GamepadFeed feed;
  GamepadReading pad;
  pad.connected = true;
  pad.stick = {0.05f, -0.1f};  // a resting stick never rests at zero
  feed.read(pad, input);
  EXPECT_TRUE(seen.empty());

  // The stick leaves its middle in the same reading that presses the button, and both show after a
  // single poll.
  pad.buttons[GamepadReading::A] = true;
  pad.stick = {0.0f, 0.9f};
  feed.read(pad, input);
  input.poll();
  EXPECT_TRUE(input.keyWentDown("pad_a"));
  EXPECT_EQ(input.padStick(), glm::vec2(0.0f, 0.9f));

  // Emptied so that the next check covers only the jitter reading. The button is still down in
  // that reading and must not be sent again.
  seen.clear();
  pad.stick = {0.005f, 0.9f};  // jitter below a step
  feed.read(pad, input);
  EXPECT_TRUE(seen.empty());

  // The reading still has the button set and the stick at 0.9; the cleared flag alone must release
  // the key and centre the stick.
  pad.connected = false;  // unplugged while held
  feed.read(pad, input);
  input.poll();
  EXPECT_FALSE(input.keyHeld("pad_a"));
  EXPECT_EQ(input.padStick(), glm::vec2(0.0f));
}

TEST(GamepadFeed, ReleaseAllPutsTheStickBackAndSuppressedFramesHideIt) {
  Input input;
  // Clamping works on each axis separately: 2 becomes 1 while -0.5 stays as it is.
  input.padStickEvent({2.0f, -0.5f});  // beyond the travel: clamped
  input.poll();
  EXPECT_EQ(input.padStick(), glm::vec2(1.0f, -0.5f));
  input.suppressFrame();
  EXPECT_EQ(input.padStick(), glm::vec2(0.0f));
  input.releaseAll();
  // A new poll ends the suppression, so the zero read after it comes from releaseAll() and not
  // from the hidden frame.
  input.poll();
  EXPECT_EQ(input.padStick(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
