/*
 * Lets a sign with an ElementMovement component swing and measures its roll. One test checks at
 * several frame rates and starting rotations that the swing settles to the same range about world
 * Z; the other follows the two flags that mark the swing's phases. Both go through load, which
 * fills element.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

#include "../../engine/core/core_fixture.h"
#include "engine/core/registry.h"
#include "engine/platform/runtime/runtime.h"
#include "game/state/static_variables.h"
#include "game/world/world.h"

namespace game::testing {
namespace {

struct SwingCase {
  int fps;
  engine::Vec3 authored;
  // GoogleTest finds this function by its name and uses it to print the parameter in test listings
  // and failures.
  friend void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << c.fps << " fps from (" << c.authored.x << ", " << c.authored.y << ", " << c.authored.z
        << ")";
  }
};

class Elements : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::registerEngineTypes();
    registerWorldTypes();
    StaticVariables::restoreLaunchValues();
  }
  void load(engine::Vec3 authored) {
    const std::string rotation = "[" + std::to_string(authored.x) + ", " +
                                 std::to_string(authored.y) + ", " + std::to_string(authored.z) +
                                 "]";
    addScene("S", R"({"objects": [{"name": "Sign", "rotation": )" + rotation +
                      R"(, "components": [{"type": "ElementMovement"}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
    element = &engine.scene().find("Sign")->transform();
  }
  // Reads the field through the type registry by its name. It takes the object's first component,
  // which works because the sign has just one in its JSON.
  bool flag(const char* name) const {
    auto* c = element->gameObject().components().front().get();
    return std::get<bool>(c->type().field(name)->get(*c));
  }
  // Roll in (-180, 180].
  float roll() const {
    const float z = element->eulerAngles().z;
    // Euler angles above 180 are mapped to negative ones, so 339 becomes -21 and both ends of the
    // swing can be compared.
    return z > 180.0f ? z - 360.0f : z;
  }
  engine::Transform* element = nullptr;
};

class ElementSwing : public Elements, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(ElementSwing, SettlesToAboutTwentyOneDegreesAboutWorldZOnly) {
  const SwingCase c = GetParam();
  load(c.authored);
  const float dt = 1.0f / static_cast<float>(c.fps);
  // Eight seconds of frames at the case's own rate. The 4 s measured afterwards hold two full
  // swings, since a phase lasts one second.
  frames(8 * c.fps, dt);  // a few phases to settle
  float lowest = 180.0f, highest = -180.0f;
  for (int i = 0; i < 4 * c.fps; ++i) {
    frames(1, dt);
    lowest = std::min(lowest, roll());
    highest = std::max(highest, roll());
    // Forward stays on the Z axis only if no tilt about X or Y is left, so the authored 30 and 70
    // degrees must be gone by now.
    const engine::Vec3 forward = element->forward();
    ASSERT_NEAR(forward.z, 1.0f, 1e-4f) << "turns about world Z only";
  }
  EXPECT_NEAR(highest, 21.0f, 0.6f);
  EXPECT_NEAR(lowest, -21.0f, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Rates, ElementSwing,
                         ::testing::Values(SwingCase{30, {0, 0, 0}}, SwingCase{60, {0, 0, 0}},
                                           SwingCase{60, {30, 0, 0}}, SwingCase{30, {30, 0, 0}},
                                           SwingCase{60, {0, 70, 10}}));

TEST_F(Elements, PhasesAlternateEverySecondStartingTowardMinus45) {
  load({0, 0, 0});
  EXPECT_FALSE(flag("first"));
  EXPECT_FALSE(flag("second"));
  // The flags are read at 0.5, 1.5 and 2.5 s, in the middle of the phases, where a frame more or
  // less does not matter.
  frames(30);
  EXPECT_TRUE(flag("first"));
  EXPECT_FALSE(flag("second"));
  EXPECT_LT(roll(), 0.0f);
  frames(60);
  EXPECT_FALSE(flag("first"));
  EXPECT_TRUE(flag("second"));
  frames(60);
  EXPECT_TRUE(flag("first"));
  EXPECT_FALSE(flag("second"));
}

}  // namespace
}  // namespace game::testing
