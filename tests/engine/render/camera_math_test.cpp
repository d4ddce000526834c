/*
 * Checks the camera's conversions between world points, screen pixels and rays, and its projection
 * and viewport. Tests over several poses compare results with the camera's own forward, right and
 * up vectors, so they hold for any rotation. The remaining tests use simple poses with numbers
 * worked out by hand to fix the handedness, clip depth range and viewport rounding to pixels.
 * Screen points count from the lower left corner and carry the distance along forward in z.
 */
#include "engine/render/camera_math.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// A 3:2 screen whose centre is (480, 320), the numbers used throughout the tests below.
constexpr glm::vec2 kScreen{960.0f, 640.0f};

// Rotation from Euler degrees as the engine defines it: z, then x, then y about world axes.
glm::quat euler(float x, float y, float z) {
  return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose {
  const char* name;
  glm::vec3 position;
  glm::vec3 eulerDegrees;
};
void PrintTo(const Pose& c, std::ostream* os) {
  *os << c.name;
}

class CameraPoses : public ::testing::TestWithParam<Pose> {
 protected:
  CameraView camera() const {
    CameraView view;
    view.position = GetParam().position;
    const glm::vec3 e = GetParam().eulerDegrees;
    view.rotation = euler(e.x, e.y, e.z);
    return view;
  }
};

TEST_P(CameraPoses, CentreRayRunsAlongForwardFromTheNearPlane) {
  // Both projections must agree on the centre ray. Its origin lies on the near plane, not at the
  // camera position.
  for (bool orthographic : {false, true}) {
    CameraView view = camera();
    view.orthographic = orthographic;
    const Ray ray = screenPointToRay(view, kScreen * 0.5f, kScreen);
    expectNear(ray.direction, cameraForward(view));
    expectNear(ray.origin, view.position + cameraForward(view) * view.nearClip);
  }
}

TEST_P(CameraPoses, PointsRightOfAndAboveTheCameraLandRightOfAndAboveCentre) {
  const CameraView view = camera();
  const glm::vec3 ahead = view.position + cameraForward(view) * 10.0f;
  const glm::vec3 centre = worldToScreenPoint(view, ahead, kScreen);
  EXPECT_NEAR(centre.x, 480.0f, 0.01f);
  EXPECT_NEAR(centre.y, 320.0f, 0.01f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-3f);

  const glm::vec3 right = worldToScreenPoint(view, ahead + cameraRight(view), kScreen);
  // With a 60 degree view, one unit sideways at distance 10 is about 320 / (10 * tan 30°) = 55
  // pixels, so the margin of 10 checks the direction and not the exact scale.
  EXPECT_GT(right.x, 480.0f + 10.0f);
  EXPECT_NEAR(right.y, 320.0f, 0.01f);
  const glm::vec3 up = worldToScreenPoint(view, ahead + cameraUp(view), kScreen);
  EXPECT_GT(up.y, 320.0f + 10.0f);
  EXPECT_NEAR(up.x, 480.0f, 0.01f);
}

TEST_P(CameraPoses, RayThroughAProjectedPointPassesThroughIt) {
  const CameraView view = camera();
  // Off both axes on purpose: a swapped sign or a missing aspect ratio would not show at the
  // centre.
  const glm::vec3 point = view.position + cameraForward(view) * 7.0f + cameraRight(view) * -2.0f +
                          cameraUp(view) * 1.5f;
  const glm::vec3 pixel = worldToScreenPoint(view, point, kScreen);
  const Ray ray = screenPointToRay(view, glm::vec2(pixel), kScreen);
  // The dot product is the distance along the ray only while direction has unit length. The wider
  // tolerance below takes up rounding from projecting and unprojecting.
  const float along = glm::dot(point - ray.origin, ray.direction);
  expectNear(ray.pointAt(along), point, 1e-2f);
}

// The poses go from no rotation through one axis at a time to all three at once. The lambda
// supplies the test names, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoses,
                         ::testing::Values(Pose{"Identity", {0, 0, 0}, {0, 0, 0}},
                                           Pose{"Heading", {3, 1, -2}, {0, 90, 0}},
                                           Pose{"PitchedDown", {0, 10, -10}, {30, 0, 0}},
                                           Pose{"Rolled", {-4, 2, 8}, {10, -135, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMath, WorldAxesFollowTheLeftHandedConvention) {
  CameraView view;  // looks along +Z with +X to the right
  EXPECT_GT(worldToScreenPoint(view, {1, 0, 10}, kScreen).x, 480.0f);
  EXPECT_GT(worldToScreenPoint(view, {0, 1, 10}, kScreen).y, 320.0f);
  // A point behind the camera is recognised by its negative z.
  EXPECT_LT(worldToScreenPoint(view, {0, 0, -10}, kScreen).z, 0.0f);

  view.rotation = euler(0, 90, 0);  // a positive heading turns forward towards +X
  expectNear(cameraForward(view), {1, 0, 0});
  view.rotation = euler(90, 0, 0);  // a positive pitch turns forward downwards
  expectNear(cameraForward(view), {0, -1, 0});
}

TEST(CameraMath, PerspectiveMapsNearAndFarToClipDepthLimits) {
  CameraView view;
  view.nearClip = 0.5f;
  view.farClip = 200.0f;
  const glm::mat4 projection = projectionMatrix(view, 1.5f);
  // Dividing by w turns clip coordinates into the -1 to 1 range that OpenGL uses for depth.
  const auto ndcDepth = [&](float z) {
    const glm::vec4 clip = projection * glm::vec4(0, 0, z, 1);
    return clip.z / clip.w;
  };
  EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-4f);
  EXPECT_NEAR(ndcDepth(200.0f), 1.0f, 1e-4f);
  // Vertical field of view: a point at the top edge of a 60 degree view reaches y = 1.
  const float top = std::tan(glm::radians(30.0f)) * 10.0f;
  // At distance 10, half the view height is 10 * tan 30°, about 5.77.
  const glm::vec4 clip = projection * glm::vec4(0, top, 10, 1);
  EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
}

TEST(CameraMath, OrthographicRaysThroughCornersStartAtTheViewEdges) {
  CameraView view;
  view.orthographic = true;
  view.orthographicSize = 3.2f;  // half of the view height
  view.position = {1, 2, -10};
  // 3.2 * 960 / 640 = 4.8, so the lower left ray starts at x = 1 - 4.8 = -3.8 and y = 2 - 3.2 =
  // -1.2.
  const float halfWidth = 3.2f * kScreen.x / kScreen.y;

  const Ray lowerLeft = screenPointToRay(view, {0, 0}, kScreen);
  expectNear(lowerLeft.direction, {0, 0, 1});
  expectNear(lowerLeft.origin, {1 - halfWidth, 2 - 3.2f, -10 + view.nearClip});
  const Ray upperRight = screenPointToRay(view, kScreen, kScreen);
  expectNear(upperRight.direction, {0, 0, 1});
  expectNear(upperRight.origin, {1 + halfWidth, 2 + 3.2f, -10 + view.nearClip});

  // The lower right corner of the view. Depth is measured from the camera and not from the near
  // plane: 5 - (-10) = 15.
  const glm::vec3 projected = worldToScreenPoint(view, {1 + halfWidth, 2 - 3.2f, 5}, kScreen);
  EXPECT_NEAR(projected.x, kScreen.x, 0.01f);
  EXPECT_NEAR(projected.y, 0.0f, 0.01f);
  EXPECT_NEAR(projected.z, 15.0f, 1e-3f);
}

TEST(CameraMath, ViewportPlacesTheCameraInPartOfTheScreen) {
  CameraView view;
  // Fractions of the screen as x, y, width and height: 0.25 * 960 = 240, 0.5 * 640 = 320, and a
  // size of 480 by 320, which gives the aspect 1.5.
  view.viewport = {0.25f, 0.5f, 0.5f, 0.5f};
  const PixelRect rect = viewportPixels(view, {960, 640});
  EXPECT_EQ(rect.x, 240);
  EXPECT_EQ(rect.y, 320);
  EXPECT_EQ(rect.width, 480);
  EXPECT_EQ(rect.height, 320);
  EXPECT_FLOAT_EQ(viewportAspect(view, {960, 640}), 1.5f);

  // The viewport's centre, not the screen's, looks straight ahead.
  const glm::vec2 viewportCentre{480.0f, 480.0f};
  expectNear(screenPointToRay(view, viewportCentre, kScreen).direction, {0, 0, 1});
  const glm::vec3 ahead = worldToScreenPoint(view, {0, 0, 5}, kScreen);
  EXPECT_NEAR(ahead.x, viewportCentre.x, 0.01f);
  EXPECT_NEAR(ahead.y, viewportCentre.y, 0.01f);
}

TEST(CameraMath, ViewportReachingOffTheScreenIsCutAtItsEdges) {
  CameraView view;
  // On 100 by 100 pixels this spans x from 75 to 175 and y from -50 to 50; the part on screen is x
  // 75 to 100 and y 0 to 50.
  view.viewport = {0.75f, -0.5f, 1.0f, 1.0f};
  const PixelRect rect = viewportPixels(view, {100, 100});
  EXPECT_EQ(rect.x, 75);
  EXPECT_EQ(rect.y, 0);
  EXPECT_EQ(rect.width, 25);
  EXPECT_EQ(rect.height, 50);
  // The projection still spans the whole viewport, so the picture is cut, not squeezed.
  EXPECT_FLOAT_EQ(viewportAspect(view, {100, 100}), 1.0f);
}

}  // namespace
}  // namespace engine
