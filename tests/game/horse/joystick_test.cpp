/*
 * Checks the riding joystick, first its distance bands as a plain function, then the touch and
 * mouse variants in a scene with ground, horse and knob. Pointer input arrives in pixels and moves
 * the knob, whose position is in fractions of the screen. The knob's distance from its rest place
 * picks a band, and the band picks the pace and the clip. Tests press on the knob for a frame
 * before they drag it, then read the horse, the knob and the shared StaticVariables flags.
 */
#include <cmath>

#include "../game_fixture.h"
#include "game/game_types.h"
#include "game/horse/joystick.h"

namespace game {
namespace {

// The distance is a float, but the edges must stay doubles. 0.04f is about 0.0399999991 and falls
// below its edge, while 0.07f is about 0.0700000003 and falls above. With float edges both would
// be equal to their edge, and either choice of comparison would break one of the two cases.
TEST(GaitBands, DoublePrecisionEdges) {
  struct Case {
    bool backward;
    float distance;
    int band;
  };
  const Case cases[] = {
      {false, 0.0f, 0},
      {false, 0.039f, 0},
      {false, 0.04f, 0},  // the float nearest 0.04 lies just below it
      {false, std::nextafter(0.04f, 1.0f), 1},
      {false, 0.05f, 1},
      {false, std::nextafter(0.07f, 0.0f), 1},
      {false, 0.07f, 2},  // the float nearest 0.07 lies just above it
      {false, 0.09f, 2},
      {true, 0.09f, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoystickBase::gaitBand(c.backward, c.distance), c.band)
        << c.distance << (c.backward ? " backward" : "");
  }
}

// Knob at (0.15, 0.25) of a 960x640 screen: pixel (144, 160); the image is 100x100 pixels.
std::string rideScene(const std::string& variant, float maxDelta = 0.05f, float knobY = 0.25f) {
  // The ground box is 1 high and centred at -0.5, so its top is at 0. Trot and Gallop must loop,
  // as their clips are shorter than the one-second rides below. MainCamera starts inactive so that
  // a ride can be seen to switch it on.
  return R"({"objects": [
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
    {"name": "Horse", "components": [{"type": "CharacterController", "center": [0, 1, 0]},
                                     {"type": "Animation", "loopingClips": ["Idle", "Trot", "Gallop"]}]},
    {"name": "MainCamera", "active": false},
    {"name": "Knob", "position": [0.15, )" +
         std::to_string(knobY) + R"(, 0], "components": [{"type": "ScreenImage"},
       {"type": ")" +
         variant + R"(", "player": "Horse", "MainCamera": "MainCamera",
        "maxJoyDelta": )" +
         std::to_string(maxDelta) + R"(}]}]})";
}

class Joystick : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
  void load(const std::string& variant, float maxDelta = 0.05f, float knobY = 0.25f) {
    addScene("Ride", rideScene(variant, maxDelta, knobY));
    ASSERT_TRUE(engine.loadSceneNow("Ride")) << lastError;
    useStandInModel();
    frames(1);
  }
  engine::Transform& horse() { return engine.scene().findPath("Horse")->transform(); }
  engine::Transform& knob() { return engine.scene().findPath("Knob")->transform(); }
  engine::Animation& anim() {
    return *engine.scene().findPath("Horse")->findComponent<engine::Animation>();
  }
  void touch(engine::RawTouch kind, int finger, float x, float y) {
    engine.input().touchEvent(kind, finger, {x, y});
  }
};

TEST_F(Joystick, TouchDragUpRidesForwardAtAClampedKnob) {
  load("PlayerJoyStick");
  touch(engine::RawTouch::Down, 0, 144, 160);
  frames(1);
  EXPECT_TRUE(StaticVariables::isTouch);
  // 240 pixels of 640 are 0.375 of the height, far more than the 0.05 allowed, so the knob ends at
  // 0.25 + 0.05 = 0.30.
  touch(engine::RawTouch::Move, 0, 144, 400);  // far up: the knob stops at 0.05
  // 60 frames are one second, so the distance covered below equals the speed.
  frames(60);
  EXPECT_NEAR(knob().position().y, 0.30f, 1e-5f);
  EXPECT_NEAR(knob().position().x, 0.15f, 1e-5f);
  // Forward at 0.05 x playerSpeed 0.5 x pace 2 x 15 = 0.75 units per second.
  EXPECT_NEAR(horse().position().z, 0.75f, 0.02f) << "up drives the horse forward";
  EXPECT_TRUE(StaticVariables::isHorseMoving);
  EXPECT_TRUE(anim().isPlaying("Trot")) << "0.05 lies in the middle band: trot";
  EXPECT_TRUE(engine.scene().findPath("MainCamera")->activeSelf());
  touch(engine::RawTouch::Up, 0, 144, 400);
  frames(2);
  EXPECT_FALSE(StaticVariables::isTouch);
  EXPECT_FALSE(StaticVariables::isHorseMoving);
  EXPECT_EQ(knob().position(), engine::Vec3(0.15f, 0.25f, 0.0f));
  EXPECT_TRUE(anim().isPlaying("Idle"));
}

TEST_F(Joystick, SidewaysTurnsTheHorse) {
  load("PlayerJoyStick");
  touch(engine::RawTouch::Down, 0, 144, 160);
  frames(1);
  // 56 pixels of 960 are 0.058, clamped to 0.05. The single frame then turns the horse by 1
  // degree.
  touch(engine::RawTouch::Move, 0, 200, 160);  // right: knob 0.05 to the right
  frames(1);
  // Turn per frame: up × 0.05 × slow pace 1 (distance 0.05 is the middle band: pace 2) × 10.
  EXPECT_NEAR(horse().eulerAngles().y, 0.05f * 2.0f * 10.0f, 1e-3f);
}

TEST_F(Joystick, AFirstTouchInTheRightHalfLetsTheKnobGoEveryFrame) {
  load("PlayerJoyStick");
  // 800 lies past the middle of the 960 pixels. The release rule looks at this first touch, not at
  // the finger that holds the knob, so finger 1 loses its grip in each frame.
  touch(engine::RawTouch::Down, 0, 800, 160);  // a thumb on the jump button first
  frames(1);
  touch(engine::RawTouch::Down, 1, 144, 160);
  touch(engine::RawTouch::Move, 1, 144, 300);
  frames(30);
  EXPECT_NEAR(horse().position().z, 0.0f, 1e-4f) << "grabbed and let go in the same frame";
  EXPECT_EQ(knob().position(), engine::Vec3(0.15f, 0.25f, 0.0f));
  EXPECT_TRUE(StaticVariables::isTouch) << "the left-half rule leaves the flag set";
}

TEST_F(Joystick, IdleClipsCycleThroughIndicesThreeToFiveThenOne) {
  load("PlayerJoyStickMouse");
  auto* stick = engine.scene().findPath("Knob")->findComponent<PlayerJoyStickMouse>();
  const engine::FieldInfo* animIndex = stick->type().field("animIndex");
  std::vector<int> indices;
  for (int i = 0; i < 6; ++i) {
    // Read before the call, so the first entry is the starting index. It starts at 3 and wraps
    // from 5 to 1, so the first round skips 1 and 2.
    indices.push_back(std::get<int>(animIndex->get(*stick)));
    stick->runIdleAnim();
  }
  EXPECT_EQ(indices, (std::vector<int>{3, 4, 5, 1, 2, 3}));
}

TEST_F(Joystick, MouseVariantMovesAlongTheHorsesForwardAndReleasesOnButtonUp) {
  // The default limit of 0.05 could never reach the gallop band, which begins at 0.07.
  load("PlayerJoyStickMouse", 0.09f);
  engine.input().mouseMove({144, 160});
  engine.input().mouseButton(true);
  frames(1);
  engine.input().mouseMove({144, 400});
  frames(60);
  EXPECT_TRUE(anim().isPlaying("Gallop")) << "past 0.07 with maxJoyDelta 0.09";
  EXPECT_FLOAT_EQ(anim().speed("Gallop"), 1.3f);
  // Forward at playerSpeed 0.5 x pace 3 per second: about 1.5 units in one second.
  EXPECT_NEAR(horse().position().z, 1.5f, 0.1f);
  engine.input().mouseButton(false);
  frames(1);
  EXPECT_FALSE(StaticVariables::isHorseMoving);
}

TEST_F(Joystick, BelowTheBackwardLineTheMouseVariantBacksFast) {
  load("PlayerJoyStickMouse", 0.05f, 0.08f);  // a rest place under the 0.11 line
  // The knob rests at 0.08 x 640 = 51.2 pixels, so this presses on it without a drag. Its height
  // on the screen alone makes the horse back up.
  engine.input().mouseMove({144, 51});
  engine.input().mouseButton(true);
  // One frame grabs the knob and 30 move the horse: 30 x 20/60 = 10 units. The tolerance of 0.4
  // covers one frame more or less, which is 0.33.
  frames(31);
  EXPECT_NEAR(horse().position().z, -10.0f, 0.4f) << "20 units per second backward";
}

TEST_F(Joystick, ARememberedTouchPastTheEndOfTheListLetsTheKnobGo) {
  load("PlayerJoyStick");
  // The image spans 110 to 210 in height, so this finger misses the knob. It is in the left half,
  // so the right-half rule does not let go either, and only the list index can.
  touch(engine::RawTouch::Down, 0, 100, 500);  // an earlier finger, left half
  frames(1);
  touch(engine::RawTouch::Down, 1, 144, 160);  // grabs the knob as touch 1
  frames(1);
  touch(engine::RawTouch::Up, 1, 144, 160);  // its own finger lifts first...
  frames(1);
  frames(2);  // ...now the list has one touch and index 1 points past it
  EXPECT_EQ(knob().position(), engine::Vec3(0.15f, 0.25f, 0.0f));
  EXPECT_FALSE(StaticVariables::isTouch);
  EXPECT_EQ(logCount("outside the touch list"), 0) << "no stopped step";
}

}  // namespace
}  // namespace game
