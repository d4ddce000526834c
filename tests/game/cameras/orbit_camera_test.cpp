/*
 * Checks the free-look camera, first its angle limiter alone and then the whole component in a
 * small scene with a horse and a camera. The Orbit fixture writes that scene, and the tests drive
 * it with frames, touches and changes to its objects. They compare two things: the requested
 * angles, read from the component's x and y state, and the angles the camera really has, read from
 * its transform. The second pair trails the first, so settled poses are checked only 120 to 300
 * frames after a drag.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "camera_fixture.h"
#include "game/cameras/clamp_angle.h"

namespace game::testing {
namespace {

struct ClampCase {
  float angle;
  float expected;
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.angle; }
};

class ClampAngles : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngles, WrapsAtMostOnceEachWayThenClamps) {
  EXPECT_FLOAT_EQ(clampOrbitAngle(GetParam().angle, -20.0f, 80.0f), GetParam().expected);
}

// A wrap happens only beyond a full turn, so 370 becomes 10 while 360 itself stays and is cut to
// 80. There is one wrap at most: 725 becomes 365, still past the limit, and ends at 80 rather than
// at 5.
INSTANTIATE_TEST_SUITE_P(LimitsMinus20To80, ClampAngles,
                         ::testing::Values(ClampCase{370, 10}, ClampCase{-370, -10},
                                           ClampCase{725, 80}, ClampCase{-725, -20},
                                           ClampCase{360, 80}, ClampCase{-360, -20},
                                           ClampCase{30, 30}, ClampCase{-20, -20},
                                           ClampCase{80, 80}, ClampCase{90, 80},
                                           ClampCase{-30, -20}));

// With the minimum above the maximum the lower bound wins: 50 is below 80, so the result is 80 and
// the 10 plays no part.
TEST(ClampAngle, ReversedLimitsGiveTheMinimum) {
  EXPECT_FLOAT_EQ(clampOrbitAngle(50.0f, 80.0f, 10.0f), 80.0f);
}

// The level's camera: authored 10 units from the horse, looking 10 degrees down and 30 degrees
// to the right at it.
class Orbit : public CameraTest {
 protected:
  static constexpr engine::Vec3 kHorse{5, 1, 2};
  // Ten units back along the view of a camera turned by (10, 30, 0). The rotation written in
  // loadOrbit must stay the same as this one, or the authored camera no longer looks at the horse.
  static engine::Vec3 authoredPlace() {
    return kHorse + engine::quatFromEuler({10, 30, 0}) * engine::Vec3(0, 0, -10);
  }
  // The extra text goes into the objects array straight after the camera, so it must begin with a
  // comma. With wired false the component gets no target at all.
  void loadOrbit(bool wired = true, const std::string& extra = "") {
    const engine::Vec3 at = authoredPlace();
    load(R"({"objects": [{"name": "Horse", "position": [5, 1, 2]},
      {"name": "MainCamera", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
         R"(], "rotation": [10, 30, 0], "components": [{"type": "OrbitCamera")" +
         (wired ? R"(, "target": "Horse")" : "") + "}]}" + extra + "]}");
  }
  engine::Transform& camera() { return object("MainCamera"); }
  OrbitCamera& orbit() { return component<OrbitCamera>("MainCamera"); }
  float x() { return stateOf(orbit(), "x"); }
  float y() { return stateOf(orbit(), "y"); }
  float pitch() { return signedAngle(camera().eulerAngles().x); }
  float heading() { return signedAngle(camera().eulerAngles().y); }
};

// Positions are compared exactly, so not even a tiny correction may be written in these 60 frames,
// though x and y already hold the authored 30 and 10 degrees.
TEST_F(Orbit, BeforeAnyDragItOnlyListens) {
  loadOrbit();
  const engine::Vec3 authored = camera().position();
  frames(60);
  EXPECT_EQ(camera().position(), authored) << "the follow camera has the view until a drag";
  EXPECT_FLOAT_EQ(x(), 30.0f);
  EXPECT_FLOAT_EQ(y(), 10.0f);
}

TEST_F(Orbit, TheFirstDragTurnsOnFromTheViewItIsGivenWithoutASwing) {
  loadOrbit();
  // Another camera left it nearer and lower, 50 degrees round.
  camera().setPosition(kHorse + engine::quatFromEuler({5, 50, 0}) * engine::Vec3(0, 0, -6));
  frames(1);
  drag(0, {300, 200}, {100, 0});
  // 100 pixels ask for 120 degrees, added to the 50 where the camera now stands and not to the
  // authored 30.
  EXPECT_NEAR(x(), 50.0f + 120.0f, 1e-3f);
  EXPECT_NEAR(y(), 5.0f, 1e-3f);
  EXPECT_NEAR(heading(), 50.0f, 5.0f) << "turning on from where it stood, not from 0";
  EXPECT_NEAR(pitch(), 5.0f, 0.5f);
  frames(180);
  EXPECT_NEAR(heading(), 170.0f, 1e-2f);
  // The distance is not taken from the given view: the camera goes from 6 units back out to 10.
  EXPECT_NEAR(glm::length(camera().position() - kHorse), 10.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(camera().forward(), glm::normalize(kHorse - camera().position())), 1.0f,
              1e-5f);
  EXPECT_EQ(std::get<engine::Vec3>(orbit().type().field("posSmooth")->get(orbit())), kHorse);
}

// The drag leads to 30 + 60 = 90 degrees. While the component is off, the camera is put at -100,
// and one frame after enabling it must still be there. The second check, 120 frames later, would
// show an old request that still pulls the view slowly round.
TEST_F(Orbit, EnabledAgainItTakesTheViewFromWhereTheCameraNowStands) {
  loadOrbit();
  frames(1);
  drag(0, {300, 200}, {50, 0});
  frames(120);
  orbit().setEnabled(false);
  camera().setPosition(kHorse + engine::quatFromEuler({20, -100, 0}) * engine::Vec3(0, 0, -10));
  frames(5);
  orbit().setEnabled(true);
  frames(1);
  EXPECT_NEAR(heading(), -100.0f, 1e-2f) << "no swing back to where it was dragged";
  EXPECT_NEAR(pitch(), 20.0f, 1e-2f);
  frames(120);
  EXPECT_NEAR(heading(), -100.0f, 1e-2f);
}

TEST_F(Orbit, AWallBetweenBringsItInFrontOfTheWall) {
  // A wall 4 units behind the horse, across the camera's way.
  loadOrbit(true, R"(, {"name": "Wall", "position": [5, 0, -2], "components": [
      {"type": "BoxCollider", "size": [30, 8, 0.4], "center": [0, 4, 0]}]})");
  frames(1);
  drag(0, {300, 200}, {-25, 0});  // round to straight behind the horse
  frames(180);
  EXPECT_NEAR(heading(), 0.0f, 1e-2f);
  // The wall is 0.4 thick around z = -2, so its near face is at -1.8, and unblocked the camera
  // would stand at about z = -7.8.
  EXPECT_GT(camera().position().z, -1.8f) << "on the horse's side of the wall";
  EXPECT_LT(glm::length(camera().position() - kHorse), 5.0f);
  EXPECT_NEAR(glm::dot(camera().forward(), glm::normalize(kHorse - camera().position())), 1.0f,
              1e-5f)
      << "still looking at the horse";
}

TEST_F(Orbit, WithoutATargetItStaysAtItsAuthoredPlace) {
  loadOrbit(false);
  const engine::Vec3 authored = camera().position();
  // The flag a drag would set is set by hand, so the missing target is what keeps the camera
  // still, not the wait for a first drag.
  StaticVariables::isTouchScreen = true;
  frames(30);
  EXPECT_EQ(camera().position(), authored);
  EXPECT_NEAR(camera().eulerAngles().y, 30.0f, 1e-4f);
}

struct DragCase {
  engine::Vec2 delta;
  float dx;  // change of the requested heading
  float dy;  // change of the requested pitch
  friend void PrintTo(const DragCase& c, std::ostream* os) {
    *os << "drag (" << c.delta.x << ", " << c.delta.y << ")";
  }
};

class OrbitDrags : public Orbit, public ::testing::WithParamInterface<DragCase> {};

TEST_P(OrbitDrags, OneFingerTurnsTheRequestedAnglesAndTheCameraFollows) {
  const DragCase c = GetParam();
  loadOrbit();
  frames(1);
  drag(0, {300, 200}, c.delta);
  EXPECT_TRUE(StaticVariables::isTouchScreen);
  EXPECT_NEAR(x(), 30.0f + c.dx, 1e-3f);
  EXPECT_NEAR(y(), 10.0f + c.dy, 1e-3f);
  frames(180);
  EXPECT_NEAR(camera().eulerAngles().y, engine::repeat(30.0f + c.dx, 360.0f), 1e-2f);
  EXPECT_NEAR(pitch(), 10.0f + c.dy, 1e-2f);
}

// A pixel along x adds 1.2 degrees of heading and a pixel along y takes 0.6 off the pitch, so (10,
// -100) gives 12 and 60. Starting from 10, the pitches end between -20 and 70, inside the limits,
// so the camera can reach what is requested.
INSTANTIATE_TEST_SUITE_P(Moves, OrbitDrags,
                         ::testing::Values(DragCase{{100, 0}, 120, 0}, DragCase{{0, 50}, 0, -30},
                                           DragCase{{-20, -10}, -24, 6},
                                           DragCase{{10, -100}, 12, 60}));

TEST_F(Orbit, ARestingFingerDoesNotCountAsADrag) {
  loadOrbit();
  engine.input().touchEvent(engine::RawTouch::Down, 0, {300, 200});
  frames(1);  // began
  frames(3);  // stationary
  EXPECT_FALSE(StaticVariables::isTouchScreen);
  EXPECT_FLOAT_EQ(x(), 30.0f);
  engine.input().touchEvent(engine::RawTouch::Move, 0, {301, 200});
  frames(1);
  EXPECT_TRUE(StaticVariables::isTouchScreen) << "the first moved frame sets it";
}

// Finger 0 alone would add 120 degrees with this move; with a second finger down neither the flag
// nor the angles change.
TEST_F(Orbit, TwoFingersDoNotOrbit) {
  loadOrbit();
  engine.input().touchEvent(engine::RawTouch::Down, 0, {300, 200});
  engine.input().touchEvent(engine::RawTouch::Down, 1, {500, 200});
  frames(1);
  engine.input().touchEvent(engine::RawTouch::Move, 0, {400, 200});
  engine.input().touchEvent(engine::RawTouch::Move, 1, {600, 250});
  frames(1);
  EXPECT_FALSE(StaticVariables::isTouchScreen);
  EXPECT_FLOAT_EQ(x(), 30.0f);
  EXPECT_FLOAT_EQ(y(), 10.0f);
}

// Only the camera's pitch is limited, while y keeps the whole request: 10 + 120 = 130, then 94, 70
// and -50. If y itself were cut to 80, the second drag would already bring the view down to 44.
TEST_F(Orbit, APitchDraggedPastTheLimitMustComeBackInFull) {
  loadOrbit();
  frames(1);
  drag(0, {300, 400}, {0, -200});  // requests 130 degrees
  frames(180);
  EXPECT_NEAR(y(), 130.0f, 1e-3f);
  EXPECT_NEAR(pitch(), 80.0f, 1e-3f);

  drag(0, {300, 200}, {0, 60});  // back to 94: still past the limit
  frames(180);
  EXPECT_NEAR(pitch(), 80.0f, 1e-3f);

  drag(0, {300, 200}, {0, 40});  // 70: inside again
  frames(300);
  EXPECT_NEAR(pitch(), 70.0f, 1e-2f);

  drag(0, {300, 200}, {0, 200});  // -50: past the lower limit
  frames(300);
  EXPECT_NEAR(pitch(), -20.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
