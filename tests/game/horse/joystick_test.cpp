#include <cmath>

#include "../game_fixture.h"
#include "game/game_types.h"
#include "game/horse/joystick.h"

namespace game {
namespace {

// Knob at (0.15, 0.25) of a 960x640 screen: pixel (144, 160); the image is 100x100 pixels,
// the ring round it 200x200.
std::string rideScene(const std::string& variant, float maxDelta = 0.05f, float knobY = 0.25f) {
  const std::string at = "[0.15, " + std::to_string(knobY) + ", 0]";
  return R"({"objects": [
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
    {"name": "Horse", "components": [{"type": "CharacterController", "center": [0, 1, 0]},
                                     {"type": "Animation", "loopingClips": ["Idle", "Walk", "Trot", "Gallop"]}]},
    {"name": "MainCamera", "active": false},
    {"name": "Ring", "position": )" +
         at + R"(, "components": [{"type": "ScreenImage", "pixelInset": [-100, -100, 200, 200]}]},
    {"name": "Knob", "position": )" +
         at + R"(, "components": [{"type": "ScreenImage"},
       {"type": ")" +
         variant + R"(", "player": "Horse", "MainCamera": "MainCamera", "Ring": "Ring",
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
  touch(engine::RawTouch::Move, 0, 144, 400);  // far up: the knob stops at 0.05
  frames(60);
  EXPECT_NEAR(knob().position().y, 0.30f, 1e-5f);
  EXPECT_NEAR(knob().position().x, 0.15f, 1e-5f);
  // Forward at 0.05 x playerSpeed 0.5 x gallop pace 3 x 15 = 1.125 units per second.
  EXPECT_NEAR(horse().position().z, 1.125f, 0.02f) << "up drives the horse forward";
  EXPECT_TRUE(StaticVariables::isHorseMoving);
  EXPECT_TRUE(anim().isPlaying("Gallop")) << "the knob right out gallops";
  EXPECT_TRUE(engine.scene().findPath("MainCamera")->activeSelf());
  touch(engine::RawTouch::Up, 0, 144, 400);
  frames(2);
  EXPECT_FALSE(StaticVariables::isTouch);
  EXPECT_FALSE(StaticVariables::isHorseMoving);
  EXPECT_EQ(knob().position(), engine::Vec3(0.15f, 0.25f, 0.0f));
  EXPECT_TRUE(anim().isPlaying("Idle"));
}

// Held out sideways for one second of game time, at 30, 60 and 120 frames a second.
TEST_F(Joystick, SidewaysTurnsTheHorseAsFarEachSecondAtAnyFrameRate) {
  for (const char* variant : {"PlayerJoyStick", "PlayerJoyStickMouse"}) {
    for (int fps : {30, 60, 120}) {
      const bool mouse = variant == std::string("PlayerJoyStickMouse");
      load(variant);
      const float dt = 1.0f / static_cast<float>(fps);
      if (mouse) {
        engine.input().mouseMove({144, 160});
        engine.input().mouseButton(true);
      } else {
        touch(engine::RawTouch::Down, 0, 144, 160);
      }
      frames(1, dt);  // the grab, at the rest place: no turn yet
      if (mouse) {
        engine.input().mouseMove({300, 160});
      } else {
        touch(engine::RawTouch::Move, 0, 300, 160);
      }
      frames(fps, dt);
      // The knob 0.05 out to the right: 0.05 x 3 x 10 degrees a sixtieth, 90 a second.
      EXPECT_NEAR(horse().eulerAngles().y, 90.0f, 0.01f) << variant << " at " << fps;
      if (mouse) {
        engine.input().mouseButton(false);
      } else {
        touch(engine::RawTouch::Up, 0, 300, 160);
      }
      frames(1);
    }
  }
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
  load("PlayerJoyStickMouse", 0.09f);
  engine.input().mouseMove({144, 160});
  engine.input().mouseButton(true);
  frames(1);
  engine.input().mouseMove({144, 400});
  frames(60);
  EXPECT_TRUE(anim().isPlaying("Gallop")) << "right out";
  // Forward at playerSpeed 0.5 x pace 3 per second: about 1.5 units in one second.
  EXPECT_NEAR(horse().position().z, 1.5f, 0.1f);
  engine.input().mouseButton(false);
  frames(1);
  EXPECT_FALSE(StaticVariables::isHorseMoving);
}

// The levels' rest place (0.26) lies well above the old fixed line at 0.11; pulled right
// down, both sticks back the horse at their slow pace, walking, and the mouse stick never
// gallops on.
TEST_F(Joystick, PulledRightDownBothSticksBackTheHorseSlowly) {
  struct Case {
    const char* variant;
    float unitsPerSecond;  // playerSpeed 0.5: touch 0.09 x 0.5 x 1 x 15, mouse 0.5 x 0.5
  };
  for (const Case& c : {Case{"PlayerJoyStick", 0.675f}, Case{"PlayerJoyStickMouse", 0.25f}}) {
    load(c.variant, 0.09f, 0.26f);
    const bool mouse = c.variant == std::string("PlayerJoyStickMouse");
    const engine::Vec2 rest{144.0f, 0.26f * 640.0f};
    if (mouse) {
      engine.input().mouseMove(rest);
      engine.input().mouseButton(true);
    } else {
      touch(engine::RawTouch::Down, 0, rest.x, rest.y);
    }
    frames(1);
    if (mouse) {
      engine.input().mouseMove(rest - engine::Vec2(0.0f, 100.0f));
    } else {
      touch(engine::RawTouch::Move, 0, rest.x, rest.y - 100.0f);
    }
    frames(60);
    EXPECT_NEAR(horse().position().z, -c.unitsPerSecond, 0.02f) << c.variant;
    EXPECT_TRUE(anim().isPlaying("Walk")) << c.variant;
    engine::GameObject& knobObject = *engine.scene().findPath("Knob");
    engine::Component* stick =
        mouse ? static_cast<engine::Component*>(knobObject.findComponent<PlayerJoyStickMouse>())
              : knobObject.findComponent<PlayerJoyStick>();
    EXPECT_EQ(std::get<bool>(stick->type().field("isMovingBackWard")->get(*stick)), true)
        << c.variant;
    if (mouse) {
      engine.input().mouseButton(false);
    } else {
      touch(engine::RawTouch::Up, 0, rest.x, rest.y - 100.0f);
    }
    frames(1);
  }
}

// A thumb that lands on the ring beside the knob takes the stick, as does a mouse press that
// landed on the knob though the pointer moved off it, and past the ring, before the frame.
TEST_F(Joystick, APressOnTheRingOrOneDraggedAwayAtOnceTakesTheStick) {
  struct Case {
    const char* variant;
    engine::Vec2 landing, movedTo;
  };
  const Case cases[] = {
      {"PlayerJoyStick", {144 + 80, 160}, {144 + 80, 160}},
      {"PlayerJoyStickMouse", {144 + 80, 160}, {144 + 80, 160}},
      {"PlayerJoyStickMouse", {144, 160}, {144 + 300, 160}},
  };
  for (const Case& c : cases) {
    load(c.variant);
    const bool mouse = c.variant == std::string("PlayerJoyStickMouse");
    if (mouse) {
      engine.input().mouseMove(c.landing);
      engine.input().mouseButton(true);
      engine.input().mouseMove(c.movedTo);
    } else {
      touch(engine::RawTouch::Down, 0, c.landing.x, c.landing.y);
      touch(engine::RawTouch::Move, 0, c.movedTo.x, c.movedTo.y);
    }
    frames(30);
    EXPECT_NEAR(knob().position().x, 0.15f + 0.05f * 640 / 960, 1e-4f)
        << c.variant << " from " << c.landing.x << ": the knob right out to the side";
    EXPECT_GT(horse().eulerAngles().y, 10.0f) << c.variant << " turns right";
    if (mouse) {
      engine.input().mouseButton(false);
    } else {
      touch(engine::RawTouch::Up, 0, c.movedTo.x, c.movedTo.y);
    }
    frames(1);
  }
  // Outside the ring nothing is taken.
  load("PlayerJoyStick");
  touch(engine::RawTouch::Down, 0, 144 + 120, 160);
  frames(10);
  EXPECT_EQ(knob().position(), engine::Vec3(0.15f, 0.25f, 0.0f));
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

// The knob's reach is measured in screen heights both ways, so dragged far out in any direction
// it stops as many pixels from its rest place, on every screen shape.
TEST_F(Joystick, TheKnobTravelsAsFarEveryWayAtEveryScreenShape) {
  for (auto [w, h] :
       {std::pair{960, 640}, {1136, 640}, {1280, 720}, {2436, 1125}, {1024, 768}, {2048, 1536}}) {
    engine.screen().width = w;
    engine.screen().height = h;
    load("PlayerJoyStick", 0.09f);
    const engine::Vec2 size(static_cast<float>(w), static_cast<float>(h));
    const engine::Vec2 rest = engine::Vec2(knob().position()) * size;
    for (int degrees = 0; degrees < 360; degrees += 45) {
      const float a = glm::radians(static_cast<float>(degrees));
      const engine::Vec2 far = rest + engine::Vec2(std::sin(a), std::cos(a)) * size.y * 0.15f;
      touch(engine::RawTouch::Down, 0, rest.x, rest.y);
      frames(1);
      touch(engine::RawTouch::Move, 0, far.x, far.y);
      frames(1);
      const engine::Vec2 at = engine::Vec2(knob().position()) * size;
      EXPECT_NEAR(glm::length(at - rest), 0.09f * size.y, 0.01f * size.y)
          << w << "x" << h << " toward " << degrees << " degrees";
      const float pointing = glm::degrees(std::atan2(at.x - rest.x, at.y - rest.y));
      EXPECT_NEAR(std::remainder(pointing - static_cast<float>(degrees), 360.0f), 0.0f, 0.5f)
          << w << "x" << h << ": the knob points where it is dragged";
      touch(engine::RawTouch::Up, 0, far.x, far.y);
      frames(1);
    }
  }
}

// On the 960x640 screen the paces change where they always did going forward: at a third and
// two thirds of 0.09 of the screen's height, 19.2 and 38.4 pixels up; now sideways too.
TEST_F(Joystick, PacesStepAtTheSameDistancesForwardAndSideways) {
  load("PlayerJoyStick", 0.09f);
  auto* stick = engine.scene().findPath("Knob")->findComponent<PlayerJoyStick>();
  const engine::FieldInfo* speed = stick->type().field("speed");
  struct Case {
    float pixels;
    float pace;
  };
  for (const Case& c : {Case{18.5f, 1.0f}, {20.0f, 2.0f}, {38.0f, 2.0f}, {39.0f, 3.0f}}) {
    for (const engine::Vec2 way : {engine::Vec2(0, 1), engine::Vec2(1, 0), engine::Vec2(-1, 0)}) {
      const engine::Vec2 to = engine::Vec2(144, 160) + way * c.pixels;
      touch(engine::RawTouch::Down, 0, 144, 160);
      frames(1);
      touch(engine::RawTouch::Move, 0, to.x, to.y);
      frames(1);
      EXPECT_EQ(std::get<float>(speed->get(*stick)), c.pace)
          << c.pixels << " pixels toward (" << way.x << ", " << way.y << ")";
      touch(engine::RawTouch::Up, 0, to.x, to.y);
      frames(1);
    }
  }
}

}  // namespace
}  // namespace game
