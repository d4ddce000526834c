#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where `time` falls among the keys: between key i0 and i1 at fraction u, dt seconds apart.
struct KeySpan {
  std::size_t i0 = 0, i1 = 0;
  float u = 0.0f;
  float dt = 0.0f;
};

KeySpan locate(const std::vector<float>& times, float time) {
  if (time <= times.front()) return {};
  const std::size_t last = times.size() - 1;
  if (time >= times.back()) return {last, last, 0.0f, 0.0f};
  const auto next = std::upper_bound(times.begin(), times.end(), time);
  KeySpan span;
  span.i1 = static_cast<std::size_t>(next - times.begin());
  span.i0 = span.i1 - 1;
  span.dt = times[span.i1] - times[span.i0];
  span.u = span.dt > 0.0f ? (time - times[span.i0]) / span.dt : 0.0f;
  return span;
}

glm::quat toQuat(const glm::vec4& v) {
  return glm::quat(v.w, v.x, v.y, v.z);
}

// glTF's cubic Hermite spline between two keys.
glm::vec4 hermite(const glm::vec4& v0, const glm::vec4& out0, const glm::vec4& in1,
                  const glm::vec4& v1, float u, float dt) {
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * dt * out0 + (-2 * u3 + 3 * u2) * v1 +
         (u3 - u2) * dt * in1;
}

glm::vec4 sampleChannel(const AnimationChannel& channel, float time) {
  const KeySpan s = locate(channel.times, time);
  const auto& v = channel.values;
  switch (channel.interpolation) {
    case Interpolation::Step:
      return v[s.i0];
    case Interpolation::CubicSpline: {
      // Keys are stored as (in-tangent, value, out-tangent).
      if (s.i0 == s.i1) return v[3 * s.i0 + 1];
      return hermite(v[3 * s.i0 + 1], v[3 * s.i0 + 2], v[3 * s.i1], v[3 * s.i1 + 1], s.u, s.dt);
    }
    case Interpolation::Linear:
      break;
  }
  if (channel.path == AnimationPath::Rotation) {
    // glm's slerp takes the shorter way round when the keys' signs differ.
    const glm::quat q = glm::normalize(glm::slerp(toQuat(v[s.i0]), toQuat(v[s.i1]), s.u));
    return {q.x, q.y, q.z, q.w};
  }
  return glm::mix(v[s.i0], v[s.i1], s.u);
}

bool hasEnoughValues(const AnimationChannel& channel) {
  const std::size_t perKey = channel.interpolation == Interpolation::CubicSpline ? 3 : 1;
  return !channel.times.empty() && channel.values.size() >= channel.times.size() * perKey;
}

}  // namespace

void sampleClip(const AnimationClip& clip, float time, std::span<NodePose> poses) {
  // NaN and negative times both mean the clip start.
  const float t = time >= 0.0f ? std::min(time, clip.duration) : 0.0f;
  for (const AnimationChannel& channel : clip.channels) {
    if (channel.node < 0 || static_cast<std::size_t>(channel.node) >= poses.size()) continue;
    if (!hasEnoughValues(channel)) continue;
    const glm::vec4 value = sampleChannel(channel, t);
    NodePose& pose = poses[static_cast<std::size_t>(channel.node)];
    switch (channel.path) {
      case AnimationPath::Translation:
        pose.translation = glm::vec3(value);
        break;
      case AnimationPath::Rotation:
        pose.rotation = glm::normalize(toQuat(value));
        break;
      case AnimationPath::Scale:
        pose.scale = glm::vec3(value);
        break;
    }
  }
}

namespace {

void appendEvents(const AnimationClip& clip, double from, double to,
                  std::vector<const AnimationEvent*>& out) {
  if (!(to > from)) return;
  const auto& events = clip.events;
  auto first = std::upper_bound(events.begin(), events.end(), from,
                                [](double t, const AnimationEvent& e) { return t < e.time; });
  for (auto it = first; it != events.end() && it->time <= to; ++it) out.push_back(&*it);
}

}  // namespace

void eventsInRange(const AnimationClip& clip, float from, float to,
                   std::vector<const AnimationEvent*>& out) {
  appendEvents(clip, from, to, out);
}

void eventsInLoopingRange(const AnimationClip& clip, float from, float to,
                          std::vector<const AnimationEvent*>& out) {
  if (clip.events.empty() || !(to > from)) return;
  const double length = clip.duration;
  // A clip with no length cannot loop; its events fire once like a clip played once.
  if (length <= 0.0) return appendEvents(clip, from, to, out);
  // Loop k covers play times [k * length, (k + 1) * length]; an event at local time e fires
  // when the window holds k * length + e.
  for (double k = std::max(0.0, std::floor(from / length)); k * length <= to; k += 1.0) {
    const double start = k * length;
    appendEvents(clip, from - start, std::min(double(to) - start, length), out);
  }
}

}  // namespace engine
