// Animation clips of a glTF model: translation, rotation and scale channels with their
// keyframes, and the clip's events from its extras:
//   "extras": {"events": [{"time": 0.25, "function": "playMusic", "int": 5}, ...]}
// ("int" is optional). Events come out sorted by time. Morph weight channels are skipped with
// a warning. Problems throw LoadError.
#pragma once
#include "engine/animation/animation_clip.h"
#include "engine/animation/gltf/document.h"

namespace engine::gltf {

// `warnings` collects what was skipped, for the caller to log with the file name.
AnimationClip readClip(const Document& model, std::size_t index,
                       std::vector<std::string>& warnings);

}  // namespace engine::gltf
