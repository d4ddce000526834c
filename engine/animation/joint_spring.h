// JointSpring: secondary motion for hanging parts (a tail, hair, a rope). Each named joint, a
// descendant of this object, trails behind the rotation its animation and its parents give it,
// as hair follows a moving body a moment late, and catches up when the body holds still.
//
//   {"type": "JointSpring", "joints": ["Tail0", "Tail1", "Tail2"], "frequency": 2.5,
//    "maxAngle": 30}
//
// It runs after the simulation step, so it sees the frame's pose (animation, then physics) and
// lays its lag over it; a joint that nothing reposes keeps its last pose as the target rather
// than drifting. The lag follows the exact solution of a critically damped spring over steps of
// at most 1/60 s, so it moves alike at any frame rate. A chain's children see their parents'
// lag, so the tip of a chain trails most.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Transform;
struct Liveness;

class JointSpring : public Component {
 public:
  std::vector<std::string> joints;
  float frequency = 2.5f;  // Hz: how quickly a joint catches up; higher is stiffer
  float maxAngle = 30.0f;  // degrees a joint may trail its pose by

  void onStart() override;
  void onAfterFrame() override;

  // Advances every joint by dt seconds (what onAfterFrame does with the frame's step).
  void step(float dt);

 private:
  struct Joint {
    Transform* transform = nullptr;
    std::shared_ptr<Liveness> life;
    Quat posed{1.0f, 0.0f, 0.0f, 0.0f};    // the local rotation the animation gave it
    Quat written{1.0f, 0.0f, 0.0f, 0.0f};  // the local rotation this component left
    Quat world{1.0f, 0.0f, 0.0f, 0.0f};    // the lagging world rotation
    Vec3 velocity{0.0f};                   // of the lag, as a rotation vector per second
    bool fresh = true;
  };
  void bind();
  void advance(float dt);

  std::vector<Joint> joints_;
};

void registerJointSpring();

}  // namespace engine
