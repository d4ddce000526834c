/*
 * Checks the distance, point, normal and body that World::raycast reports, in worlds small enough
 * to work out by hand. Tables of cases drive the box row and the placed shapes: each case builds a
 * fresh world, casts one ray and compares the result with numbers from plain geometry. Further
 * tests cover trigger and layer filtering, a body that moves, and height fields whose surface is
 * known by formula. One randomised test instead puts the same bodies into two worlds with
 * different cell sizes and needs both to agree. Distances are in world units along the ray,
 * whatever the length of the direction.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::physics {
namespace {

using testing::aboutY;
using testing::aboutZ;
using testing::solid;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Serves both as the sine and cosine of 45 degrees and as the distance from the centre of a unit
// square to its corner.
constexpr float kSqrtHalf = 0.70710678f;

struct RayCase {
  const char* name;
  glm::vec3 origin;
  glm::vec3 direction;
  float maxDistance;
  std::uint64_t expectedUser;  // 0: no hit
  float expectedDistance;
};

// GoogleTest prints parameters through this operator, so a failing case shows its name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RayCase& c) {
  return out << c.name;
}

// Three unit boxes in a row along +Z at z = 5, 10 and 15 (users 1, 2, 3).
class RowOfBoxes : public ::testing::TestWithParam<RayCase> {
 protected:
  RowOfBoxes() {
    for (int i = 1; i <= 3; ++i) {
      // With a half size of 0.5 the faces towards the origin lie at z = 4.5, 9.5 and 14.5.
      BodyDesc desc = solid(Shape::box(glm::vec3(0.5f)), {0.0f, 0.0f, 5.0f * i});
      // Users start at 1 because the case table keeps 0 for "no hit".
      desc.user = static_cast<std::uint64_t>(i);
      world.create(desc);
    }
  }
  World world;
};

TEST_P(RowOfBoxes, ReportsTheNearestHitWithinTheDistance) {
  const RayCase& c = GetParam();
  auto hit = world.raycast(c.origin, c.direction, c.maxDistance);
  if (c.expectedUser == 0) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  // The assertion ends the test here on a miss, since the lines below dereference the optional.
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->user, c.expectedUser);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
  // Normalising must wait until the no-hit cases have returned: the zero direction among them
  // would give NaN. For the others it turns a direction such as (0, 0, 3) into a unit step, so the
  // expected distance stays 4.5.
  glm::vec3 unit = glm::normalize(c.direction);
  EXPECT_NEAR(glm::distance(hit->point, c.origin + unit * c.expectedDistance), 0.0f, 1e-4f);
  // The rays that hit run along Z and meet a face square on, so the outward normal is exactly
  // opposite to the ray.
  EXPECT_NEAR(glm::dot(hit->normal, unit), -1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Raycast, RowOfBoxes,
    ::testing::Values(RayCase{"forward_hits_first", {0, 0, 0}, {0, 0, 1}, kInf, 1, 4.5f},
                      RayCase{"unnormalised_direction", {0, 0, 0}, {0, 0, 3}, kInf, 1, 4.5f},
                      RayCase{"backward_hits_last", {0, 0, 20}, {0, 0, -1}, kInf, 3, 4.5f},
                      RayCase{"between_boxes", {0, 0, 7.5f}, {0, 0, 1}, kInf, 2, 2.0f},
                      RayCase{
                          "starting_inside_skips_that_box", {0, 0, 5}, {0, 0, 1}, kInf, 2, 4.5f},
                      RayCase{"short_of_the_first", {0, 0, 0}, {0, 0, 1}, 4.4f, 0, 0},
                      RayCase{"exactly_at_the_first", {0, 0, 0}, {0, 0, 1}, 4.5f, 1, 4.5f},
                      RayCase{"above_the_row", {0, 0.6f, 0}, {0, 0, 1}, kInf, 0, 0},
                      RayCase{"pointing_away", {0, 0, 0}, {0, 0, -1}, kInf, 0, 0},
                      RayCase{"zero_direction", {0, 0, 0}, {0, 0, 0}, kInf, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One shape with a full pose and one ray. The expected values are in world space, after scale,
// rotation and position have been applied.
struct PlacedShapeCase {
  const char* name;
  Shape shape;
  Pose pose;
  glm::vec3 origin;
  glm::vec3 direction;
  bool hits;
  float expectedDistance;
  glm::vec3 expectedNormal;  // zero: not checked
};

std::ostream& operator<<(std::ostream& out, const PlacedShapeCase& c) {
  return out << c.name;
}

class PlacedShapes : public ::testing::TestWithParam<PlacedShapeCase> {};

TEST_P(PlacedShapes, RotationAndScaleMoveTheSurface) {
  const PlacedShapeCase& c = GetParam();
  World world;
  BodyDesc desc;
  desc.shape = c.shape;
  desc.pose = c.pose;
  world.create(desc);
  auto hit = world.raycast(c.origin, c.direction, kInf);
  // Comparing the two flags covers hits and misses alike. Once it has passed, the return below is
  // enough to keep an empty result from being dereferenced.
  ASSERT_EQ(hit.has_value(), c.hits);
  if (!c.hits) return;
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
  if (c.expectedNormal != glm::vec3(0.0f)) {
    EXPECT_NEAR(glm::distance(hit->normal, c.expectedNormal), 0.0f, 1e-4f);
  }
}

const Shape kUnitBox = Shape::box(glm::vec3(0.5f));

INSTANTIATE_TEST_SUITE_P(
    Raycast, PlacedShapes,
    ::testing::Values(
        // The right-hand front face of a box turned 45 degrees about Y.
        PlacedShapeCase{"box_turned_45",
                        kUnitBox,
                        {{0, 0, 5}, aboutY(45), glm::vec3(1)},
                        {0.2f, 0, 0},
                        {0, 0, 1},
                        true,
                        5.2f - kSqrtHalf,
                        {kSqrtHalf, 0, -kSqrtHalf}},
        PlacedShapeCase{"box_stretched_in_x_hit",
                        kUnitBox,
                        {{0, 0, 10}, {1, 0, 0, 0}, {4, 1, 1}},
                        {1.5f, 0, 0},
                        {0, 0, 1},
                        true,
                        9.5f,
                        {0, 0, -1}},
        PlacedShapeCase{"box_stretched_in_x_missed",
                        kUnitBox,
                        {{0, 0, 10}, {1, 0, 0, 0}, {4, 1, 1}},
                        {2.5f, 0, 0},
                        {0, 0, 1},
                        false,
                        0,
                        {}},
        // Stretched along local Z, then turned so local Z runs along world X.
        PlacedShapeCase{"box_stretched_then_turned",
                        kUnitBox,
                        {{0, 0, 10}, aboutY(90), {1, 1, 6}},
                        {-10, 0, 10},
                        {1, 0, 0},
                        true,
                        7.0f,
                        {-1, 0, 0}},
        PlacedShapeCase{"box_with_offset_center",
                        Shape::box(glm::vec3(0.5f), {0, 0, 2}),
                        {{0, 0, 10}, {1, 0, 0, 0}, {1, 1, 1}},
                        {0, 0, 0},
                        {0, 0, 1},
                        true,
                        11.5f,
                        {0, 0, -1}},
        PlacedShapeCase{"sphere_takes_largest_scale",
                        Shape::sphere(0.5f),
                        {{0, 0, 10}, {1, 0, 0, 0}, {1, 3, 1}},
                        {0, 0, 0},
                        {0, 0, 1},
                        true,
                        8.5f,
                        {0, 0, -1}},
        // A capsule of height 3 lying along X: core from x = -1 to 1, radius 0.5.
        PlacedShapeCase{"capsule_side",
                        Shape::capsule(0.5f, 3.0f),
                        {{0, 0, 10}, aboutZ(90), glm::vec3(1)},
                        {0.9f, 0, 0},
                        {0, 0, 1},
                        true,
                        9.5f,
                        {0, 0, -1}},
        PlacedShapeCase{"capsule_cap",
                        Shape::capsule(0.5f, 3.0f),
                        {{0, 0, 10}, aboutZ(90), glm::vec3(1)},
                        {1.4f, 0, 0},
                        {0, 0, 1},
                        true,
                        9.7f,
                        {0.8f, 0, -0.6f}},
        PlacedShapeCase{"capsule_past_the_cap",
                        Shape::capsule(0.5f, 3.0f),
                        {{0, 0, 10}, aboutZ(90), glm::vec3(1)},
                        {1.6f, 0, 0},
                        {0, 0, 1},
                        false,
                        0,
                        {}},
        PlacedShapeCase{"capsule_end_on",
                        Shape::capsule(0.5f, 3.0f),
                        {{0, 0, 10}, aboutZ(90), glm::vec3(1)},
                        {-10, 0, 10},
                        {1, 0, 0},
                        true,
                        8.5f,
                        {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger at z = 5 stands in front of a solid wall at z = 10 on the same ray, so the user that
// comes back tells which of the two the filters let through.
class RaycastFilters : public ::testing::Test {
 protected:
  RaycastFilters() {
    BodyDesc zone = testing::trigger(kUnitBox, {0, 0, 5});
    zone.user = 1;
    triggerBody = world.create(zone);
    BodyDesc wall = solid(kUnitBox, {0, 0, 10});
    wall.user = 2;
    // Layer n is selected by bit n of the ray's mask, here 1u << 3. The trigger keeps the default
    // layer.
    wall.layer = 3;
    wallBody = world.create(wall);
  }
  std::uint64_t userHit(std::uint32_t mask = ~0u, bool hitTriggers = false) const {
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, kInf, mask, hitTriggers);
    // Returning 0 for a miss is unambiguous because both bodies have a user other than 0.
    return hit ? hit->user : 0;
  }
  World world;
  BodyId triggerBody, wallBody;
};

TEST_F(RaycastFilters, TriggersAreSkippedUnlessAskedFor) {
  EXPECT_EQ(userHit(), 2u);
  // With triggers included the nearer body wins, so the zone hides the wall.
  EXPECT_EQ(userHit(~0u, true), 1u);
}

TEST_F(RaycastFilters, LayerMaskSelectsBodies) {
  EXPECT_EQ(userHit(1u << 3), 2u);
  // This mask has each bit but the wall's. The zone cannot take the wall's place, as triggers are
  // still left out by default.
  EXPECT_EQ(userHit(~(1u << 3)), 0u);
}

TEST_F(RaycastFilters, DisabledAndDestroyedBodiesAreNotHit) {
  world.setEnabled(wallBody, false);
  EXPECT_EQ(userHit(), 0u);
  // Disabling keeps the body and its id, so it can be switched on again. Destroying ends the id,
  // which is why that step comes last.
  world.setEnabled(wallBody, true);
  EXPECT_EQ(userHit(), 2u);
  world.destroy(wallBody);
  EXPECT_EQ(userHit(), 0u);
}

TEST_F(RaycastFilters, HitNamesTheBody) {
  auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, kInf);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, wallBody);
}

// The box is created at the origin and then moved far off, so the ray at the old place must stop
// finding it and a ray at the new place must start to. Its top is at y = 0.5, which a ray from y =
// 5 meets after 4.5.
TEST(RaycastMoves, FollowsPoseChangesAcrossTheGrid) {
  World world;
  BodyId box = world.create(solid(kUnitBox, {0, 0, 0}));
  ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
  world.setPose(box, {{100, 0, -40}, {1, 0, 0, 0}, glm::vec3(1)});
  EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
  auto hit = world.raycast({100, 5, -40}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
}

// The grid walk must find exactly what testing every body finds. One huge cell makes the second
// world test every body on every ray.
TEST(RaycastGrid, AgreesWithTestingEveryBody) {
  World gridded(WorldSettings{2.0f, 64});
  World flat(WorldSettings{1e6f, 64});
  // The fixed seed gives the same sequence of random numbers on each run, so a ray number printed
  // by a failure can be looked up again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-60.0f, 60.0f);
  std::uniform_real_distribution<float> size(0.2f, 3.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  for (int i = 0; i < 400; ++i) {
    BodyDesc desc;
    int kind = i % 3;
    desc.shape = kind == 0   ? Shape::box({size(random), size(random), size(random)})
                 : kind == 1 ? Shape::sphere(size(random))
                             : Shape::capsule(size(random) * 0.5f, size(random) * 3.0f);
    // Heights are squeezed to -6 to 6 while X and Z spread over -60 to 60. The bodies form a flat
    // layer over many cells of size 2.
    desc.pose = {{spread(random), spread(random) * 0.1f, spread(random)},
                 aboutY(angle(random)) * aboutZ(angle(random)),
                 glm::vec3(1.0f)};
    desc.user = static_cast<std::uint64_t>(i + 1);
    // Both worlds get the same description, so the comparison holds whatever values were drawn.
    gridded.create(desc);
    flat.create(desc);
  }
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    glm::vec3 origin{spread(random), spread(random) * 0.1f, spread(random)};
    glm::vec3 direction{spread(random), spread(random) * 0.05f, spread(random)};
    // Odd rays are unlimited and even ones stop at 40, so the walk is compared with and without an
    // end.
    float maxDistance = i % 2 ? kInf : 40.0f;
    auto a = gridded.raycast(origin, direction, maxDistance);
    auto b = flat.raycast(origin, direction, maxDistance);
    ASSERT_EQ(a.has_value(), b.has_value()) << "ray " << i;
    // Two misses count as agreement. For hits the distance is compared, not which body was hit.
    if (!a) continue;
    ++hits;
    EXPECT_NEAR(a->distance, b->distance, 1e-4f) << "ray " << i;
  }
  // Without a minimum number of hits the test would also pass if both worlds missed each ray.
  EXPECT_GT(hits, 100);
}

// Heights of a tilted plane are exact on the triangles, so hits can be checked by formula.
float tilted(float x, float z) {
  return 0.1f * x + 0.05f * z;
}

TEST(RaycastHeightField, HitsTheSurfaceFromAbove) {
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(testing::makeField(11, 11, 1.0f, tilted));
  world.create(desc);
  // The plane's height here is 0.33 + 0.235 = 0.565, so the ray travels 9.435.
  auto hit = world.raycast({3.3f, 10, 4.7f}, {0, -1, 0}, kInf);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, tilted(3.3f, 4.7f), 1e-4f);
  EXPECT_NEAR(hit->distance, 10.0f - tilted(3.3f, 4.7f), 1e-4f);
  // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz), here built from the slopes
  // 0.1 and 0.05 of tilted().
  glm::vec3 normal = glm::normalize(glm::vec3(-0.1f, 1.0f, -0.05f));
  EXPECT_NEAR(glm::distance(hit->normal, normal), 0.0f, 1e-4f);
}

TEST(RaycastHeightField, SlantedRayMeetsThePlane) {
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(testing::makeField(11, 11, 1.0f, tilted));
  world.create(desc);
  glm::vec3 origin{1, 3, 1};
  glm::vec3 direction = glm::normalize(glm::vec3(1, -1, 1));
  auto hit = world.raycast(origin, direction, kInf);
  ASSERT_TRUE(hit);
  // On the ray, y - height(x, z) falls from 3 - 0.15 at rate 1 + 0.15 per unit of parameter.
  float s = (3.0f - tilted(1, 1)) / 1.15f;
  // One unit of s moves 1 along each of the three axes, a length of sqrt(3). With s = 2.85 / 1.15
  // = 2.478 the distance is about 4.292, and the hit at x = z = 3.478 is well inside the field.
  EXPECT_NEAR(hit->distance, s * std::sqrt(3.0f), 1e-3f);
}

TEST(RaycastHeightField, MissesFromBelowAndOutside) {
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(testing::makeField(11, 11, 1.0f, tilted));
  world.create(desc);
  // The surface is one-sided: this ray crosses the plane at y = 0.45 from below and must report
  // nothing.
  EXPECT_FALSE(world.raycast({3, -5, 3}, {0, 1, 0}, kInf));
  // The last samples are at x = 10, so x = 12 is outside.
  EXPECT_FALSE(world.raycast({12, 10, 5}, {0, -1, 0}, kInf));
  // The surface is 9.55 below the origin of this ray, beyond its limit of 5.
  EXPECT_FALSE(world.raycast({3, 10, 3}, {0, -1, 0}, 5.0f));
}

TEST(RaycastHeightField, PoseMovesAndScalesTheField) {
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(testing::makeField(11, 11, 1.0f, tilted));
  // The pose places sample (0, 0) at world (100, 50), as the field is not centred on its position.
  // The scale of 2 stretches the cells, and the 3 multiplies the heights.
  desc.pose = {{100, 0, 50}, {1, 0, 0, 0}, {2, 3, 2}};
  world.create(desc);
  // World (104, 56) is local (2, 3): height 0.35, tripled.
  auto hit = world.raycast({104, 10, 56}, {0, -1, 0}, kInf);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.05f, 1e-4f);
}

TEST(RaycastHeightField, SideOfAHillAndAgreementWithHeightAt) {
  // A single peak of height 3 at sample (5, 5).
  auto field = testing::makeField(
      11, 11, 1.0f, [](float x, float z) { return x == 5.0f && z == 5.0f ? 3.0f : 0.0f; });
  World world;
  BodyDesc desc;
  desc.shape = Shape::heightField(field);
  world.create(desc);
  // Along z = 4.9 the surface rises from 0 at x = 4 to 3 at x = 5.
  auto side = world.raycast({0, 1, 4.9f}, {1, 0, 0}, kInf);
  ASSERT_TRUE(side);
  // The expected value depends on how the cell is split into triangles. With the diagonal from (4,
  // 4) to (5, 5) the height at the hit is 3 times the fraction along x, which reaches 1 at one
  // third. With the other diagonal the ray would hit at about x = 4.433 instead.
  EXPECT_NEAR(side->distance, 4.0f + 1.0f / 3.0f, 1e-4f);

  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(0.0f, 10.0f);
  for (int i = 0; i < 200; ++i) {
    float x = across(random), z = across(random);
    // Starting at y = 20 clears the peak, and x and z stay within the field's 0 to 10, so each ray
    // has to hit.
    auto down = world.raycast({x, 20, z}, {0, -1, 0}, kInf);
    ASSERT_TRUE(down);
    // raycast and heightAt must agree on the same triangles. Blending the four corners of a cell
    // smoothly in only one of them would show up around the peak.
    EXPECT_NEAR(down->point.y, field->heightAt(x, z), 1e-4f) << x << ", " << z;
  }
}

}  // namespace
}  // namespace engine::physics
