// The horse's five clips, "Idle", "Trot", "Gallop", "Jump" and "Rearing", as keyframed joint
// rotations and root offsets, with the sound events the game's animation player fires
// (playMusic with a sound-board code). Every clip keys every joint, so switching clips never
// leaves a joint where the previous one put it; looping clips end on their first key.
#pragma once
#include <vector>

#include "tools/models/model_file.h"

namespace tools::horse {

// `jointNodes[j]` is the node index of joint j in the model file.
std::vector<Clip> buildClips(const std::vector<int>& jointNodes);

}  // namespace tools::horse
