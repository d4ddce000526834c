/*
 * Stores the rest skeleton as constant tables and hands them out by reference. Rest positions are
 * in world space, so a joint's offset from its parent is the difference of two entries. The leg
 * table points back into the joint table by index.
 */
#include "tools/models/horse_rig.h"

namespace tools::horse {
namespace {

constexpr float X = kLegX;

// Rows must stay in the order of the Joint enum, because joint() indexes by its value. Parents
// come before their children, so one forward pass can build the tree.
const std::array<JointInfo, kJointCount> kJoints = {{
    {"Root", -1, {0.0f, 0.0f, 0.0f}},
    {"Spine0", Root, {0.0f, 1.32f, -0.5f}},
    {"Spine1", Spine0, {0.0f, 1.3f, 0.0f}},
    {"Spine2", Spine1, {0.0f, 1.32f, 0.45f}},
    {"Neck0", Spine2, {0.0f, 1.45f, 0.66f}},
    {"Neck1", Neck0, {0.0f, 1.74f, 0.92f}},
    {"Head", Neck1, {0.0f, 2.0f, 1.07f}},
    {"Ear.L", Head, {-0.055f, 2.1f, 1.06f}},
    {"Ear.R", Head, {0.055f, 2.1f, 1.06f}},
    // On the crest, two on each neck joint, each a little behind the lock of hair it carries.
    {"Mane0", Neck0, {0.0f, 1.593f, 0.384f}},
    {"Mane1", Neck0, {0.0f, 1.754f, 0.61f}},
    {"Mane2", Neck1, {0.0f, 1.848f, 0.719f}},
    {"Mane3", Neck1, {0.0f, 1.998f, 0.895f}},
    {"Tail0", Spine0, {0.0f, 1.5f, -0.88f}},
    {"Tail1", Tail0, {0.0f, 1.3f, -1.01f}},
    {"Tail2", Tail1, {0.0f, 1.0f, -1.05f}},
    {"FrontUpper.L", Spine2, {-X, 1.18f, 0.5f}},
    {"FrontLower.L", FrontUpperL, {-X, 0.53f, 0.535f}},
    {"FrontHoof.L", FrontLowerL, {-X, 0.17f, 0.54f}},
    {"FrontUpper.R", Spine2, {X, 1.18f, 0.5f}},
    {"FrontLower.R", FrontUpperR, {X, 0.53f, 0.535f}},
    {"FrontHoof.R", FrontLowerR, {X, 0.17f, 0.54f}},
    {"HindUpper.L", Spine0, {-X, 1.3f, -0.52f}},
    {"HindLower.L", HindUpperL, {-X, 0.6f, -0.73f}},
    {"HindHoof.L", HindLowerL, {-X, 0.17f, -0.685f}},
    {"HindUpper.R", Spine0, {X, 1.3f, -0.52f}},
    {"HindLower.R", HindUpperR, {X, 0.6f, -0.73f}},
    {"HindHoof.R", HindLowerR, {X, 0.17f, -0.685f}},
}};

const std::array<Leg, 4> kLegs = {{
    {FrontUpperL, FrontLowerL, FrontHoofL, {-X, 0.0f, kFrontZ}, true},
    {FrontUpperR, FrontLowerR, FrontHoofR, {X, 0.0f, kFrontZ}, true},
    {HindUpperL, HindLowerL, HindHoofL, {-X, 0.0f, kHindZ}, false},
    {HindUpperR, HindLowerR, HindHoofR, {X, 0.0f, kHindZ}, false},
}};

}  // namespace

// The index must lie in 0 to kJointCount - 1, so test for Root's parent of -1 before following it.
const JointInfo& joint(int index) {
  return kJoints[static_cast<std::size_t>(index)];
}

const std::array<Leg, 4>& legs() {
  return kLegs;
}

}  // namespace tools::horse
