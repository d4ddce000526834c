/*
 * Checks transform arithmetic and parent-child rules on objects made in a scene that the fixture
 * owns directly, without loading one from JSON. Tests set positions, angles, scales or parents and
 * compare the resulting world or local values within a tolerance, since rotations go through
 * floating-point trigonometry.
 */
#include "core_fixture.h"

#include "../vector_checks.h"

namespace engine {
namespace {

using testing::expectVec;

class Transforms : public testing::EngineTest {
 protected:
  Scene scene{"T"};
  GameObject& make(const char* name, Transform* parent = nullptr) {
    return scene.createObject(name, parent);
  }
};

TEST_F(Transforms, ChildrenFollowTheirParent) {
  GameObject& parent = make("Parent");
  GameObject& child = make("Child", &parent.transform());
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(Vec3(2.0f));
  child.transform().setLocalPosition({0, 0, 1});
  // Local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0), then
  // moved by the parent's (10, 0, 0).
  expectVec(child.transform().position(), {12, 0, 0});
  expectVec(child.transform().forward(), {1, 0, 0});
  child.transform().setPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0); the turn about Y leaves it alone and dividing
  // by the scale of 2 gives 2.5.
  expectVec(child.transform().localPosition(), {0, 2.5f, 0});
  expectVec(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPose) {
  GameObject& a = make("A");
  GameObject& b = make("B");
  a.transform().setPosition({1, 2, 3});
  a.transform().setEulerAngles({0, 45, 0});
  b.transform().setPosition({5, 5, 5});
  b.transform().setParent(&a.transform());
  expectVec(b.transform().position(), {5, 5, 5});
  EXPECT_EQ(a.transform().childCount(), 1);
  EXPECT_EQ(&a.transform().child(0), &b.transform());
}

TEST_F(Transforms, RotateTurnsAboutTheObjectsOwnAxes) {
  GameObject& o = make("O");
  o.transform().setEulerAngles({0, 90, 0});  // facing +X
  o.transform().rotate({0, 0, 0});
  o.transform().rotate({30, 0, 0});  // own pitch: nose goes down along +X
  // Pitching by 30 degrees leaves cos 30 along X and -sin 30 = -0.5 along Y. Turning about the
  // world X axis instead would not lower the nose, which already points along it.
  expectVec(o.transform().forward(), {std::cos(glm::radians(30.0f)), -0.5f, 0});
  // Turning by the up vector scaled, as the joystick does, adds heading about its own up.
  GameObject& h = make("H");
  h.transform().rotate(h.transform().up() * 10.0f);
  EXPECT_NEAR(h.transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(Transforms, LookAtFacesTheTargetWithWorldUp) {
  GameObject& cam = make("Camera");
  cam.transform().setPosition({0, 5, -10});
  cam.transform().lookAt({0, 0, 0});
  expectVec(cam.transform().forward(), glm::normalize(Vec3(0, -5, 10)));
  EXPECT_NEAR(cam.transform().right().y, 0.0f, 1e-5f);
  EXPECT_NEAR(cam.transform().eulerAngles().y, 0.0f, 1e-3f);
  // The target is 5 below and 10 ahead, so the pitch is about 26.6 degrees, and positive means
  // looking down.
  EXPECT_NEAR(cam.transform().eulerAngles().x, glm::degrees(std::atan2(5.0f, 10.0f)), 1e-3f);
}

TEST_F(Transforms, DestroyingAParentTakesItsChildren) {
  GameObject& parent = make("Parent");
  GameObject& child = make("Child", &parent.transform());
  Ref<GameObject> childRef = child.ref();
  scene.destroy(parent);
  scene.applyDestruction();
  // The Ref was taken while the child was alive and must turn false, although only the parent was
  // passed to destroy().
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(scene.objects().empty());
}

}  // namespace
}  // namespace engine
