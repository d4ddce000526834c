// The desktop window's key names and cursor placement (pure, so no display is needed).
#include "engine/platform/hosts/desktop/desktop_input_map.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::desktop {
namespace {

struct CursorCase {
  // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  glm::dvec2 cursor;  // window units, origin top left
  glm::ivec2 window, framebuffer;
  glm::vec2 expected;  // framebuffer pixels, origin bottom left
};

void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << c.name;
}

class CursorPlacement : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorPlacement, LandsOnFramebufferPixelsFromTheBottomLeft) {
  const CursorCase& c = GetParam();
  // The expected values scale the cursor by framebuffer size over window size, then flip y. For
  // HiDpiDoubles 1920 / 960 = 2, so (100, 40) becomes (200, 80), and 1280 - 80 gives y = 1200. A
  // minimised window is 0 by 0, which leaves no size to divide by; the result must then be (0, 0).
  const glm::vec2 pixels = cursorToFramebufferPixels(c.cursor, c.window, c.framebuffer);
  EXPECT_FLOAT_EQ(pixels.x, c.expected.x);
  EXPECT_FLOAT_EQ(pixels.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CursorPlacement,
    ::testing::Values(CursorCase{"TopLeft", {0, 0}, {960, 640}, {960, 640}, {0, 640}},
                      CursorCase{"BottomRight", {960, 640}, {960, 640}, {960, 640}, {960, 0}},
                      CursorCase{"Middle", {480, 320}, {960, 640}, {960, 640}, {480, 320}},
                      CursorCase{"HiDpiDoubles", {100, 40}, {960, 640}, {1920, 1280}, {200, 1200}},
                      CursorCase{"MinimisedWindow", {5, 5}, {0, 0}, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Left and right shift share a name, as do the two enter keys, so the game cannot tell them apart
// by name. A key without a name gives nullptr, which a caller must check for before using the
// result as a string.
TEST(KeyNames, AreTheLowerCaseNamesTheGameAsksFor) {
  EXPECT_STREQ(keyName(GLFW_KEY_SPACE), "space");
  EXPECT_STREQ(keyName(GLFW_KEY_F), "f");
  EXPECT_STREQ(keyName(GLFW_KEY_A), "a");
  EXPECT_STREQ(keyName(GLFW_KEY_Z), "z");
  EXPECT_STREQ(keyName(GLFW_KEY_7), "7");
  EXPECT_STREQ(keyName(GLFW_KEY_ESCAPE), "escape");
  EXPECT_STREQ(keyName(GLFW_KEY_ENTER), "enter");
  EXPECT_STREQ(keyName(GLFW_KEY_KP_ENTER), "enter");
  EXPECT_STREQ(keyName(GLFW_KEY_LEFT), "left");
  EXPECT_STREQ(keyName(GLFW_KEY_RIGHT), "right");
  EXPECT_STREQ(keyName(GLFW_KEY_UP), "up");
  EXPECT_STREQ(keyName(GLFW_KEY_DOWN), "down");
  EXPECT_STREQ(keyName(GLFW_KEY_LEFT_SHIFT), "shift");
  EXPECT_STREQ(keyName(GLFW_KEY_RIGHT_SHIFT), "shift");
  EXPECT_EQ(keyName(GLFW_KEY_F1), nullptr);
  EXPECT_EQ(keyName(GLFW_KEY_LEFT_CONTROL), nullptr);
}

// GLFW's stick y grows downward; the engine's grows up, as a player pushes.
TEST(GamepadReadings, TakeTheStandardButtonsAndTurnTheStickUpright) {
  // The braces zero the whole state, so buttons not set below read as released and the other axes
  // as centred.
  GLFWgamepadstate state{};
  state.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.5f;
  state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;  // pushed away from the player
  state.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
  state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] = GLFW_PRESS;
  const GamepadReading pad = gamepadReading(state);
  EXPECT_TRUE(pad.connected);
  EXPECT_EQ(pad.stick, glm::vec2(0.5f, 1.0f));
  EXPECT_TRUE(pad.buttons[GamepadReading::A]);
  EXPECT_TRUE(pad.buttons[GamepadReading::Left]);
  // Start and Right were left released, so a mapping that mixed up button indices could show here.
  EXPECT_FALSE(pad.buttons[GamepadReading::Start]);
  EXPECT_FALSE(pad.buttons[GamepadReading::Right]);
}

}  // namespace
}  // namespace engine::desktop
