// The horse's skeleton: joint names, parents and rest positions in the game's coordinates
// (metres-ish units, feet at y = 0, facing +Z, +X the horse's right). Every joint rests with
// no rotation, so a clip's rotations are about the world axes at rest: +X rotation swings a
// hanging leg's foot backward and tips a raised ear forward.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace tools::horse {

enum Joint : int {
  Root,
  Spine0,  // hips
  Spine1,
  Spine2,  // chest, withers
  Neck0,
  Neck1,
  Head,
  EarL,
  EarR,
  Tail0,
  Tail1,
  Tail2,
  FrontUpperL,  // shoulder to knee
  FrontLowerL,  // knee to fetlock
  FrontHoofL,   // fetlock to ground
  FrontUpperR,
  FrontLowerR,
  FrontHoofR,
  HindUpperL,  // hip to hock
  HindLowerL,  // hock to fetlock
  HindHoofL,
  HindUpperR,
  HindLowerR,
  HindHoofR,
  kJointCount
};

struct JointInfo {
  const char* name;
  int parent;
  glm::vec3 rest;  // world position at rest
};

const JointInfo& joint(int index);

// A leg's three joints and where its hoof meets the ground at rest.
struct Leg {
  int upper, lower, hoof;
  glm::vec3 ground;
  bool front;
};

const std::array<Leg, 4>& legs();  // front left, front right, hind left, hind right

inline constexpr float kLegX = 0.17f;
inline constexpr float kFrontZ = 0.59f;  // hoof contact points at rest
inline constexpr float kHindZ = -0.64f;

}  // namespace tools::horse
