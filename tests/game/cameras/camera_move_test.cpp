/*
 * Exercises the CameraMove component, which circles a target, zooms by wheel or pinch and glides
 * toward its place. Each test loads a small scene, feeds touch or mouse events to the engine's
 * input and steps frames, since the component reacts only when a frame runs. Results are read from
 * the public distance, from the camera's transform, and from internal values looked up by their
 * registered names. Expected numbers assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "camera_fixture.h"

namespace game::testing {
namespace {

// A zoom-orbit camera 5 units in front of its target, authored looking 20 degrees down.
class ZoomOrbit : public CameraTest {
 protected:
  // The settings text is pasted straight after the "target" entry, so it must be empty or begin
  // with a comma. One frame is run here, so tests see the component after its first update.
  void loadCamera(const std::string& settings, bool withCamera = true) {
    load(R"({"objects": [{"name": "Target", "position": [1, 2, 3]},
      {"name": "Cam", "position": [0, 0, -5], "rotation": [20, 0, 0], "components": [)" +
         std::string(withCamera ? R"({"type": "Camera"}, )" : "") +
         R"({"type": "CameraMove", "target": "Target")" + settings + "}]}]}");
    frames(1);
  }
  CameraMove& mover() { return component<CameraMove>("Cam"); }
  engine::Transform& camera() { return object("Cam"); }
  // Despite the names, x is the turn about the vertical axis and y is the pitch, as their places
  // in orbitPlace() show.
  float x() { return stateOf(mover(), "x"); }
  float y() { return stateOf(mover(), "y"); }
  // Swings a point lying distance behind the origin by pitch and turn, then shifts it to the
  // target. The last vector repeats the target position in loadCamera and must change with it.
  // With both angles 0 and distance 1 the result is (1, 2, 2).
  engine::Vec3 orbitPlace() {
    return engine::quatFromEuler({y(), x(), 0.0f}) * engine::Vec3(0, 0, -mover().distance) +
           engine::Vec3(1, 2, 3);
  }
};

// Each scroll multiplies the distance by 1 plus the scroll: 0.5 * 1.1 = 0.55, then 0.55 * 2 = 1.1.
// The next would give 2.2 and is cut to 1.5, and 1.5 * 0.1 = 0.15 is raised to 0.5.
TEST_F(ZoomOrbit, DistanceStartsAtTheMinimumThenZoomsInProportion) {
  loadCamera("");
  EXPECT_FLOAT_EQ(mover().distance, 0.5f) << "0 from the scene, clamped in the first frame";
  engine.input().mouseScroll(0.1f);
  frames(1);
  EXPECT_FLOAT_EQ(mover().distance, 0.55f);
  engine.input().mouseScroll(1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(mover().distance, 1.1f);
  engine.input().mouseScroll(1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(mover().distance, 1.5f) << "clamped to the maximum";
  engine.input().mouseScroll(-0.9f);
  frames(1);
  EXPECT_FLOAT_EQ(mover().distance, 0.5f) << "clamped to the minimum";
}

TEST_F(ZoomOrbit, WithSpeedZeroItTurnsButNeverMoves) {
  loadCamera("");
  drag(0, {300, 200}, {10, 0});
  // A drag turns by 1.5 degrees per pixel, so 10 pixels give 15.
  EXPECT_FLOAT_EQ(x(), 15.0f);
  EXPECT_NEAR(camera().eulerAngles().y, 15.0f, 1e-3f) << "turns at once";
  EXPECT_NEAR(camera().eulerAngles().x, 20.0f, 1e-3f);
  frames(60);
  EXPECT_EQ(camera().position(), engine::Vec3(0, 0, -5));
}

// The factor is speed / 60, capped at 1: speed 3 gives 0.05 and 30 gives 0.5, while 600 would give
// 10 and is cut to 1 so that the camera can't overshoot.
struct GlideCase {
  int speed;
  float factor;  // of the way to the orbit place in one frame at 60 fps
  friend void PrintTo(const GlideCase& c, std::ostream* os) { *os << "speed " << c.speed; }
};

class ZoomOrbitGlide : public ZoomOrbit, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(ZoomOrbitGlide, GlidesTowardItsOrbitPlaceAtItsSpeed) {
  const GlideCase c = GetParam();
  // Speed 0 keeps the camera at its authored position during the frame that loadCamera runs; the
  // speed under test is set afterwards. Distance 1 lies inside the limits, so clamping doesn't
  // alter it.
  loadCamera(R"(, "distance": 1, "cameraSpeed": 0)");
  mover().cameraSpeed = c.speed;
  const engine::Vec3 from = camera().position();
  frames(1);
  const engine::Vec3 expected = from + (orbitPlace() - from) * c.factor;
  EXPECT_NEAR(glm::length(camera().position() - expected), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ZoomOrbitGlide,
                         ::testing::Values(GlideCase{0, 0.0f}, GlideCase{3, 0.05f},
                                           GlideCase{30, 0.5f}, GlideCase{60, 1.0f},
                                           GlideCase{600, 1.0f}));

struct PinchStep {
  engine::Vec2 finger0, finger1;  // where the fingers move to; equal to the last: no move
  float distance;                 // after the step
  float spread;                   // curDist and lastDist after the step
};

struct PinchCase {
  float pinchSpeed;
  std::vector<PinchStep> steps;
  friend void PrintTo(const PinchCase& c, std::ostream* os) {
    *os << "pinchSpeed " << c.pinchSpeed;
  }
};

class ZoomOrbitPinch : public ZoomOrbit, public ::testing::WithParamInterface<PinchCase> {};

// The direction comes from comparing the spread with the last one, the amount from how far the
// fingers moved. At pinchSpeed 1, 2 pixels by each finger change the distance by 0.4 and 4 pixels
// by each change it by 0.8. At pinchSpeed 0 the distance stays put, but the spread is still
// tracked.
TEST_P(ZoomOrbitPinch, SpreadingMovesAwayPinchingMovesCloser) {
  const PinchCase c = GetParam();
  loadCamera(R"(, "distance": 1, "pinchSpeed": )" + std::to_string(c.pinchSpeed));
  // Both fingers land before the frame runs, 200 pixels apart.
  engine.input().touchEvent(engine::RawTouch::Down, 0, {100, 100});
  engine.input().touchEvent(engine::RawTouch::Down, 1, {300, 100});
  frames(1);
  EXPECT_FLOAT_EQ(stateOf(mover(), "curDist"), 0.0f) << "landing is no pinch step";
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    engine.input().touchEvent(engine::RawTouch::Move, 0, c.steps[i].finger0);
    engine.input().touchEvent(engine::RawTouch::Move, 1, c.steps[i].finger1);
    frames(1);
    EXPECT_NEAR(mover().distance, c.steps[i].distance, 1e-5f);
    EXPECT_FLOAT_EQ(stateOf(mover(), "curDist"), c.steps[i].spread);
    EXPECT_FLOAT_EQ(stateOf(mover(), "lastDist"), c.steps[i].spread);
  }
  EXPECT_FLOAT_EQ(x(), 0.0f) << "two fingers never orbit";
}

INSTANTIATE_TEST_SUITE_P(
    Pinches, ZoomOrbitPinch,
    ::testing::Values(
        // Closing at first still counts as spreading (lastDist starts at 0); the overshoot to
        // 1.8 lasts one frame and the next frame's clamp brings it to 1.5.
        PinchCase{1.0f,
                  {{{102, 100}, {298, 100}, 1.4f, 196},
                   {{104, 100}, {296, 100}, 1.0f, 192},
                   {{100, 100}, {300, 100}, 1.8f, 200},
                   {{100, 100}, {300, 100}, 1.5f, 200}}},
        PinchCase{0.0f,
                  {{{102, 100}, {298, 100}, 1.0f, 196},
                   {{104, 100}, {296, 100}, 1.0f, 192},
                   {{100, 100}, {300, 100}, 1.0f, 200}}}));

struct PitchCase {
  float fingerDy;
  float pitch;
  friend void PrintTo(const PitchCase& c, std::ostream* os) { *os << "finger dy " << c.fingerDy; }
};

class ZoomOrbitPitch : public ZoomOrbit, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(ZoomOrbitPitch, StaysWithinTheDefaultLimits) {
  loadCamera("");
  drag(0, {300, 300}, {0, GetParam().fingerDy});
  EXPECT_FLOAT_EQ(y(), GetParam().pitch);
  EXPECT_NEAR(camera().eulerAngles().x, GetParam().pitch, 1e-3f);
}

// Starting from the authored 20 degrees, each pixel up takes away 1.5. A drag of -10 gives 35;
// -100 would give 170 and stops at 80; 8 would give 8 and stops at 10, as does 100.
INSTANTIATE_TEST_SUITE_P(Drags, ZoomOrbitPitch,
                         ::testing::Values(PitchCase{-10, 35}, PitchCase{-100, 80},
                                           PitchCase{100, 10}, PitchCase{8, 10}));

TEST_F(ZoomOrbit, MouseDragOrbitsOnlyWithTheButtonHeld) {
  loadCamera("");
  engine.input().mouseMove({50, 50});
  frames(1);
  engine.input().mouseMove({150, 50});
  frames(1);
  EXPECT_FLOAT_EQ(x(), 0.0f) << "button up";
  // The press and the move reach the same frame, and the movement still counts, measured from the
  // last pointer position at (150, 50).
  engine.input().mouseButton(true);
  engine.input().mouseMove({250, 70});
  frames(1);
  EXPECT_FLOAT_EQ(x(), 15.0f);  // 100 px: axis 10, times 75 * 0.02
  EXPECT_FLOAT_EQ(y(), 17.0f);  // 20 px up lowers the pitch by 3
}

TEST_F(ZoomOrbit, DoesNothingWithoutACameraOrATarget) {
  loadCamera("", false);
  drag(0, {300, 200}, {10, 0});
  // Still 0 rather than 0.5: without a Camera not even the clamping of the first frame takes
  // place.
  EXPECT_FLOAT_EQ(mover().distance, 0.0f);
  EXPECT_FLOAT_EQ(x(), 0.0f);

  // This scene has a Camera but no target. At speed 60 a working camera would cover the whole way
  // in one frame, so an unchanged position shows that the update was skipped.
  load(R"({"objects": [{"name": "Cam", "position": [0, 0, -5], "components": [
    {"type": "Camera"}, {"type": "CameraMove", "cameraSpeed": 60}]}]})");
  frames(2);
  EXPECT_FLOAT_EQ(mover().distance, 0.0f);
  EXPECT_EQ(camera().position(), engine::Vec3(0, 0, -5));
}

}  // namespace
}  // namespace game::testing
