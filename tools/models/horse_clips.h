// The horse's six clips, "Idle", "Walk", "Trot", "Gallop", "Jump" and "Rearing", as keyframed
// joint rotations and root offsets, with the events the game's animation player fires
// (playMusic with a sound-board code, JumpTakeOff) and, for the three gaits, the ground speed
// each is keyed for ("groundSpeed" in the clip's extras). Every clip keys every joint, so
// switching clips never leaves a joint where the previous one put it; looping clips end on
// their first key.
#pragma once
#include <vector>

#include "tools/models/model_file.h"

namespace tools::horse {

// `jointNodes[j]` is the node index of joint j in the model file.
std::vector<Clip> buildClips(const std::vector<int>& jointNodes);

}  // namespace tools::horse
