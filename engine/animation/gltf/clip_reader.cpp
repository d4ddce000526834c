/*
 * Builds one AnimationClip from an animation of the parsed Document. For each channel that is
 * kept, readClip resolves the sampler, reads the key times and then as many values as those times
 * call for, and stretches the clip's duration to the last key. Events and ground speed come from
 * the animation's extras, and the events are compared with the duration once the channels have
 * settled it. Skipped channels and late events may add warnings, while malformed data fails the
 * whole clip.
 */
#include "engine/animation/gltf/clip_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/gltf/accessor_reader.h"

namespace engine::gltf {
namespace {

using json = nlohmann::json;

Interpolation interpolationOf(const std::string& name, const std::string& label) {
  // An absent interpolation arrives as an empty string, and glTF's default is linear.
  if (name.empty() || name == "LINEAR") return Interpolation::Linear;
  if (name == "STEP") return Interpolation::Step;
  if (name == "CUBICSPLINE") return Interpolation::CubicSpline;
  fail(label + " has unknown interpolation '" + name + "'");
}

// Guarantees at least one key and times in order, which readClip relies on when it takes back() as
// the channel's end. Equal neighbours are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 fails at
// key 2.
std::vector<float> readTimes(const Document& model, int accessor, const std::string& what) {
  AccessorData<float> data = readFloats(model, accessor, what);
  requireComponents(data.components, 1, accessor, what);
  if (data.values.empty()) fail(what + " has no keyframes");
  for (std::size_t i = 0; i < data.values.size(); ++i) {
    const float t = data.values[i];
    if (!std::isfinite(t) || t < 0.0f || (i > 0 && t < data.values[i - 1])) {
      fail(what + ": keyframe time " + formatNumber(t) + " at key " + std::to_string(i) +
           " is not a finite, non-negative, non-decreasing time");
    }
  }
  // The vector is a member of a local, which a plain return would copy, hence the explicit move.
  return std::move(data.values);
}

// Widens the values to vec4 so that the three paths share one type. Translation and scale fill x,
// y and z and leave w at 0. The count must match exactly, so a later lookup by key stays within
// the values.
std::vector<glm::vec4> readValues(const Document& model, int accessor, int components,
                                  std::size_t count, const std::string& what) {
  const AccessorData<float> data = readFloats(model, accessor, what);
  requireComponents(data.components, components, accessor, what);
  if (data.count != count) {
    fail(what + " has " + std::to_string(data.count) + " values, expected " +
         std::to_string(count));
  }
  std::vector<glm::vec4> values(count, glm::vec4(0.0f));
  const auto n = static_cast<std::size_t>(components);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < n; ++c) values[i][static_cast<int>(c)] = data.values[i * n + c];
  }
  return values;
}

// A zero quaternion has no direction to normalise to.
void requireUnitRotations(const AnimationChannel& channel, const std::string& label) {
  // A cubic spline key stores an in-tangent, the value and an out-tangent. Tangents may well be
  // zero, so the loop visits the middle entries 1, 4, 7 and so on; entry 4 is reported as key 4 /
  // 3 = 1. Other interpolations have one entry per key. Rotations of nonzero length pass unchanged
  // and are not normalised here.
  const std::size_t perKey = channel.interpolation == Interpolation::CubicSpline ? 3 : 1;
  const std::size_t first = perKey == 3 ? 1 : 0;
  for (std::size_t i = first; i < channel.values.size(); i += perKey) {
    if (glm::dot(channel.values[i], channel.values[i]) == 0.0f) {
      fail(label + " output: rotation key " + std::to_string(i / perKey) + " is a zero quaternion");
    }
  }
}

AnimationEvent readEvent(const json& source, const std::string& label) {
  if (!source.is_object()) fail(label + " is not an object");
  AnimationEvent event;
  const json* time = memberOf(source, "time");
  if (!time || !time->is_number()) fail(label + " needs a number 'time'");
  const double seconds = time->get<double>();
  // Compared as a double, before the narrowing to float.
  if (!std::isfinite(seconds) || seconds < 0.0)
    fail(label + " 'time' must be a time in seconds >= 0");
  event.time = float(seconds);
  const json* function = memberOf(source, "function");
  if (!function || !function->is_string() || function->get<std::string>().empty()) {
    fail(label + " needs a non-empty string 'function'");
  }
  event.function = function->get<std::string>();
  if (const json* value = memberOf(source, "int")) {
    // A value that is not a number becomes NAN, which equals nothing, so the one test below
    // rejects it along with fractions. The size limit comes before the cast to int, which is
    // undefined for values out of range. 5 and 5.0 both pass; 5.5 fails.
    const double number = value->is_number() ? value->get<double>() : NAN;
    if (!(std::floor(number) == number && std::abs(number) <= 2147483647.0)) {
      fail(label + " 'int' must be a whole number");
    }
    event.intArgument = static_cast<int>(number);
    event.hasIntArgument = true;
  }
  return event;
}

std::vector<AnimationEvent> readEvents(const json& extras, const std::string& label) {
  std::vector<AnimationEvent> events;
  const json* list = memberOf(extras, "events");
  if (!list) return events;
  if (!list->is_array()) fail(label + " extras 'events' must be an array");
  for (std::size_t i = 0; i < list->size(); ++i) {
    events.push_back(readEvent((*list)[i], label + " event " + std::to_string(i)));
  }
  // A stable sort keeps events with the same time in the order the file lists them. Labels were
  // built before sorting, so the numbers in error messages match the file.
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return events;
}

}  // namespace

// The index must be below model.animations.size(); it is not checked here.
AnimationClip readClip(const Document& model, std::size_t index,
                       std::vector<std::string>& warnings) {
  const doc::Animation& source = model.animations[index];
  const std::string label = describe("animation", index, source.name);
  AnimationClip clip;
  clip.name = source.name;
  // The path is examined before the node, so an unknown path fails even on a channel that would be
  // skipped for having no node.
  for (std::size_t c = 0; c < source.channels.size(); ++c) {
    const doc::AnimationChannel& from = source.channels[c];
    const std::string channelLabel = label + " channel " + std::to_string(c);
    AnimationChannel channel;
    const std::string& path = from.target_path;
    if (path == "translation") {
      channel.path = AnimationPath::Translation;
    } else if (path == "rotation") {
      channel.path = AnimationPath::Rotation;
    } else if (path == "scale") {
      channel.path = AnimationPath::Scale;
    } else if (path == "weights") {
      warnings.push_back(channelLabel +
                         " animates morph weights, which are not supported; skipped");
      continue;
    } else {
      fail(channelLabel + " has unknown target path '" + path + "'");
    }
    // A channel without a node targets something an extension defines.
    if (from.target_node < 0) continue;
    if (static_cast<std::size_t>(from.target_node) >= model.nodes.size()) {
      fail(channelLabel + " targets node " + std::to_string(from.target_node) +
           ", which does not exist");
    }
    if (from.sampler < 0 || static_cast<std::size_t>(from.sampler) >= source.samplers.size()) {
      fail(channelLabel + " uses sampler " + std::to_string(from.sampler) +
           ", which does not exist");
    }
    const doc::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(from.sampler)];
    const std::string samplerLabel = label + " sampler " + std::to_string(from.sampler);
    channel.node = from.target_node;
    channel.interpolation = interpolationOf(sampler.interpolation, samplerLabel);
    channel.times = readTimes(model, sampler.input, samplerLabel + " input");
    // A cubic spline needs three values per key, so 5 keys call for 15 values; linear and step
    // call for 5.
    const std::size_t perKey = channel.interpolation == Interpolation::CubicSpline ? 3 : 1;
    const int components = channel.path == AnimationPath::Rotation ? 4 : 3;
    channel.values = readValues(model, sampler.output, components, channel.times.size() * perKey,
                                samplerLabel + " output");
    if (channel.path == AnimationPath::Rotation) requireUnitRotations(channel, samplerLabel);
    // back() is the channel's largest time because readTimes insists on ordered, non-empty keys.
    // The clip lasts as long as its longest channel.
    clip.duration = std::max(clip.duration, channel.times.back());
    clip.channels.push_back(std::move(channel));
  }
  clip.events = readEvents(source.extras, label);
  if (const json* speed = memberOf(source.extras, "groundSpeed")) {
    // The same NAN device as for an event's 'int': a value that is not a number fails the
    // comparison and gets the same message.
    const double value = speed->is_number() ? speed->get<double>() : NAN;
    if (!(std::isfinite(value) && value > 0.0)) {
      fail(label + " extras 'groundSpeed' must be a speed in units per second > 0");
    }
    clip.groundSpeed = float(value);
  }
  // Has to follow the channel loop, since the duration is not final before it. An event exactly at
  // the end gets no warning.
  for (const AnimationEvent& event : clip.events) {
    if (event.time > clip.duration) {
      warnings.push_back(label + " event '" + event.function + "' at " + formatNumber(event.time) +
                         " s lies after the clip's end (" + formatNumber(clip.duration) +
                         " s) and never fires");
    }
  }
  return clip;
}

}  // namespace engine::gltf
