#include "game/ui/carrot_pointer.h"

#include <cmath>
#include <ostream>

#include "../game_fixture.h"
#include "game/game_types.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265f;

// --- Where the arrow goes, for screens of several shapes ----------------------------------

struct PlaceCase {
  const char* what;
  engine::Vec2 screen;
  engine::Vec3 sight;  // camera axes: x right, y up, z forward
  engine::Vec2 pixel;  // expected; negative: only the general checks
  float degrees;       // the arrow's expected angle
  friend void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what << " on " << c.screen.x << "x" << c.screen.y;
  }
};

class PointerPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PointerPlacement, OnTheInsetEllipseTowardTheTarget) {
  const PlaceCase c = GetParam();
  const float margin = 0.11f * c.screen.y;
  const PointerPlace place = placePointer(c.sight, c.screen, margin);
  if (c.pixel.x >= 0.0f) {
    EXPECT_NEAR(place.pixel.x, c.pixel.x, 0.5f);
    EXPECT_NEAR(place.pixel.y, c.pixel.y, 0.5f);
  }
  EXPECT_NEAR(place.angle * 180.0f / kPi, c.degrees, 0.1f);
  // Always fully on the screen, at least the margin in from every edge...
  EXPECT_GE(place.pixel.x, margin - 0.5f);
  EXPECT_LE(place.pixel.x, c.screen.x - margin + 0.5f);
  EXPECT_GE(place.pixel.y, margin - 0.5f);
  EXPECT_LE(place.pixel.y, c.screen.y - margin + 0.5f);
  // ...and on the line from the centre along which the arrow points.
  const engine::Vec2 out = place.pixel - c.screen * 0.5f;
  EXPECT_NEAR(std::atan2(out.y, out.x), place.angle, 1e-3f);
  const engine::Vec2 radii = c.screen * 0.5f - engine::Vec2(margin);
  EXPECT_NEAR(glm::length(out / radii), 1.0f, 1e-3f) << "on the ellipse";
}

INSTANTIATE_TEST_SUITE_P(
    ScreenShapes, PointerPlacement,
    ::testing::Values(
        PlaceCase{"ahead right, off the side", {960, 640}, {30, 0, 10}, {889.6f, 320}, 0},
        PlaceCase{"left", {960, 640}, {-5, 0, 2}, {70.4f, 320}, 180},
        PlaceCase{"straight behind, below", {960, 640}, {0, -3, -20}, {480, 70.4f}, -90},
        PlaceCase{"on the line of sight behind", {960, 640}, {0, 0, -20}, {480, 70.4f}, -90},
        PlaceCase{"up and right", {960, 640}, {1, 1, 1}, {693.1f, 533.1f}, 45},
        PlaceCase{"phone, left", {2400, 1080}, {-1, 0, -1}, {118.8f, 540}, 180},
        PlaceCase{"phone, behind right", {2400, 1080}, {4, -1, -6}, {-1, -1}, -14.04f},
        PlaceCase{"phone, above", {2400, 1080}, {0, 2, 1}, {1200, 961.2f}, 90},
        PlaceCase{"iPad, right", {1024, 768}, {3, 0, -1}, {939.5f, 384}, 0},
        PlaceCase{"iPad, down left", {1024, 768}, {-2, -2, 5}, {-1, -1}, -135}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(PointerOnScreen, InsideTheScreenAndInFront) {
  const engine::Vec2 size(960, 640);
  EXPECT_TRUE(onScreen({480, 320, 10}, size));
  EXPECT_TRUE(onScreen({0, 640, 10}, size)) << "the edge counts";
  EXPECT_FALSE(onScreen({480, 320, -10}, size)) << "behind the camera";
  EXPECT_FALSE(onScreen({-1, 320, 10}, size));
  EXPECT_FALSE(onScreen({480, 641, 10}, size));
}

// --- The pointer in a small riding scene ----------------------------------------------------

// The riding camera at the origin looks along +z; the horse stands 5 ahead of it. The
// interface camera is the level's: 6.4 units tall, far below the world.
std::string field(const std::string& carrots, bool bars = true) {
  const std::string pointer = R"({"name": "Pointer", "layer": 5, "position": [0, -1000, 0],
     "components": [{"type": "SpriteRenderer", "enabled": false},
       {"type": "CarrotPointer", "MainCamera": "MainCamera", "HudCamera": "HudCamera",
        "Player": "Horse", "viewDistance": 70}]})";
  return R"({"objects": [
    {"name": "HudCamera", "layer": 5, "position": [0, -1000, -10], "components": [
       {"type": "Camera", "orthographic": true, "orthographicSize": 3.2, "depth": 1}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 3, 0], "components": [
       {"type": "Camera", "fieldOfView": 55}]},
    {"name": "Horse", "position": [0, 0, 5]})" +
         carrots +
         (bars ? R"(, {"name": "Bars", "children": [)" + pointer + "]}" : ", " + pointer) + "]}";
}

std::string carrot(const std::string& name, engine::Vec3 at) {
  return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
         std::to_string(at.y) + ", " + std::to_string(at.z) +
         R"(], "components": [{"type": "CarrotBehaviour"}]})";
}

class Pointer : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
  void load(const std::string& carrots, int width = 960, int height = 640) {
    engine.screen().width = width;
    engine.screen().height = height;
    addScene("Field", field(carrots));
    ASSERT_TRUE(engine.loadSceneNow("Field")) << lastError;
    frames(1);
    pointer = engine.scene().findPath("Bars/Pointer")->findComponent<CarrotPointer>();
  }
  bool shown() const {
    return pointer->gameObject().activeInHierarchy() &&
           pointer->gameObject().findComponent<engine::SpriteRenderer>()->enabled();
  }
  std::string target() const { return pointer->target() ? pointer->target()->name() : ""; }
  // Where the interface camera shows the arrow, in pixels.
  engine::Vec2 pixel() {
    const auto* hud = engine.scene().findPath("HudCamera")->findComponent<engine::Camera>();
    return engine::Vec2(hud->worldToScreenPoint(pointer->transform().position()));
  }
  // The way the arrow's tip points on the screen (its sprite points along its own x).
  engine::Vec2 pointing() const {
    const engine::Vec3 r = pointer->transform().right();
    return glm::normalize(engine::Vec2(r.x, r.y));
  }
  void collect(const char* name) {
    engine.scene().destroy(*engine.scene().findPath(name));
    frames(1);
  }
  CarrotPointer* pointer = nullptr;
};

TEST_F(Pointer, HiddenWhileACarrotIsInView) {
  load(carrot("Ahead", {4, 0, 30}) + carrot("Behind", {0, 0, -4}));
  EXPECT_FALSE(shown());
  EXPECT_EQ(target(), "");
}

TEST_F(Pointer, PointsToTheNearestUnseenCarrotFromTheHorseAndMovesOnWhenItIsTaken) {
  // Both out of view; "Left" is nearer the horse, "Right" nearer the camera.
  load(carrot("Left", {-4, 0, 1}) + carrot("Right", {2, 0, -3}));
  ASSERT_TRUE(shown());
  EXPECT_EQ(target(), "Left");
  EXPECT_LT(pixel().x, 480.0f) << "on the left half";
  EXPECT_LT(pointing().x, -0.5f);
  collect("Left");
  EXPECT_EQ(target(), "Right");
  EXPECT_GT(pixel().x, 480.0f);
  EXPECT_GT(pointing().x, 0.5f);
  collect("Right");
  EXPECT_FALSE(shown()) << "every carrot collected";
}

TEST_F(Pointer, ACarrotTooFarAwayDoesNotCountAsSeen) {
  load(carrot("FarAhead", {0, 0, 90}) + carrot("Behind", {0, 0, -10}));
  EXPECT_TRUE(shown());
  EXPECT_EQ(target(), "Behind");
  EXPECT_LT(pointing().y, -0.9f) << "straight behind: down";
}

TEST_F(Pointer, HiddenWhileTheRidingCameraIsOffAndWhileItsBarsAreHidden) {
  load(carrot("Behind", {0, 0, -10}));
  ASSERT_TRUE(shown());
  engine.scene().findPath("MainCamera")->setActive(false);  // the win's side camera took over
  frames(1);
  EXPECT_FALSE(shown());
  engine.scene().findPath("MainCamera")->setActive(true);
  frames(1);
  EXPECT_TRUE(shown());
  engine.scene().findPath("Bars")->setActive(false);  // a dialog is open
  frames(1);
  EXPECT_FALSE(shown());
}

struct ShapeCase {
  int width, height;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class PointerScreens : public Pointer, public ::testing::WithParamInterface<ShapeCase> {};

// Off to the right and behind: the arrow sits to the right, inside the margin, pointing out of
// the screen along the line from its centre.
TEST_P(PointerScreens, StaysOnScreenAtTheEdgeTowardTheCarrot) {
  const ShapeCase s = GetParam();
  load(carrot("Right", {12, 0, -1}), s.width, s.height);
  ASSERT_TRUE(shown());
  const engine::Vec2 at = pixel();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float margin = CarrotPointer{}.edgeMargin * h;
  EXPECT_GT(at.x - w * 0.5f, 0.5f * (w * 0.5f - margin)) << "well to the right of the centre";
  EXPECT_LE(at.x, w - margin + 1.0f);
  EXPECT_GE(at.y, margin - 1.0f);
  EXPECT_LE(at.y, h - margin + 1.0f);
  const engine::Vec2 out = glm::normalize(at - engine::Vec2(w, h) * 0.5f);
  EXPECT_NEAR(glm::dot(out, pointing()), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Devices, PointerScreens,
                         ::testing::Values(ShapeCase{960, 640}, ShapeCase{2400, 1080},
                                           ShapeCase{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game
