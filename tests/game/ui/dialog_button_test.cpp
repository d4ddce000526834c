/*
 * Drives DialogButton with simulated mouse and touch input and counts its events, then checks how
 * layouts adapt to the shape of the screen. The Buttons fixture loads a small scene whose Listener
 * subscribes to the button and adds up presses and releases. Input is sent first and takes effect
 * in the frames run after it, so a test sends, steps and then compares the counts. The mouse and
 * touch paths follow different rules, and the platform settings decide which one applies.
 */
#include "game/ui/dialog_button.h"
#include "../game_fixture.h"
#include "engine/tween/value_tween.h"
#include "game/game_types.h"
#include "game/ui/screen_adaptation.h"

namespace game {
namespace {

// Counts the events of the button named "Button".
class Listener : public engine::Component {
 public:
  int presses = 0, releases = 0;
  void onStart() override {
    // The button is found by name and used directly, so each scene with a Listener also needs an
    // object called "Button" that carries a DialogButton.
    auto button = engine::scene().find("Button")->getComponent<DialogButton>();
    button->TouchDown_Click_Event.subscribe(*this, &Listener::down);
    button->TouchUp_Click_Event.subscribe(*this, &Listener::up);
  }
  void down(engine::GameObject&) { ++presses; }
  void up(engine::GameObject&) { ++releases; }
};

// The camera shows 2 x 3.2 = 6.4 units over 640 pixels, so one unit is 100 pixels and the 2 by 1
// box covers x 380 to 580 and y 270 to 370.
constexpr const char* kScreen = R"({"objects": [
  {"name": "Hud", "tag": "HUDCamera", "layer": 5, "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.2}]},
  {"name": "Button", "tag": "Button", "layer": 5, "components": [
     {"type": "BoxCollider", "size": [2, 1, 0.1]}, {"type": "SpriteRenderer"},
     {"type": "DialogButton"}]},
  {"name": "Listener", "components": [{"type": "Listener"}]}]})";

class Buttons : public testing::GameTest {
 protected:
  void registerTypes() override {
    registerGameTypes();
    // Scenes name their components as strings, so Listener has to be registered before load() can
    // create one.
    engine::registerType<Listener>("Listener");
  }
  void load(const std::string& json = kScreen) {
    addScene("Menu", json);
    ASSERT_TRUE(engine.loadSceneNow("Menu")) << lastError;
    frames(1);
    // Both pointers belong to the scene just loaded, so they are fetched again on each load. The
    // new Listener also starts its counts at 0.
    listener = engine.scene().findPath("Listener")->findComponent<Listener>();
    button = engine.scene().findPath("Button");
  }
  void touch(engine::RawTouch kind, int finger, float x, float y) {
    engine.input().touchEvent(kind, finger, {x, y});
  }
  engine::Vec3 scale() { return button->transform().localScale(); }

  Listener* listener = nullptr;
  engine::GameObject* button = nullptr;
};

// The button sits at the screen's centre: (480, 320) of 960x640.
TEST_F(Buttons, MousePressOnTheButtonAndReleaseAnywhere) {
  load();
  engine.input().mouseMove({480, 320});
  engine.input().mouseButton(true);
  frames(1);
  EXPECT_EQ(listener->presses, 1);
  engine.input().mouseMove({20, 20});  // dragged off: stays pressed
  frames(10);
  EXPECT_EQ(listener->releases, 0);
  engine.input().mouseButton(false);
  frames(1);
  EXPECT_EQ(listener->releases, 1);
  engine.input().mouseMove({20, 20});
  engine.input().mouseButton(true);
  frames(1);
  EXPECT_EQ(listener->presses, 1) << "a press beside the button does nothing";
}

TEST_F(Buttons, ShrinksElasticallyWhilePressedAndSettlesAtRest) {
  load();
  engine.input().mouseMove({480, 320});
  engine.input().mouseButton(true);
  // 40 frames are two thirds of a second, long enough for the elastic swing to end, so the scale
  // can be compared exactly.
  frames(40);
  EXPECT_EQ(scale(), engine::Vec3(0.5f, 0.5f, 1.0f)) << "rest scale 1 minus the 0.5 offsets";
  engine.input().mouseButton(false);
  // Five frames after the release the way back is still running; after 35 it has ended at exactly
  // 1.
  frames(5);
  EXPECT_NE(scale().x, 1.0f);
  frames(30);
  EXPECT_EQ(scale(), engine::Vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(Buttons, TouchPathNeedsTheTagAndAnyLiftingFingerReleases) {
  engine.setPlatform(engine::PlatformKind::Android);
  load();
  touch(engine::RawTouch::Down, 0, 480, 320);
  touch(engine::RawTouch::Down, 1, 482, 321);  // two touches begin on it in one frame
  frames(1);
  // Each touch that begins on the button is a press of its own, so one frame can bring two.
  EXPECT_EQ(listener->presses, 2);
  touch(engine::RawTouch::Move, 0, 30, 30);  // moving off does not release
  frames(2);
  EXPECT_EQ(listener->releases, 0);
  touch(engine::RawTouch::Cancel, 1, 482, 321);  // nor does a cancelled touch
  frames(2);
  EXPECT_EQ(listener->releases, 0);
  // Finger 0 lifts 450 pixels left of the button's centre and still releases it. The two presses
  // end in a single release, since the cancelled finger gave none.
  touch(engine::RawTouch::Up, 0, 30, 30);
  frames(2);
  EXPECT_EQ(listener->releases, 1);

  // Only the tag changes, and finger 2 touches the same spot that worked before, so the missing
  // third press comes from the tag alone.
  button->setTag("Untagged");
  touch(engine::RawTouch::Down, 2, 480, 320);
  frames(2);
  EXPECT_EQ(listener->presses, 2) << "on the touch path an untagged button ignores touches";
}

// Wherever the player steers by touch (the engine's one answer), every finger counts: a tap
// on a button while the thumb holds the joystick is heard on an iPhone too, and a mouse that
// stands in for a finger works the buttons through its finger.
TEST_F(Buttons, EveryTouchPlatformHearsASecondFinger) {
  struct Case {
    engine::PlatformKind platform;
    bool touchFromMouse;
  };
  for (const Case& c :
       {Case{engine::PlatformKind::IPhone, false}, Case{engine::PlatformKind::Android, false},
        Case{engine::PlatformKind::Other, true}}) {
    engine.setPlatform(c.platform);
    // Set on each pass, so no case inherits the flag from the one before.
    engine.setTouchFromMouse(c.touchFromMouse);
    load();
    // This is 380 pixels left of the centre, well outside the box's half width of 100, so finger 0
    // presses nothing.
    touch(engine::RawTouch::Down, 0, 100, 100);  // the thumb on the joystick
    frames(1);
    touch(engine::RawTouch::Down, 1, 480, 320);
    frames(1);
    touch(engine::RawTouch::Up, 1, 480, 320);
    frames(1);
    EXPECT_EQ(listener->presses, 1) << static_cast<int>(c.platform);
    EXPECT_EQ(listener->releases, 1) << static_cast<int>(c.platform);
    // The thumb lifts after the counts are compared, so the one release seen above belongs to
    // finger 1, and no finger stays down into the next case.
    touch(engine::RawTouch::Up, 0, 100, 100);
    frames(1);
  }
}

TEST_F(Buttons, DisabledButtonsNeverAnimateAndOnlyTheMouseReleaseFires) {
  load();
  button->findComponent<DialogButton>()->SetDisable(true);
  engine.input().mouseMove({480, 320});
  engine.input().mouseButton(true);
  frames(5);
  engine.input().mouseButton(false);
  frames(5);
  EXPECT_EQ(listener->presses, 0);
  // On the mouse path disabling holds back the press and the shrinking, but the release event
  // still fires.
  EXPECT_EQ(listener->releases, 1);
  EXPECT_EQ(scale(), engine::Vec3(1.0f));

  // The same scene carries on with the touch path, so the counts carry over: releases has to stay
  // at 1, not start again from 0.
  engine.setPlatform(engine::PlatformKind::Android);
  touch(engine::RawTouch::Down, 0, 480, 320);
  frames(2);
  touch(engine::RawTouch::Up, 0, 480, 320);
  frames(2);
  EXPECT_EQ(listener->presses, 0);
  EXPECT_EQ(listener->releases, 1) << "the touch path fires nothing when disabled";
}

TEST_F(Buttons, AnInactiveButtonIsFrozenAndReleasesOnceActiveAgain) {
  load();
  engine.input().mouseMove({480, 320});
  engine.input().mouseButton(true);
  frames(1);
  auto* b = button->findComponent<DialogButton>();
  b->SetActive(false);
  // The mouse is let go while the button is inactive, and the frames that follow must not report
  // it.
  engine.input().mouseButton(false);
  frames(3);
  EXPECT_EQ(listener->releases, 0);
  b->SetActive(true);
  engine.input().mouseButton(true);
  frames(1);
  engine.input().mouseButton(false);
  frames(1);
  // The full click after reactivation accounts for this one release; the lift missed while
  // inactive is not delivered late, which would make two.
  EXPECT_EQ(listener->releases, 1);
}

TEST_F(Buttons, ARayThatHitsAnotherColliderFirstDoesNotReachTheButton) {
  // The label's box has its front at z -0.55, nearer the camera at z -10 than the button's front
  // at -0.05. It covers x 455 to 505, so a ray at 480 meets the label first, while one at 560
  // passes it and hits the button, whose box ends at 580.
  load(R"({"objects": [
    {"name": "Hud", "tag": "HUDCamera", "layer": 5, "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.2}]},
    {"name": "Button", "tag": "Button", "layer": 5, "components": [
       {"type": "BoxCollider", "size": [2, 1, 0.1]}, {"type": "DialogButton"}],
     "children": [{"name": "Label", "layer": 5, "position": [0, 0, -0.5],
                   "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.1]}]}]},
    {"name": "Listener", "components": [{"type": "Listener"}]}]})");
  engine.input().mouseMove({480, 320});  // on the child
  engine.input().mouseButton(true);
  frames(1);
  EXPECT_EQ(listener->presses, 0);
  engine.input().mouseButton(false);
  frames(1);
  engine.input().mouseMove({560, 320});  // on the button beside the child
  engine.input().mouseButton(true);
  frames(1);
  EXPECT_EQ(listener->presses, 1);
}

TEST_F(Buttons, WithoutACameraTheButtonNeverReacts) {
  load(R"({"objects": [
    {"name": "Button", "tag": "Button", "components": [{"type": "BoxCollider"}, {"type": "DialogButton"}]},
    {"name": "Listener", "components": [{"type": "Listener"}]}]})");
  engine.input().mouseMove({480, 320});
  engine.input().mouseButton(true);
  frames(2);
  EXPECT_EQ(listener->presses, 0);
  // Three frames have run by now, yet the message appears once, not once per frame.
  EXPECT_EQ(logCount("no active object tagged 'HUDCamera'"), 1);
}

struct ScreenCase {
  int width, height;
  float factor;
};

// The factor is the screen's aspect divided by the reference's. For 1920x1080 against 960x640 that
// is (16/9) / (3/2) = 32/27, so 3 becomes about 3.556; 1440x960 has the reference's own aspect and
// leaves 3 unchanged.
TEST(ScreenAdaptation, StretchesByTheAspectRatioOfTheReference) {
  const ScreenCase cases[] = {{960, 640, 1.0f},         {1440, 960, 1.0f},
                              {1920, 1080, 32.0f / 27}, {1280, 720, 32.0f / 27},
                              {1024, 768, 8.0f / 9},    {800, 480, 10.0f / 9},
                              {2340, 1080, 13.0f / 9}};
  for (const auto& c : cases) {
    EXPECT_NEAR(adaptToScreen(3.0f, c.width, c.height, 960, 640), 3.0f * c.factor, 1e-5f)
        << c.width << "x" << c.height;
  }
  // Both sizes are 16:9, so the factor is 1 although the pixel counts differ.
  EXPECT_NEAR(adaptToScreen(2.0f, 1920, 1080, 1280, 720), 2.0f, 1e-6f) << "its own reference";
}

// Places spread with the screen's aspect; pictures keep their shape: their reference size on a
// wide screen, shrunk alike in x and y on a narrow one. Backgrounds still cover the view.
TEST_F(Buttons, AdaptationMovesXAndKeepsPicturesInProportion) {
  addScene("S", R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.2}]},
    {"name": "Panel", "position": [2, 1, 3], "scale": [1.5, 2, 1], "components": [{"type": "MultiResGameObject"}]},
    {"name": "Fixed", "position": [2, 1, 3], "components": [{"type": "MultiResGameObject", "MultiresPosition": false, "MultiresScale": false}]},
    {"name": "Back", "scale": [5, 5, 5], "components": [{"type": "SpriteRenderer", "sprite": "bg_menu"},
       {"type": "MultiResGameObject", "isBackground": true}]}]})");
  // The size factor is the place factor capped at 1. At 1920x1080 the panel moves from x 2 to
  // 2.370 and keeps its scale of 1.5; at 1024x768 it moves to 1.778 and its scale drops to 1.333.
  struct Shape {
    int width, height;
    float place, size;  // factors of the x position and of both scales
  };
  for (const Shape& c : {Shape{1920, 1080, 32.0f / 27, 1.0f}, Shape{1024, 768, 8.0f / 9, 8.0f / 9},
                         Shape{960, 640, 1.0f, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    // The scene is loaded afresh after the screen size is set, so each shape starts from the
    // authored values and not from ones already adapted to the previous shape.
    ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
    frames(1);
    const auto& panel = engine.scene().findPath("Panel")->transform();
    EXPECT_NEAR(panel.localPosition().x, 2.0f * c.place, 1e-5f);
    EXPECT_EQ(panel.localPosition().y, 1.0f);
    EXPECT_NEAR(panel.localScale().x, 1.5f * c.size, 1e-5f);
    EXPECT_NEAR(panel.localScale().y, 2.0f * c.size, 1e-5f);
    EXPECT_EQ(panel.localScale().z, 1.0f);
    EXPECT_EQ(engine.scene().findPath("Fixed")->transform().localPosition(), engine::Vec3(2, 1, 3));
    const auto* back = engine.scene().findPath("Back");
    const engine::Vec2 size = back->findComponent<engine::SpriteRenderer>()->spriteSize();
    const engine::Vec3 s = back->transform().localScale();
    // Sprite size times scale has to equal the visible area: 6.4 units high and, at 1920x1080, 6.4
    // x 16/9 = 11.38 wide. The authored scale of 5 is replaced on all three axes, z ending at 1.
    EXPECT_NEAR(s.x * size.x, 6.4f * static_cast<float>(c.width) / static_cast<float>(c.height),
                1e-3f);
    EXPECT_NEAR(s.y * size.y, 6.4f, 1e-3f);
    EXPECT_EQ(s.z, 1.0f);
  }
}

}  // namespace
}  // namespace game
