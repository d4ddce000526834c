/*
 * Checks how a physics world accepts, refuses and keeps bodies, and how height fields are sampled.
 * Bad input is judged twice: by the message the log capture records, and by a ray cast that shows
 * which shape and pose the world really holds. Parameterised suites feed the tables of bad shapes
 * and height samples through one test body each.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_test_support.h"

namespace engine::physics {
namespace {

// Captures the log for one test.
class LogCapture {
 public:
  // Clearing the once-only state first lets a message that an earlier test already triggered be
  // logged again here.
  LogCapture() {
    resetLogOnce();
    // The sink holds a pointer to this object, so the destructor has to replace it. Tests declare
    // the capture before the world, which means the world is destroyed first and can still log
    // into it.
    setLogSink([this](LogLevel level, std::string_view message) {
      lines.push_back({level, std::string(message)});
    });
  }
  ~LogCapture() { setLogSink({}); }
  bool contains(LogLevel level, const std::string& part) const {
    for (const auto& [l, text] : lines) {
      if (l == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::pair<LogLevel, std::string>> lines;
};

// The number of heights is passed separately from the dimensions so that a mismatch can be built,
// such as 4 x 3 with 11 heights.
std::shared_ptr<HeightField> fieldOf(int columns, int rows, float cellSize, size_t count) {
  auto field = std::make_shared<HeightField>();
  field->columns = columns;
  field->rows = rows;
  field->cellSize = cellSize;
  field->heights.assign(count, 0.0f);
  return field;
}

struct BadShapeCase {
  // Also used as the generated test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Shape shape;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadShapeCase& c) {
  return out << c.name;
}

class BadShapes : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapes, AreRefusedWithAMessage) {
  const BadShapeCase& c = GetParam();
  LogCapture log;
  World world;
  BodyDesc desc;
  desc.shape = c.shape;
  BodyId id = world.create(desc);
  EXPECT_FALSE(id.valid());
  EXPECT_TRUE(log.contains(LogLevel::Error, c.message)) << c.message;

  // setShape keeps the old shape: a ray still hits the unit box.
  BodyId box = world.create(testing::solid(Shape::box(glm::vec3(0.5f)), {0, 0, 0}));
  world.setShape(box, c.shape);
  auto hit = world.raycast({0, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  // The ray starts at y = 5 and the unit box's top is at 0.5, giving 4.5; a replaced or dropped
  // shape would change the distance or miss.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BadShapes,
    ::testing::Values(
        BadShapeCase{"zero_radius", Shape::sphere(0.0f), "radius must be positive"},
        BadShapeCase{"negative_capsule_height", Shape::capsule(0.5f, -1.0f), "capsule height"},
        BadShapeCase{"negative_box", Shape::box({1, -1, 1}), "half extents"},
        BadShapeCase{"no_field", Shape::heightField(nullptr), "has no field"},
        BadShapeCase{"field_too_small", Shape::heightField(fieldOf(1, 5, 1, 5)), "at least 2 x 2"},
        BadShapeCase{"field_wrong_count", Shape::heightField(fieldOf(4, 3, 1, 11)),
                     "has 11 heights, expected 4 x 3 = 12"},
        BadShapeCase{"field_bad_cell", Shape::heightField(fieldOf(2, 2, 0, 4)),
                     "cell size must be positive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bodies, HeightFieldCannotBeATrigger) {
  LogCapture log;
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(fieldOf(2, 2, 1, 4));
  desc.trigger = true;
  BodyId ground = world.create(desc);
  // The trigger flag is refused but the body is not: create still returns a live handle.
  ASSERT_TRUE(world.alive(ground));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot be a trigger"));
  // It stayed solid: a plain ray hits it.
  EXPECT_TRUE(world.raycast({0.5f, 1, 0.5f}, {0, -1, 0}, 2.0f));
}

TEST(Bodies, StaleCallsAreLoggedOnce) {
  LogCapture log;
  World world;
  BodyId box = world.create(testing::solid(Shape::box(glm::vec3(0.5f)), {0, 0, 0}));
  world.destroy(box);
  // The handle now names a destroyed body. Both calls are ignored, and only the first may leave a
  // line in the log.
  world.setPose(box, {});
  world.setPose(box, {});
  int count = 0;
  for (const auto& line : log.lines) count += line.second.find("setPose") != std::string::npos;
  EXPECT_EQ(count, 1);
}

TEST(Bodies, NonFinitePoseIsIgnored) {
  LogCapture log;
  World world;
  BodyId box = world.create(testing::solid(Shape::box(glm::vec3(0.5f)), {0, 0, 0}));
  // One NaN component is enough to reject the whole pose, so the box stays at the origin where the
  // ray below finds it.
  world.setPose(box, {{NAN, 0, 0}, {1, 0, 0, 0}, glm::vec3(1)});
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not finite"));
  EXPECT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
}

TEST(Bodies, UnnormalisedRotationIsNormalised) {
  World world;
  // Twice the 45-degree turn about Y: still the same rotation.
  glm::quat turn = testing::aboutY(45) * 2.0f;
  world.create(testing::solid(Shape::box(glm::vec3(0.5f)), {0, 0, 5}, turn));
  auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  // Turned by 45 degrees, the box points a vertical edge at the ray. That edge lies half a
  // diagonal from the centre, 0.5 * sqrt(2) = 0.7071, so the hit is at about 4.293.
  EXPECT_NEAR(hit->distance, 5.0f - 0.70710678f, 1e-4f);
}

TEST(Bodies, MovedWorldKeepsItsBodies) {
  World first;
  BodyId box = first.create(testing::solid(Shape::box(glm::vec3(0.5f)), {0, 0, 0}));
  // Handles issued by the first world must keep working on the one it was moved into.
  World second = std::move(first);
  EXPECT_TRUE(second.alive(box));
  EXPECT_TRUE(second.raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
}

struct HeightCase {
  float x, z, expected;
};

class HeightAt : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightAt, InterpolatesOnTheCollisionTriangles) {
  // 3 x 2 samples, cell 2: row 0 heights 0 1 2, row 1 heights 4 5 9.
  HeightField field{3, 2, 2.0f, {0, 1, 2, 4, 5, 9}};
  const HeightCase& c = GetParam();
  EXPECT_NEAR(field.heightAt(c.x, c.z), c.expected, 1e-5f);
}

// On the diagonal of cell (0, 0), x = z = 1 is half way from height 0 to height 5, giving 2.5.
// Outside points are clamped per axis: (3, -1) becomes (3, 0), half way between heights 1 and 2,
// giving 1.5.
INSTANTIATE_TEST_SUITE_P(
    HeightField, HeightAt,
    ::testing::Values(HeightCase{0, 0, 0}, HeightCase{2, 0, 1}, HeightCase{4, 2, 9},
                      HeightCase{0, 2, 4},
                      // Cell (0, 0), lower-right triangle (0, 1, 5): x counts from 0 to 1,
                      // then z from 1 to 5.
                      HeightCase{1.5f, 0.5f, 0.75f + 0.25f * 4},
                      // Upper-left triangle (0, 4, 5): z from 0 to 4, then x from 4 to 5.
                      HeightCase{0.5f, 1.5f, 3.0f + 0.25f},
                      // The diagonal is shared.
                      HeightCase{1, 1, 2.5f},
                      // Outside: the nearest edge.
                      HeightCase{-3, 0, 0}, HeightCase{10, 10, 9}, HeightCase{3, -1, 1.5f}));

}  // namespace
}  // namespace engine::physics
