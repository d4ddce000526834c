#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::physics {
namespace {

using testing::aboutX;
using testing::aboutZ;
using testing::solid;

constexpr float kGravityStep = 0.05f;  // downward displacement per frame while walking

// A world with a flat floor whose top is y = 0, and a character standing on it at the origin.
class CharacterOnFloor : public ::testing::Test {
 protected:
  CharacterOnFloor() { world.create(testing::floorBox()); }

  // Walks for `frames` frames with the same displacement, like a game loop would.
  World::MoveResult walk(glm::vec3 perFrame, int frames) {
    // With zero frames this is what the caller gets: the current position and no contacts.
    World::MoveResult last{position, false, false, false};
    for (int i = 0; i < frames; ++i) {
      last = world.moveCharacter(self, character, position, perFrame);
      // Without storing the result, every frame would start again from the same place.
      position = last.position;
    }
    return last;
  }

  World world;
  World::Character character;
  // The body moveCharacter should ignore. It stays a default handle unless a test gives the
  // character a body of its own.
  BodyId self;
  glm::vec3 position{0.0f};
};

TEST_F(CharacterOnFloor, StandsStillOnTheFloor) {
  auto result = walk({0, -kGravityStep, 0}, 10);
  EXPECT_TRUE(result.grounded);
  EXPECT_NEAR(result.position.y, 0.0f, 1e-3f);
  EXPECT_FALSE(result.hitSides);
}

TEST_F(CharacterOnFloor, FallsOntoTheFloorFromAbove) {
  position = {0, 3, 0};
  // One step leaves the feet at 2.6, still in the air. The 20 frames that follow ask for 8 units,
  // so the floor has to stop the fall.
  EXPECT_FALSE(walk({0, -0.4f, 0}, 1).grounded);
  auto result = walk({0, -0.4f, 0}, 20);
  EXPECT_TRUE(result.grounded);
  EXPECT_NEAR(result.position.y, 0.0f, 1e-3f);
}

TEST_F(CharacterOnFloor, ItsOwnBodyDoesNotBlockIt) {
  BodyDesc own = testing::mover(Shape::capsule(0.5f, 2.0f), {0, 1, 0});
  // The capsule surrounds the starting position, so the character would begin inside an obstacle
  // if self were not passed along with each move.
  self = world.create(own);
  auto result = walk({0.1f, -kGravityStep, 0}, 10);
  EXPECT_NEAR(result.position.x, 1.0f, 1e-3f);
  EXPECT_FALSE(result.hitSides);
}

TEST_F(CharacterOnFloor, TriggersDoNotBlockIt) {
  // The trigger fills x = 1 to 2, right across the path from 0 to 3.
  world.create(testing::trigger(Shape::box({0.5f, 2, 2}), {1.5f, 1, 0}));
  auto result = walk({0.1f, -kGravityStep, 0}, 30);
  EXPECT_NEAR(result.position.x, 3.0f, 1e-3f);
}

struct SlideCase {
  float degreesFromWallNormal;
};

class SlidingAlongAWall : public CharacterOnFloor,
                          public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingAlongAWall, KeepsTheAlongWallPartOfTheMove) {
  // Wall face at x = 3.
  world.create(solid(Shape::box({0.5f, 2, 50}), {3.5f, 2, 0}));
  float angle = glm::radians(GetParam().degreesFromWallNormal);
  float speed = 0.2f;
  int frames = 60;
  // The cosine part presses into the wall and the sine part runs along it. At 20 degrees that is
  // about 0.188 and 0.068 per frame, so 60 frames should slide about 4.1 along Z.
  glm::vec3 step{speed * std::cos(angle), -kGravityStep, speed * std::sin(angle)};
  float maxX = 0.0f;
  World::MoveResult result;
  for (int i = 0; i < frames; ++i) {
    result = walk(step, 1);
    // The furthest x of all frames is kept, because a dip into the wall that is pushed out again
    // would not show in the final position.
    maxX = std::max(maxX, result.position.x);
  }
  EXPECT_LE(maxX, 3.0f - character.radius + 1e-3f) << "went into the wall";
  EXPECT_GT(result.position.x, 3.0f - character.radius - 0.05f) << "did not reach the wall";
  // The along-wall part of every frame survives, apart from the frames before reaching it.
  EXPECT_GT(result.position.z, 0.95f * speed * std::sin(angle) * frames);
  EXPECT_TRUE(result.hitSides);
  EXPECT_TRUE(result.grounded);
}

INSTANTIATE_TEST_SUITE_P(Character, SlidingAlongAWall,
                         ::testing::Values(SlideCase{20}, SlideCase{45}, SlideCase{70}));

struct StepCase {
  float height;
  bool climbs;
  float speed;
};

class SteppingUp : public CharacterOnFloor, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SteppingUp, ClimbsOnlyStepsWithinTheStepOffset) {
  const StepCase& c = GetParam();
  // Step face at x = 1.5, top at the step height.
  world.create(solid(Shape::box({4, c.height / 2, 5}), {5.5f, c.height / 2, 0}));
  // The frame count gives about 4 units of travel at each speed: 0.3 runs 13 frames and reaches
  // 3.9, past the 3.0 checked below.
  auto result = walk({c.speed, -kGravityStep, 0}, static_cast<int>(4.0f / c.speed));
  if (c.climbs) {
    EXPECT_NEAR(result.position.y, c.height, 1e-3f);
    EXPECT_GT(result.position.x, 3.0f);
    EXPECT_TRUE(result.grounded);
  } else {
    // Stopped where it first touches the step: its face, or its edge for steps lower than the
    // centre of the capsule's bottom sphere.
    float r = character.radius;
    // The bottom sphere's centre is r above the floor, so a lower step meets it with its edge,
    // below the centre by r - height. For r = 0.5 and height 0.35 that is 0.15, and the edge
    // touches at sqrt(0.25 - 0.0225) = 0.477 from the axis. From height r upward, below is 0 and
    // the reach is the full radius.
    float below = r - std::min(c.height, r);
    float reach = std::sqrt(r * r - below * below);
    EXPECT_NEAR(result.position.y, 0.0f, 1e-3f);
    EXPECT_LE(result.position.x, 1.5f - reach + 1e-3f);
    EXPECT_GT(result.position.x, 1.5f - reach - 0.1f);
    EXPECT_TRUE(result.hitSides);
  }
}

// Heights 0.29 and 0.35 bracket the default stepOffset, so a change of that default beyond them
// needs new cases. The 0.29 step is tried both with tiny moves and with moves as long as the step
// is high.
INSTANTIATE_TEST_SUITE_P(Character, SteppingUp,
                         ::testing::Values(StepCase{0.1f, true, 0.1f}, StepCase{0.25f, true, 0.1f},
                                           StepCase{0.29f, true, 0.02f},
                                           StepCase{0.29f, true, 0.3f},
                                           StepCase{0.35f, false, 0.1f},
                                           StepCase{0.6f, false, 0.1f},
                                           StepCase{1.5f, false, 0.3f}));

TEST(CharacterStepOffset, LargerThanTheRadiusClimbsOverTheFace) {
  World world;
  world.create(testing::floorBox());
  world.create(solid(Shape::box({4, 0.35f, 5}), {5.5f, 0.35f, 0}));
  World::Character character;
  character.radius = 0.4f;
  // The step is 0.7 high, above the 0.4 radius, so the capsule meets an upright face and not an
  // edge its round bottom could ride over. The offset of 0.75 still allows the climb.
  character.stepOffset = 0.75f;
  glm::vec3 position{0.0f};
  World::MoveResult result;
  for (int i = 0; i < 40; ++i) {
    result = world.moveCharacter({}, character, position, {0.1f, -kGravityStep, 0});
    position = result.position;
  }
  EXPECT_NEAR(result.position.y, 0.7f, 1e-3f);
  EXPECT_GT(result.position.x, 2.0f);
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool heightField;
};

std::ostream& operator<<(std::ostream& out, const SlopeCase& c) {
  return out << c.name;
}

// A slope falling toward +X from y = 20 at x = 0, as a tilted box or a height field.
class OnASlope : public ::testing::TestWithParam<SlopeCase> {
 protected:
  OnASlope() {
    const SlopeCase& c = GetParam();
    // Drop per unit of x, about 0.364 at 20 degrees and 0.839 at 40. It must be set before the
    // field is built, since the height lambda reads it.
    slope = std::tan(glm::radians(c.degrees));
    if (c.heightField) {
      BodyDesc desc;
      desc.shape = Shape::heightField(
          testing::makeField(41, 11, 1.0f, [this](float x, float) { return 20.0f - slope * x; }));
      // The field covers z = 0 to 10 in its own space; the shift puts the walking line z = 0 in
      // its middle.
      desc.pose.position = {0, 0, -5};
      world.create(desc);
    } else {
      // Top face through (0, 20, 0), tilted about Z so it falls toward +X.
      glm::quat tilt = aboutZ(-c.degrees);
      // The box is placed by its centre, so it is moved half its thickness along its own tilted up
      // axis to bring the top face through the chosen point.
      glm::vec3 up = tilt * glm::vec3(0, 1, 0);
      world.create(solid(Shape::box({40, 0.5f, 5}), glm::vec3(0, 20, 0) - up * 0.5f, tilt));
    }
  }
  float surface(float x) const { return 20.0f - slope * x; }

  World world;
  World::Character character;
  float slope = 0.0f;
};

TEST_P(OnASlope, WalkingDownStaysGrounded) {
  glm::vec3 position{2.0f, surface(2.0f) + 0.5f, 0};
  // Settle onto the slope first.
  for (int i = 0; i < 30; ++i) {
    position = world.moveCharacter({}, character, position, {0, -0.1f, 0}).position;
  }
  for (int frame = 0; frame < 60; ++frame) {
    // The downward 0.01 is far less than the slope falls per frame, 0.2 * 0.839 = 0.168 at 40
    // degrees. Staying grounded therefore depends on the controller following the surface down.
    auto result = world.moveCharacter({}, character, position, {0.2f, -0.01f, 0});
    ASSERT_TRUE(result.grounded) << "frame " << frame;
    position = result.position;
  }
  // 60 frames of 0.2 from x = 2 give 14, so the slope must not change the horizontal speed.
  EXPECT_NEAR(position.x, 14.0f, 0.05f);
  // Feet are on the slope within the rounding of the capsule's bottom.
  EXPECT_GT(position.y, surface(position.x) - 1e-3f);
  // A sphere on a slope touches it beside its lowest point, leaving r * (1 / cos - 1) under the
  // feet, about 0.31 r at 40 degrees.
  EXPECT_LT(position.y, surface(position.x) + character.radius);
}

TEST_P(OnASlope, WalkingUpClimbsWalkableSlopes) {
  glm::vec3 position{14.0f, surface(14.0f) + 0.5f, 0};
  for (int i = 0; i < 30; ++i) {
    position = world.moveCharacter({}, character, position, {0, -0.1f, 0}).position;
  }
  World::MoveResult result;
  for (int frame = 0; frame < 30; ++frame) {
    result = world.moveCharacter({}, character, position, {-0.2f, -kGravityStep, 0});
    position = result.position;
  }
  // 30 frames of 0.2 uphill from x = 14 give 8, with nothing lost to the climb.
  EXPECT_NEAR(position.x, 8.0f, 0.05f);
  EXPECT_TRUE(result.grounded);
}

INSTANTIATE_TEST_SUITE_P(Character, OnASlope,
                         ::testing::Values(SlopeCase{"box_20", 20, false},
                                           SlopeCase{"box_40", 40, false},
                                           SlopeCase{"field_20", 20, true},
                                           SlopeCase{"field_40", 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SteepCase {
  const char* name;
  bool heightField;
};

std::ostream& operator<<(std::ostream& out, const SteepCase& c) {
  return out << c.name;
}

class SteeperThanTheLimit : public ::testing::TestWithParam<SteepCase> {};

TEST_P(SteeperThanTheLimit, BlocksLikeAWall) {
  // Flat ground at y = 0 for x < 5, then a 60 degree rise.
  World world;
  float rise = std::tan(glm::radians(60.0f));
  if (GetParam().heightField) {
    BodyDesc desc;
    // With cells of 0.5, x = 5 falls exactly on a sample column, so the rise starts sharply there
    // and is not blurred across a cell.
    desc.shape = Shape::heightField(testing::makeField(
        21, 11, 0.5f, [&](float x, float) { return x <= 5.0f ? 0.0f : (x - 5.0f) * rise; }));
    desc.pose.position = {0, 0, -2.5f};
    world.create(desc);
  } else {
    world.create(testing::floorBox());
    glm::quat tilt = aboutZ(60.0f);
    // Bottom edge of the tilted box's top face sits at (5, 0).
    glm::vec3 up = tilt * glm::vec3(0, 1, 0), along = tilt * glm::vec3(1, 0, 0);
    // From the bottom edge, the centre lies half the length up the face and half the thickness
    // beneath it.
    world.create(
        solid(Shape::box({5, 0.5f, 5}), glm::vec3(5, 0, 0) + along * 5.0f - up * 0.5f, tilt));
  }
  World::Character character;
  glm::vec3 position{3.0f, 0.0f, 0.0f};
  World::MoveResult result;
  float highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    result = world.moveCharacter({}, character, position, {0.1f, -kGravityStep, 0});
    position = result.position;
    // Tracked over all frames so that a brief climb followed by sliding back is still caught.
    highest = std::max(highest, position.y);
  }
  EXPECT_LT(highest, character.stepOffset + 0.05f);
  // Unblocked, 60 frames of 0.1 would carry it from 3 to 9.
  EXPECT_LT(position.x, 5.0f);
  EXPECT_TRUE(result.hitSides);
}

INSTANTIATE_TEST_SUITE_P(Character, SteeperThanTheLimit,
                         ::testing::Values(SteepCase{"box", false}, SteepCase{"field", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TunnelCase {
  float speed;
  float degrees;  // heading away from straight at the wall
};

class ThinWall : public CharacterOnFloor, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(ThinWall, IsNotTunnelledThrough) {
  // 0.1 thick, face at x = 2.
  world.create(solid(Shape::box({0.05f, 2, 20}), {2.05f, 2, 0}));
  float angle = glm::radians(GetParam().degrees);
  // A speed of 1.0 is ten times the wall's thickness, and 2.5 would jump from the origin past the
  // far face at 2.1 in one frame. A test of the end position alone would miss the wall.
  glm::vec3 step = GetParam().speed * glm::vec3(std::cos(angle), 0, std::sin(angle));
  step.y = -kGravityStep;
  for (int frame = 0; frame < 10; ++frame) {
    auto result = walk(step, 1);
    ASSERT_LE(result.position.x, 2.0f - character.radius + 1e-3f) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Character, ThinWall,
                         ::testing::Values(TunnelCase{1.0f, 0}, TunnelCase{1.0f, 30},
                                           TunnelCase{2.5f, 0}));

TEST_F(CharacterOnFloor, ThinWallStopsASmallCharacter) {
  world.create(solid(Shape::box({0.05f, 2, 20}), {2.05f, 2, 0}));
  character.radius = 0.1f;
  character.height = 0.5f;
  // Half the height, which keeps the feet at the position as the capsule shrinks. Each move is now
  // ten radii long.
  character.center = {0, 0.25f, 0};
  auto result = walk({1.0f, -kGravityStep, 0}, 5);
  EXPECT_LE(result.position.x, 2.0f - character.radius + 1e-3f);
}

TEST_F(CharacterOnFloor, CeilingStopsARise) {
  // Ceiling underside at y = 3: the head (top at 2) can rise by 1.
  world.create(solid(Shape::box({5, 0.5f, 5}), {0, 3.5f, 0}));
  // Five frames ask for a rise of 2, twice the room there is.
  auto result = walk({0, 0.4f, 0}, 5);
  EXPECT_NEAR(result.position.y, 1.0f, 1e-3f);
  EXPECT_TRUE(result.hitAbove);
  EXPECT_FALSE(result.grounded);
}

TEST_F(CharacterOnFloor, RisingIsNotSnappedBackDown) {
  // The floor is still close enough to snap to after this move, so the upward displacement has to
  // suppress the snap.
  auto result = walk({0.1f, 0.1f, 0}, 1);
  EXPECT_NEAR(result.position.y, 0.1f, 1e-4f);
  EXPECT_FALSE(result.grounded);
}

struct LedgeCase {
  float drop;
  bool followsDown;
};

class WalkingOffALedge : public ::testing::TestWithParam<LedgeCase> {};

TEST_P(WalkingOffALedge, SnapsDownOnlyWithinTheStepOffset) {
  // Upper floor for x < 0 at y = drop, lower floor at y = 0.
  World world;
  float drop = GetParam().drop;
  world.create(testing::floorBox(0.0f));
  world.create(solid(Shape::box({5, drop / 2, 5}), {-5, drop / 2, 0}));
  World::Character character;
  glm::vec3 position{-1.0f, drop, 0};
  World::MoveResult result;
  for (int frame = 0; frame < 20; ++frame) {
    // 20 frames go from x = -1 to 1, and the downward 0.01 adds up to only 0.2. Reaching the lower
    // floor in the shallow case therefore comes from the snap.
    result = world.moveCharacter({}, character, position, {0.1f, -0.01f, 0});
    position = result.position;
  }
  // Clear of the edge: the bottom sphere has rolled off it.
  ASSERT_GT(position.x, 0.9f);
  if (GetParam().followsDown) {
    EXPECT_NEAR(position.y, 0.0f, 1e-3f);
    EXPECT_TRUE(result.grounded);
  } else {
    // Rolling off the edge lowers it by the radius at most; after that it only falls.
    EXPECT_GT(position.y, drop - character.radius - 0.1f);
    EXPECT_FALSE(result.grounded);
  }
}

INSTANTIATE_TEST_SUITE_P(Character, WalkingOffALedge,
                         ::testing::Values(LedgeCase{0.2f, true}, LedgeCase{2.0f, false}));

TEST(CharacterOnHills, RidesOverAHeightFieldOnItsSurface) {
  auto field = testing::makeField(65, 65, 1.0f, [](float x, float z) {
    return 2.0f * std::sin(x * 0.15f) * std::cos(z * 0.1f) + 0.02f * x;
  });
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(field);
  world.create(desc);
  World::Character character;
  glm::vec3 position{5.0f, field->heightAt(5, 5) + 0.3f, 5.0f};
  for (int i = 0; i < 20; ++i) {
    position = world.moveCharacter({}, character, position, {0, -0.1f, 0}).position;
  }
  for (int frame = 0; frame < 200; ++frame) {
    auto result = world.moveCharacter({}, character, position, {0.15f, -kGravityStep, 0.12f});
    ASSERT_TRUE(result.grounded) << "frame " << frame;
    position = result.position;
    // The body keeps the default pose, so world coordinates can be used directly as field
    // coordinates.
    float ground = field->heightAt(position.x, position.z);
    ASSERT_GT(position.y, ground - 1e-3f) << "frame " << frame;
    ASSERT_LT(position.y, ground + 0.3f) << "frame " << frame;
  }
  // Unhindered, x would reach 5 + 200 * 0.15 = 35 and z 29, both well inside the 64 unit field.
  EXPECT_GT(position.x, 30.0f);
}

// A glancing hit on any obstacle slides along it: a horse-sized character at a gallop (0.2 a
// frame) runs at a wall, a bank, a rock or a tree trunk whose surface at the first touch faces
// `degrees` off straight against the run. In the frames it stays in touch, the part of each
// frame's move along the surface must survive.
enum class Obstacle { Box, Field, Sphere, Capsule };

struct GlanceCase {
  Obstacle obstacle;
  float degrees;
};

std::ostream& operator<<(std::ostream& out, const GlanceCase& c) {
  const char* names[] = {"box", "field", "sphere", "capsule"};
  return out << names[static_cast<int>(c.obstacle)] << "_" << c.degrees;
}

class GlancingHit : public ::testing::TestWithParam<GlanceCase> {
 protected:
  GlancingHit() {
    world.create(testing::floorBox());
    character.radius = 0.45f;
    character.height = 1.8f;
    character.center = {0.0f, 0.95f, 0.0f};
    character.stepOffset = 0.35f;
    character.slopeLimit = 50.0f;
    const float a = glm::radians(GetParam().degrees);
    // The surface's outward direction at the first touch, against a run along +X.
    facing = {-std::cos(a), 0.0f, std::sin(a)};
    const glm::vec3 foot{3.0f, 0.0f, 0.0f};
    switch (GetParam().obstacle) {
      case Obstacle::Box:
        world.create(solid(Shape::box({0.5f, 2, 50}), foot - facing * 0.5f + glm::vec3(0, 2, 0),
                           testing::aboutY(GetParam().degrees)));
        break;
      case Obstacle::Field: {
        // Level, then a 70 degree bank from local x = 20 on, turned so the bank faces `facing`.
        BodyDesc desc;
        desc.shape = Shape::heightField(testing::makeField(
            161, 161, 0.25f, [](float x, float) { return std::max(0.0f, (x - 20.0f) * 2.75f); }));
        desc.pose.rotation = testing::aboutY(GetParam().degrees);
        desc.pose.position = foot - desc.pose.rotation * glm::vec3(20, 0, 20);
        world.create(desc);
        break;
      }
      case Obstacle::Sphere:
        // A rock: its centre below the capsule's lowest core point, as the game's rocks sit.
        reach = character.radius + 0.9f;
        axis = foot - facing * reach + glm::vec3(0, 0.4f, 0);
        world.create(solid(Shape::sphere(0.9f), axis));
        break;
      case Obstacle::Capsule:
        reach = character.radius + 0.45f;
        axis = foot - facing * reach;
        world.create(solid(Shape::capsule(0.45f, 4.0f), axis + glm::vec3(0, 2, 0)));
        break;
    }
  }

  // Outward direction of the surface next to the character (the fixed face of a wall or bank).
  glm::vec3 normalAt(glm::vec3 position) const {
    if (reach == 0.0f) return facing;
    glm::vec3 out = position - axis;
    out.y = 0.0f;
    return glm::normalize(out);
  }

  // How far the capsule's side is from the obstacle's surface.
  float clearance(glm::vec3 position) const {
    if (GetParam().obstacle == Obstacle::Field) {
      // The bank leans back: measure from the capsule's bottom sphere, the part that meets it.
      const glm::vec3 bank = glm::normalize(facing * 2.75f + glm::vec3(0, 1, 0));
      const float core = 0.5f * character.height - character.radius;
      const glm::vec3 bottom = position + glm::vec3(0, character.center.y - core, 0);
      return glm::dot(bottom - glm::vec3(3, 0, 0), bank) - character.radius;
    }
    if (reach == 0.0f) return glm::dot(position - glm::vec3(3, 0, 0), facing) - character.radius;
    glm::vec3 out = position - axis;
    out.y = 0.0f;
    return glm::length(out) - reach;
  }

  World world;
  World::Character character;
  glm::vec3 facing{0.0f};
  glm::vec3 axis{0.0f};
  float reach = 0.0f;
};

TEST_P(GlancingHit, KeepsTheAlongSurfaceSpeed) {
  const glm::vec3 step{0.2f, -kGravityStep, 0.0f};
  const glm::vec3 across{step.x, 0.0f, step.z};
  glm::vec3 position{0.0f};
  bool touched = false;
  float kept = 0.0f;
  int touching = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const glm::vec3 n = normalAt(position);
    const auto result = world.moveCharacter({}, character, position, step);
    if (touched && result.hitSides && touching < 4) {
      // Along the surface, toward where the run leans.
      glm::vec3 along = across - n * glm::dot(across, n);
      const float wanted = glm::length(along);
      if (wanted > 1e-4f) {
        along /= wanted;
        kept += glm::dot(result.position - position, along) / wanted;
        ++touching;
      }
    }
    touched = touched || result.hitSides;
    position = result.position;
    ASSERT_GT(clearance(position), -0.02f) << "went into the obstacle in frame " << frame;
  }
  ASSERT_TRUE(touched) << "never reached the obstacle";
  if (GetParam().degrees < 1.0f) return;  // head on: stopping is right
  if (touching == 0) {
    // Only grazed it: the run went on past it.
    EXPECT_GT(position.x, 0.9f * step.x * 60.0f);
    return;
  }
  kept /= static_cast<float>(touching);
  std::cout << "[ kept     ] " << GetParam() << ": " << kept << "\n";
  EXPECT_GT(kept, 0.9f) << "of the along-surface speed";
}

INSTANTIATE_TEST_SUITE_P(
    Character, GlancingHit, ::testing::ValuesIn([] {
      std::vector<GlanceCase> cases;
      for (Obstacle o : {Obstacle::Box, Obstacle::Field, Obstacle::Sphere, Obstacle::Capsule}) {
        for (float degrees : {0.0f, 15.0f, 30.0f, 45.0f, 60.0f, 75.0f})
          cases.push_back({o, degrees});
      }
      return cases;
    }()),
    [](const auto& info) {
      std::ostringstream name;
      name << info.param;
      return name.str();
    });

TEST(CharacterInput, NonFiniteMovesLeaveItInPlace) {
  World world;
  world.create(testing::floorBox());
  World::Character character;
  glm::vec3 start{1, 0, 1};
  auto result = world.moveCharacter({}, character, start, {NAN, 0, 0});
  EXPECT_EQ(result.position, start);
  // The next move is finite, so only the zero radius can be the reason it is refused.
  character.radius = 0.0f;
  result = world.moveCharacter({}, character, start, {1, 0, 0});
  EXPECT_EQ(result.position, start);
}

}  // namespace
}  // namespace engine::physics
