/*
 * Tests where the camera is put so that it keeps the horse in view. clearCameraPlace takes the
 * camera, the horse and a wanted position and returns a place clear of obstacles; standCamera then
 * moves the camera there and turns it to the horse. The scenes share one horse at the origin and
 * add a wall, a fence or a hill. Results are checked either as a distance along the line from the
 * horse's eye point to the wanted place, or as a height above the ground.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "camera_fixture.h"
#include "engine/physics/colliders.h"
#include "game/cameras/camera_sight.h"

namespace game::testing {
namespace {

// A horse at the origin with its body, a side collider on the camera's side and a trigger; a
// camera that draws every layer but 5; whatever a case adds.
std::string sightScene(const std::string& extra) {
  // The mask -33 has every bit set but bit 5, whose value is 32. The sight line passes through
  // both the Side sphere and the Pickup trigger, so counting either as an obstacle would pull the
  // camera in and fail the first case.
  return R"({"objects": [
    {"name": "Horse", "components": [
       {"type": "CapsuleCollider", "radius": 0.45, "height": 1.8, "center": [0, 0.95, 0]}],
     "children": [
       {"name": "Side", "position": [0, 1.6, -1.2],
        "components": [{"type": "SphereCollider", "radius": 0.75}]},
       {"name": "Pickup", "position": [0, 1.8, -2.5],
        "components": [{"type": "SphereCollider", "radius": 0.8, "isTrigger": true}]}]},
    {"name": "MainCamera", "components": [{"type": "Camera", "cullingMask": -33}]})" +
         extra + "]}";
}

constexpr engine::Vec3 kEye{0.0f, kSightHeight, 0.0f};
constexpr engine::Vec3 kBehind{0.0f, 2.7f, -6.5f};

struct SightCase {
  const char* name;
  // JSON for further scene objects. It starts with a comma because it is appended straight after
  // the camera's entry.
  std::string objects;
  engine::Vec3 wanted;
  float along;  // how far from the eye toward `wanted` the camera ends; < 0: at `wanted`
  friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }
};

class CameraSight : public CameraTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(CameraSight, TheCameraStandsBeforeWhatBlocksItsViewOfTheHorse) {
  const SightCase c = GetParam();
  load(sightScene(c.objects));
  const engine::Vec3 place = clearCameraPlace(object("MainCamera"), object("Horse"), c.wanted);
  // A negative distance stands for "not moved", and 0 gives the eye point itself.
  const engine::Vec3 expected =
      c.along < 0.0f ? c.wanted : kEye + glm::normalize(c.wanted - kEye) * c.along;
  EXPECT_NEAR(place.x, expected.x, 1e-3f);
  EXPECT_NEAR(place.y, expected.y, 1e-3f);
  EXPECT_NEAR(place.z, expected.z, 1e-3f);
}

// The wall's near face is 2.85 behind the horse; the sight line runs 6.5 back and 1.5 up.
const float kToWall = 2.85f / (6.5f / glm::length(kBehind - kEye));

// For the wall between, the sight line is 6.67 long for 6.5 back, so a face 2.85 behind is met
// after about 2.92, and the camera stops kObstacleGap short of it. The wall hard behind leaves no
// room for that, and the distance ends at 0 instead of going negative.
INSTANTIATE_TEST_SUITE_P(
    Scenes, CameraSight,
    ::testing::Values(
        SightCase{"nothing in the way, the horse's own colliders and a trigger aside", "", kBehind,
                  -1.0f},
        SightCase{"a wall between",
                  R"(, {"name": "Wall", "position": [0, 0, -3], "components": [
                       {"type": "BoxCollider", "size": [10, 6, 0.3], "center": [0, 3, 0]}]})",
                  kBehind, kToWall - kObstacleGap},
        SightCase{"a wall beyond the camera",
                  R"(, {"name": "Wall", "position": [0, 0, -9], "components": [
                       {"type": "BoxCollider", "size": [10, 6, 0.3], "center": [0, 3, 0]}]})",
                  kBehind, -1.0f},
        SightCase{"a wall on a layer the camera does not draw",
                  R"(, {"name": "Wall", "layer": 5, "position": [0, 0, -3], "components": [
                       {"type": "BoxCollider", "size": [10, 6, 0.3], "center": [0, 3, 0]}]})",
                  kBehind, -1.0f},
        SightCase{"a wall hard behind the horse: the camera comes to the horse's back",
                  R"(, {"name": "Wall", "position": [0, 0, -0.45], "components": [
                       {"type": "BoxCollider", "size": [10, 6, 0.3], "center": [0, 3, 0]}]})",
                  kBehind, 0.0f}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so spaces and punctuation are
      // dropped. The names must still differ within their first 40 characters, or GoogleTest
      // rejects the duplicates.
      std::string name;
      for (const char ch : std::string(info.param.name)) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      }
      return name.substr(0, 40);
    });

TEST_F(CameraTest, OverALowFenceHardBehindTheHorseTheCameraLooksFromHigherUp) {
  // The fence is 1.4 high with its near face 0.75 behind the horse. There the direct line has
  // climbed only from 1.2 to about 1.37, so it just hits the top, and a slightly higher view
  // clears it.
  load(sightScene(R"(, {"name": "Fence", "position": [0, 0, -0.9], "components": [
       {"type": "BoxCollider", "size": [10, 1.4, 0.3], "center": [0, 0.7, 0]}]})"));
  const engine::Vec3 place = clearCameraPlace(object("MainCamera"), object("Horse"), kBehind);
  EXPECT_LT(place.z, -4.0f) << "out beyond the fence, not in the horse's back";
  EXPECT_GT(place.y, kBehind.y) << "higher than wanted";
}

// Where nothing else stands, the ground is an obstacle too.
class CameraOverGround : public CameraTest {
 protected:
  void loadHill() {
    // The hill is centred at z = -7 with a radius of 3, so the wanted place at z = -6.5 lies
    // within it.
    load(sightScene(R"(, {"name": "Ground", "components": [{"type": "TerrainCollider",
         "size": [60, 0, 60], "cellSize": 1, "hills": [[0, -7, 5]], "hillRadius": 3}]})"));
  }
  float groundBelow(engine::Vec3 at) {
    // Casts down from 50 to 50 below zero. A miss is recorded as a failure and 0 returned, so the
    // empty result is not read.
    auto hit = engine::raycast({at.x, 50.0f, at.z}, -engine::kUp, 100.0f);
    EXPECT_TRUE(hit.has_value());
    return hit ? hit->point.y : 0.0f;
  }
};

TEST_F(CameraOverGround, AHillBehindTheHorseBringsTheCameraInFrontOfItAboveTheGround) {
  loadHill();
  const engine::Vec3 place = clearCameraPlace(object("MainCamera"), object("Horse"), kBehind);
  EXPECT_GT(place.z, -6.0f) << "in front of the hill, which stands higher than the camera";
  EXPECT_GE(place.y, groundBelow(place) + kGroundClearance - 1e-3f);
  // A cosine within 0.02 of 1 allows about 11 degrees off the line, room for a lift to keep the
  // ground clearance.
  EXPECT_NEAR(glm::dot(glm::normalize(place - kEye), glm::normalize(kBehind - kEye)), 1.0f, 0.02f)
      << "still on the line of sight";
}

TEST_F(CameraOverGround, ACameraWantedUnderTheGroundEndsAboveIt) {
  loadHill();
  // One place is 2 below zero height, the other just 0.05 above it, so both a buried and a barely
  // raised camera are tried.
  for (const engine::Vec3 wanted : {engine::Vec3(4, -2, 3), engine::Vec3(-8, 0.05f, 0)}) {
    const engine::Vec3 place = clearCameraPlace(object("MainCamera"), object("Horse"), wanted);
    EXPECT_GE(place.y, groundBelow(place) + kGroundClearance - 1e-3f)
        << "wanted " << wanted.x << ", " << wanted.y << ", " << wanted.z;
  }
}

TEST_F(CameraOverGround, StandCameraLooksAtTheHorseFromTheClearPlace) {
  loadHill();
  engine::Transform& camera = object("MainCamera");
  standCamera(camera, object("Horse"), kBehind);
  // Calling it again after the camera has moved must give the same place, so the answer may not
  // depend on where the camera stands.
  EXPECT_EQ(camera.position(), clearCameraPlace(camera, object("Horse"), kBehind));
  // The horse is at the origin, so the direction to it is the camera's position negated.
  EXPECT_NEAR(glm::dot(camera.forward(), glm::normalize(-camera.position())), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game::testing
