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
  Mane0,  // along the crest, withers to poll, on the neck joints
  Mane1,
  Mane2,
  Mane3,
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

// The lock of hair a mane joint carries lies this far ahead of it along the crest, so a joint
// lagging a nod of the neck lifts its lock off the crest (or lays it down) instead of only
// sliding it along.
inline constexpr float kManeLead = 0.13f;

inline constexpr float kLegX = 0.17f;
inline constexpr float kFrontZ = 0.59f;  // hoof contact points at rest
inline constexpr float kHindZ = -0.64f;

}  // namespace tools::horse
