// Sampling the test horse's clips: linear, step and cubic-spline keys, clamping outside the
// clip, shortest-path rotation, and joint matrices for the sampled pose.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/model_asset.h"
#include "test_horse.h"

namespace engine {
namespace {

enum Node { kNeck = 0, kBody = 1, kHorse = 2, kRoot = 3 };

class ClipSampling : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = test::loadTestHorse();
    ASSERT_NE(model_, nullptr);
  }

  const AnimationClip& clip(const char* name) const {
    const AnimationClip* found = model_->findClip(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::vector<NodePose> posedAt(const char* name, float time) const {
    std::vector<NodePose> poses = restPoses(*model_);
    sampleClip(clip(name), time, poses);
    return poses;
  }

  std::shared_ptr<ModelAsset> model_;
};

// Equal rotations up to the quaternion's sign.
float rotationMatch(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b));
}

const glm::vec3 kUp(0, 1, 0);

TEST_F(ClipSampling, DurationIsTheLastKeyTime) {
  EXPECT_FLOAT_EQ(clip("Walk").duration, 1.0f);
  EXPECT_FLOAT_EQ(clip("Bob").duration, 2.0f);
  ASSERT_EQ(clip("Walk").channels.size(), 3u);
  EXPECT_EQ(clip("Walk").channels[2].interpolation, Interpolation::Step);
}

struct LinearCase {
  float time;
  float rootZ;        // translation (0, 1, 0) -> (0, 1, 2)
  float neckDegrees;  // about +Y, 0 -> 90
  float horseScale;   // step 1 -> 2 at t = 1
};

class ClipSamplingAt : public ClipSampling, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(ClipSamplingAt, InterpolatesAndClamps) {
  const LinearCase& c = GetParam();
  const std::vector<NodePose> poses = posedAt("Walk", c.time);
  EXPECT_NEAR(poses[kRoot].translation.z, c.rootZ, 1e-5f);
  EXPECT_FLOAT_EQ(poses[kRoot].translation.y, 1.0f);
  const glm::quat expected = glm::angleAxis(glm::radians(c.neckDegrees), kUp);
  EXPECT_NEAR(rotationMatch(poses[kNeck].rotation, expected), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(poses[kNeck].rotation), 1.0f, 1e-5f);
  EXPECT_EQ(poses[kHorse].scale, glm::vec3(c.horseScale));
  // A channel writes only its own part; nodes without channels keep what they had.
  EXPECT_EQ(poses[kHorse].translation, glm::vec3(0, 0, 5));
  EXPECT_EQ(poses[kBody].scale, glm::vec3(1));
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ClipSamplingAt,
    ::testing::Values(LinearCase{0.0f, 0.0f, 0.0f, 1.0f}, LinearCase{0.25f, 0.5f, 22.5f, 1.0f},
                      // Shortest path: 45 degrees, not 135.
                      LinearCase{0.5f, 1.0f, 45.0f, 1.0f}, LinearCase{0.999f, 1.998f, 89.91f, 1.0f},
                      LinearCase{1.0f, 2.0f, 90.0f, 2.0f}, LinearCase{7.0f, 2.0f, 90.0f, 2.0f},
                      LinearCase{-3.0f, 0.0f, 0.0f, 1.0f}, LinearCase{NAN, 0.0f, 0.0f, 1.0f}));

TEST_F(ClipSampling, CubicSplineUsesTheTangents) {
  // Keys at 0 s and 2 s, both at 0, leaving the first with slope 1: the Hermite curve at the
  // middle is dt * (h10 * 1) = 2 * 0.125.
  EXPECT_NEAR(posedAt("Bob", 1.0f)[kRoot].translation.x, 0.25f, 1e-6f);
  EXPECT_NEAR(posedAt("Bob", 0.0f)[kRoot].translation.x, 0.0f, 1e-6f);
  EXPECT_NEAR(posedAt("Bob", 2.0f)[kRoot].translation.x, 0.0f, 1e-6f);
}

TEST_F(ClipSampling, ChannelsBeyondThePoseSpanAreSkipped) {
  std::vector<NodePose> poses(1);  // Neck only
  sampleClip(clip("Walk"), 0.5f, poses);
  EXPECT_NEAR(rotationMatch(poses[0].rotation, glm::angleAxis(glm::radians(45.0f), kUp)), 1.0f,
              1e-5f);
}

void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << c << "," << r;
  }
}

TEST_F(ClipSampling, JointMatricesAreIdentityAtTheBindPose) {
  std::vector<glm::mat4> world, joints;
  computeWorldMatrices(*model_, restPoses(*model_), world);
  computeJointMatrices(model_->skins[0], world, world[kBody], joints);
  ASSERT_EQ(joints.size(), 2u);
  for (const glm::mat4& joint : joints) expectMatrixNear(joint, glm::mat4(1));
}

TEST_F(ClipSampling, JointMatricesMoveVerticesWithTheirJoints) {
  std::vector<glm::mat4> world, joints;
  computeWorldMatrices(*model_, posedAt("Walk", 1.0f), world);
  computeJointMatrices(model_->skins[0], world, world[kBody], joints);
  ASSERT_EQ(joints.size(), 2u);
  // Horse, above both the mesh and the armature, doubled its scale: that cancels out. Root
  // moved 2 along +Z: a vertex bound to it follows.
  const glm::vec4 onRoot = joints[0] * glm::vec4(1, 1, 0, 1);
  EXPECT_NEAR(glm::distance(glm::vec3(onRoot), glm::vec3(1, 1, 2)), 0.0f, 1e-5f);
  // Neck (at y = 2) also turned a quarter about +Y: +X of its pivot swings to -Z.
  const glm::vec4 onNeck = joints[1] * glm::vec4(1, 2, 0, 1);
  EXPECT_NEAR(glm::distance(glm::vec3(onNeck), glm::vec3(0, 2, 1)), 0.0f, 1e-5f);
}

TEST(Skinning, MeshNodeTransformIsTakenOut) {
  Skin skin;
  skin.joints = {0, 5};  // the second joint is outside the world list: identity
  skin.inverseBindMatrices = {glm::mat4(1), glm::mat4(1)};
  const glm::mat4 mesh = glm::translate(glm::mat4(1), glm::vec3(3, 0, 0));
  const std::vector<glm::mat4> world = {glm::translate(glm::mat4(1), glm::vec3(3, 4, 0))};
  std::vector<glm::mat4> joints;
  computeJointMatrices(skin, world, mesh, joints);
  ASSERT_EQ(joints.size(), 2u);
  expectMatrixNear(joints[0], glm::translate(glm::mat4(1), glm::vec3(0, 4, 0)));
  expectMatrixNear(joints[1], glm::inverse(mesh));
}

}  // namespace
}  // namespace engine
