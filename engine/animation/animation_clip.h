// AnimationClip: keyframed node transforms plus named events, as read from a model file.
//
// Use: keep one NodePose per model node (start from restPoses()), call sampleClip() each frame
// with the clip time, then build world matrices. For events, the player asks each frame which
// events its time window crossed: eventsInRange() for a clip that plays once,
// eventsInLoopingRange() for a looping one. Windows are half-open, (from, to], so an event
// fires exactly once; on the first frame after starting a clip pass from = kBeforeClipStart so
// events at time 0 fire too.
//
// These functions never fail: times outside the clip are clamped and channels aimed at nodes
// beyond the pose span are skipped.
#pragma once
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/node_pose.h"

namespace engine {

enum class AnimationPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step, CubicSpline };

struct AnimationChannel {
  int node = -1;  // index into the model's nodes
  AnimationPath path = AnimationPath::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // seconds, non-decreasing
  // One value per key: (x, y, z, unused) for translation and scale, the quaternion (x, y, z, w)
  // for rotation. CubicSpline keeps three per key: in-tangent, value, out-tangent.
  std::vector<glm::vec4> values;
};

// A call the clip asks for at a point of its timeline: `function` names a method of the
// animated object's components, with an optional integer argument.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip start
  std::string function;
  int intArgument = 0;
  bool hasIntArgument = false;
};

struct AnimationClip {
  std::string name;
  float duration = 0.0f;  // the latest keyframe time
  std::vector<AnimationChannel> channels;
  std::vector<AnimationEvent> events;  // sorted by time
  // A locomotion clip's: how fast its owner moves over the ground while it plays at normal
  // speed (extras "groundSpeed"), so a player can match the playback to the real speed. 0 for
  // a clip that says nothing.
  float groundSpeed = 0.0f;
};

// Pass as `from` on the first frame of a clip so that events at time 0 are included.
inline constexpr float kBeforeClipStart = -1.0f;

// Writes the animated parts of poses[channel.node] for the clip at `time`, clamped to
// [0, duration]. Rotations take the shortest path. Untouched nodes keep what they had.
void sampleClip(const AnimationClip& clip, float time, std::span<NodePose> poses);

// Appends, in time order, the events with from < time <= to.
void eventsInRange(const AnimationClip& clip, float from, float to,
                   std::vector<const AnimationEvent*>& out);

// The same for a looping clip: `from` is the play time of the last frame wrapped into
// [0, duration) (or kBeforeClipStart), `to` is from + the frame time, not wrapped, so it may
// run over one or more loop ends. Events are appended loop by loop in play order; an event at
// time 0 fires once at the start of every loop.
void eventsInLoopingRange(const AnimationClip& clip, float from, float to,
                          std::vector<const AnimationEvent*>& out);

}  // namespace engine
