/*
 * Checks when World::findTriggerEntries calls back: once for a trigger and a moving body that
 * begin to overlap, and not again while they stay together. The world remembers the overlapping
 * pairs from one call to the next, so the tests alternate a change (a new pose or shape, enabling,
 * destroying) with a call and look at what that call reports. Most of them share a fixture with
 * one trigger and one mover. A table at the end checks the overlap test itself for pairs of shapes
 * placed just inside or just outside each other's reach.
 */
#include <vector>

#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::physics {
namespace {

using testing::aboutY;

// The defaulted comparison lets whole vectors of entries be compared with EXPECT_EQ, trigger first
// and other body second.
struct Entry {
  BodyId trigger;
  BodyId other;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// One sphere trigger of radius 1 at the origin and a moving capsule that starts far away.
class TriggerEntries : public ::testing::Test {
 protected:
  TriggerEntries() {
    zone = world.create(testing::trigger(Shape::sphere(1.0f), {0, 0, 0}));
    horse = world.create(testing::mover(Shape::capsule(0.5f, 2.0f), kAway));
  }
  // Stands for one frame of the game. It is not a plain query: each call updates the pairs the
  // world remembers, so a second call without any change in between returns an empty list.
  std::vector<Entry> frame() {
    std::vector<Entry> entries;
    world.findTriggerEntries([&](BodyId trigger, BodyId other) {
      entries.push_back({trigger, other});
    });
    return entries;
  }
  void moveHorse(glm::vec3 position) {
    world.setPose(horse, {position, {1, 0, 0, 0}, glm::vec3(1)});
  }

  static constexpr glm::vec3 kAway{10, 0, 0};
  // The centres are 0.5 apart here while the radii add up to 1.5, so the overlap is clear of
  // rounding. At kAway the gap is 8.5.
  static constexpr glm::vec3 kInside{0.5f, 0, 0};
  World world;
  BodyId zone, horse;
};

TEST_F(TriggerEntries, ReportedOnceOnEntering) {
  EXPECT_TRUE(frame().empty());
  moveHorse(kInside);
  EXPECT_EQ(frame(), (std::vector<Entry>{{zone, horse}}));
  moveHorse({-0.3f, 0.2f, 0});
  EXPECT_TRUE(frame().empty()) << "still inside";
  EXPECT_TRUE(frame().empty()) << "still inside, not moved";
}

TEST_F(TriggerEntries, ReportedAgainAfterLeavingAndComingBack) {
  moveHorse(kInside);
  EXPECT_EQ(frame().size(), 1u);
  moveHorse(kAway);
  // Leaving is not reported by itself, but this call sees the pair apart, so that coming back
  // counts as a new entry.
  EXPECT_TRUE(frame().empty());
  moveHorse(kInside);
  EXPECT_EQ(frame(), (std::vector<Entry>{{zone, horse}}));
}

TEST_F(TriggerEntries, DisabledBodiesTakeNoPart) {
  world.setEnabled(zone, false);
  moveHorse(kInside);
  EXPECT_TRUE(frame().empty());
  world.setEnabled(zone, true);
  EXPECT_EQ(frame().size(), 1u) << "enabling while overlapping is an entry";

  world.setEnabled(horse, false);
  // A call made while the body is disabled ends the pair, which makes enabling it in the same
  // place a fresh entry.
  EXPECT_TRUE(frame().empty());
  world.setEnabled(horse, true);
  EXPECT_EQ(frame().size(), 1u);
}

TEST_F(TriggerEntries, OnlyMovingBodiesEnter) {
  // This box overlaps the zone but is not marked as moving, and the horse is still far away.
  world.create(testing::solid(Shape::box(glm::vec3(0.5f)), {0, 0, 0}));
  EXPECT_TRUE(frame().empty());
}

TEST_F(TriggerEntries, StaleIdAfterDestroyIsHarmless) {
  moveHorse(kInside);
  EXPECT_EQ(frame().size(), 1u);
  world.destroy(zone);
  EXPECT_FALSE(world.alive(zone));
  EXPECT_TRUE(frame().empty());
  // Every call with the stale id does nothing, including on a body reusing its slot.
  BodyId reused = world.create(testing::trigger(Shape::sphere(1.0f), {0, 0, 0}));
  // The new body takes the freed index, so an index alone does not identify a body. The ids still
  // differ, and that difference is what lets the world reject the old one.
  EXPECT_EQ(reused.index, zone.index);
  EXPECT_NE(reused, zone);
  // Had the disabling, the move or the destroying below reached the reused body, the entry
  // expected at the end would not come.
  world.setEnabled(zone, false);
  world.setPose(zone, {kAway, {1, 0, 0, 0}, glm::vec3(1)});
  world.setShape(zone, Shape::sphere(0.1f));
  world.destroy(zone);
  EXPECT_TRUE(world.alive(reused));
  EXPECT_EQ(frame(), (std::vector<Entry>{{reused, horse}}));
  EXPECT_FALSE(world.alive(BodyId{}));
  // An index far beyond the bodies created here must be answered with false, just like a default
  // id.
  EXPECT_FALSE(world.alive(BodyId{12345, 1}));
}

TEST_F(TriggerEntries, DestroyedMoverLeavesItsPairs) {
  moveHorse(kInside);
  EXPECT_EQ(frame().size(), 1u);
  world.destroy(horse);
  EXPECT_TRUE(frame().empty());
  // A body created inside the trigger counts as entering. It must not inherit the destroyed
  // horse's pair, which would hide the entry.
  BodyId foal = world.create(testing::mover(Shape::sphere(0.3f), kInside));
  EXPECT_EQ(frame(), (std::vector<Entry>{{zone, foal}}));
}

TEST_F(TriggerEntries, CallbackMayDestroyBodiesOfLaterPairs) {
  // Both triggers cover the horse's next position, so a single call finds two new pairs.
  BodyId second = world.create(testing::trigger(Shape::sphere(1.0f), {0.2f, 0, 0}));
  moveHorse(kInside);
  int calls = 0;
  world.findTriggerEntries([&](BodyId trigger, BodyId) {
    ++calls;
    // Whichever pair comes first destroys the other trigger, so the test does not depend on the
    // order of the pairs. The second pair must then be dropped instead of being passed on with a
    // dead id.
    world.destroy(trigger == zone ? second : zone);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(frame().empty());
}

TEST_F(TriggerEntries, ShapeChangeCountsAtTheNextCall) {
  // The reach is 1 + 0.5 = 1.5 against a distance of 3. With the zone's radius raised to 3 it
  // becomes 3.5, so the horse enters without having moved.
  moveHorse({3, 0, 0});
  EXPECT_TRUE(frame().empty());
  world.setShape(zone, Shape::sphere(3.0f));
  EXPECT_EQ(frame().size(), 1u);
}

TEST(TriggerWalk, EachTriggerAlongAPathEntersOnce) {
  // A line of small triggers over many grid cells, walked through by a sphere.
  World world;
  std::vector<BodyId> carrots;
  for (int i = 0; i < 100; ++i) {
    carrots.push_back(world.create(testing::trigger(Shape::sphere(0.4f), {i * 3.0f, 0, 0})));
  }
  BodyId horse = world.create(testing::mover(Shape::sphere(0.5f), {-5, 0, 0}));
  std::vector<int> entries(carrots.size(), 0);
  // Each trigger is touched within 0.4 + 0.5 = 0.9 of its centre, a stretch of 1.8 that steps of
  // 0.25 cannot jump over. The centres are 3 apart, so the horse leaves one before it reaches the
  // next, and 305 lies past the last at 297.
  for (float x = -5; x < 305; x += 0.25f) {
    world.setPose(horse, {{x, 0, 0}, {1, 0, 0, 0}, glm::vec3(1)});
    world.findTriggerEntries([&](BodyId trigger, BodyId other) {
      EXPECT_EQ(other, horse);
      // Counting by index needs the triggers' indices to be below their number, so they are
      // created first in a fresh world.
      ++entries[trigger.index];
    });
  }
  for (size_t i = 0; i < carrots.size(); ++i) EXPECT_EQ(entries[carrots[i].index], 1) << i;
}

struct OverlapCase {
  const char* name;
  Shape triggerShape;
  glm::quat triggerRotation;
  Shape moverShape;
  glm::vec3 moverPosition;
  bool enters;
};

std::ostream& operator<<(std::ostream& out, const OverlapCase& c) {
  return out << c.name;
}

class TriggerShapes : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TriggerShapes, EnterWhenTheShapesOverlap) {
  const OverlapCase& c = GetParam();
  World world;
  world.create(testing::trigger(c.triggerShape, {0, 0, 0}, c.triggerRotation));
  world.create(testing::mover(c.moverShape, c.moverPosition));
  int entries = 0;
  // The world is new, so an overlap that exists from the start is reported by this first call.
  world.findTriggerEntries([&](BodyId, BodyId) { ++entries; });
  EXPECT_EQ(entries, c.enters ? 1 : 0);
}

const glm::quat kNoTurn{1, 0, 0, 0};
// The half size is 1, so the faces are 1 from the centre and the vertical edges, seen from above,
// are 1.414 away.
const Shape kCube = Shape::box(glm::vec3(1.0f));
const Shape kBall = Shape::sphere(0.5f);
const Shape kUpright = Shape::capsule(0.5f, 3.0f);  // core from y = -1 to 1

// Working: a face at 1 plus the ball's 0.5 gives a limit of 1.5 between 1.45 and 1.55. Turned by
// 45 degrees the edge at 1.414 moves it to 1.914, between 1.85 and 1.95. A ball at (1.4, 1.4) is
// 0.566 from the edge at (1, 1), more than its radius. The spheres at (1, 1.2) are 1.562 apart,
// over 1.5. The crossing capsules' cores are 0.8 apart when they touch and about 1.32 when they do
// not, against radii adding up to 1.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerShapes,
    ::testing::Values(
        OverlapCase{"box_sphere_in", kCube, kNoTurn, kBall, {1.45f, 0, 0}, true},
        OverlapCase{"box_sphere_out", kCube, kNoTurn, kBall, {1.55f, 0, 0}, false},
        // Near a corner the sphere must reach the corner, not just the faces' planes.
        OverlapCase{"box_sphere_corner_out", kCube, kNoTurn, kBall, {1.4f, 1.4f, 0}, false},
        OverlapCase{"box_turned_sphere_in", kCube, aboutY(45), kBall, {1.85f, 0, 0}, true},
        OverlapCase{"box_turned_sphere_out", kCube, aboutY(45), kBall, {1.95f, 0, 0}, false},
        OverlapCase{"box_capsule_in", kCube, kNoTurn, kUpright, {1.45f, 2.0f, 0}, true},
        OverlapCase{"box_capsule_above", kCube, kNoTurn, kUpright, {0, 2.55f, 0}, false},
        OverlapCase{"box_box_in", kCube, kNoTurn, Shape::box(glm::vec3(0.5f)), {1.45f, 0, 0}, true},
        OverlapCase{"box_turned_box_out",
                    kCube,
                    aboutY(45),
                    Shape::box(glm::vec3(0.5f)),
                    {1.95f, 0, 0},
                    false},
        OverlapCase{"box_turned_box_in",
                    kCube,
                    aboutY(45),
                    Shape::box(glm::vec3(0.5f)),
                    {1.85f, 0, 0},
                    true},
        OverlapCase{"sphere_sphere_in", Shape::sphere(1.0f), kNoTurn, kBall, {1.45f, 0, 0}, true},
        OverlapCase{
            "sphere_sphere_out", Shape::sphere(1.0f), kNoTurn, kBall, {1.0f, 1.2f, 0}, false},
        OverlapCase{
            "sphere_capsule_in", Shape::sphere(1.0f), kNoTurn, kUpright, {0, 2.45f, 0}, true},
        OverlapCase{"capsule_lying_capsule_in",
                    kUpright,
                    testing::aboutZ(90),
                    kUpright,
                    {1.8f, 0.95f, 0},
                    true},
        OverlapCase{"capsule_lying_capsule_out",
                    kUpright,
                    testing::aboutZ(90),
                    kUpright,
                    {1.8f, 1.05f + 1.0f, 0},
                    false},
        OverlapCase{"capsule_sphere_out", kUpright, kNoTurn, kBall, {1.05f, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics
