#include "tools/models/horse_clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "tools/models/horse_pose.h"

namespace tools::horse {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
constexpr float kKeysPerSecond = 30.0f;

float fract(float x) {
  return x - std::floor(x);
}
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// The cubic from a to b over s in [0, 1] leaving a with slope ma and reaching b with slope mb.
float hermite(float s, float a, float b, float ma, float mb) {
  const float s2 = s * s, s3 = s2 * s;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a + (s3 - 2.0f * s2 + s) * ma +
         (-2.0f * s3 + 3.0f * s2) * b + (s3 - s2) * mb;
}
float wave(float phase) {
  return std::sin(2.0f * kPi * phase);
}

// A value keyed at times, eased in and out between keys (flat at each key).
class Curve {
 public:
  Curve(std::initializer_list<std::pair<float, float>> keys) : keys_(keys) {}
  float operator()(float t) const {
    if (t <= keys_.front().first) return keys_.front().second;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
      if (t <= keys_[i].first) {
        const auto& [t0, v0] = keys_[i - 1];
        const auto& [t1, v1] = keys_[i];
        return v0 + (v1 - v0) * smooth((t - t0) / (t1 - t0));
      }
    }
    return keys_.back().second;
  }

 private:
  std::vector<std::pair<float, float>> keys_;
};

// A call the clip asks of the horse's components: playMusic with a sound-board code, or a
// method without one.
struct ClipEvent {
  float time;
  const char* function;
  std::optional<int> code;
};

struct ClipSpec {
  const char* name;
  float duration;
  bool loops;
  std::function<Pose(float)> pose;
  std::vector<ClipEvent> events;
  float groundSpeed = 0.0f;  // a gait's: how fast the body moves over its planted hooves
  float keysPerSecond = kKeysPerSecond;
};

// A joint the clip holds still (the mane, an ear, the spine of a gait) needs only its ends keyed.
void keyEndsOnlyIfStill(Channel& channel) {
  const glm::vec4 first = channel.values.front();
  const bool still = std::all_of(channel.values.begin(), channel.values.end(),
                                 [&](const glm::vec4& v) { return v == first; });
  if (!still) return;
  channel.times = {channel.times.front(), channel.times.back()};
  channel.values = {first, first};
}

Clip sampleClip(const ClipSpec& desc, const std::vector<int>& jointNodes) {
  const int keys = std::max(2, static_cast<int>(std::lround(desc.duration * desc.keysPerSecond)));
  std::vector<float> times;
  std::vector<Pose> poses;
  for (int k = 0; k <= keys; ++k) {
    const float t = desc.duration * static_cast<float>(k) / static_cast<float>(keys);
    times.push_back(t);
    poses.push_back(desc.loops && k == keys ? poses.front() : desc.pose(t));
  }
  Clip clip;
  clip.name = desc.name;
  for (int j = 0; j < kJointCount; ++j) {
    Channel rotation{jointNodes[static_cast<std::size_t>(j)], ChannelPath::Rotation, times, {}};
    glm::quat previous(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Pose& p : poses) {
      glm::quat q = glm::normalize(p.rotation[static_cast<std::size_t>(j)]);
      if (glm::dot(q, previous) < 0.0f) q = -q;  // keep neighbours in one hemisphere
      previous = q;
      rotation.values.push_back({q.x, q.y, q.z, q.w});
    }
    keyEndsOnlyIfStill(rotation);
    clip.channels.push_back(std::move(rotation));
  }
  Channel translation{jointNodes[Root], ChannelPath::Translation, times, {}};
  for (const Pose& p : poses) {
    const glm::vec3 t = joint(Root).rest + p.rootOffset;
    translation.values.push_back({t, 0.0f});
  }
  keyEndsOnlyIfStill(translation);
  clip.channels.push_back(std::move(translation));
  nlohmann::json events = nlohmann::json::array();
  for (const ClipEvent& e : desc.events) {
    const double seconds = static_cast<double>(std::lround(e.time * 1000.0f)) / 1000.0;
    nlohmann::json event = {{"time", seconds}, {"function", e.function}};
    if (e.code) event["int"] = *e.code;
    events.push_back(std::move(event));
  }
  clip.extras = {{"events", events}};
  if (desc.groundSpeed > 0.0f) clip.extras["groundSpeed"] = desc.groundSpeed;
  return clip;
}

// ---------------------------------------------------------------------------------------
// Gaits: each leg follows a hoof path, planted for the stance share of its cycle while the
// body moves over it at the gait's ground speed, then lifted and carried forward. Its phase
// offset sets the footfall order. A planted hoof slides back at exactly the ground speed, so
// the game, playing the clip at (its ground speed / this one), keeps it still on the ground.

struct Gait {
  float period;
  float duty;                   // share of the cycle a hoof is on the ground
  std::array<float, 4> offset;  // per leg, in legs() order: FL, FR, HL, HR
  float speed;                  // ground speed the clip is keyed for, units per second
  float liftFront, liftHind;    // hoof height at mid-swing
  float foldFront, foldHind;    // hoof pitch at mid-swing
  float tuckFront;              // how far back the fore hoof goes while it folds
  float stride() const { return speed * duty * period; }  // a planted hoof's way back
};

struct HoofTarget {
  glm::vec3 ground;
  float pitch;
};

// Where a leg's stride is centred: its fetlock right under the shoulder or hip, so the leg
// reaches as far forward as back.
float strideCentre(const Leg& leg) {
  return joint(leg.upper).rest.z - joint(leg.hoof).rest.z;
}

HoofTarget hoofAt(const Gait& g, const Leg& leg, std::size_t legIndex, float t) {
  const float phase = fract(t / g.period + g.offset[legIndex]);
  const float stride = g.stride();
  HoofTarget out{leg.ground + glm::vec3(0.0f, 0.0f, strideCentre(leg)), 0.0f};
  if (phase < g.duty) {
    const float s = phase / g.duty;
    // Flat on the ground all through the stance: the whole hoof, fetlock too, stays put.
    out.ground.z += stride * (0.5f - s);
    return out;
  }
  const float s = (phase - g.duty) / (1.0f - g.duty);
  const float arc = std::sin(kPi * s);
  // Forward from one end of the stride to the other, leaving and meeting the ground still
  // going back at (nearly) the ground speed, so the hoof does not skid as it lifts or lands.
  const float still = -stride * std::min((1.0f - g.duty) / g.duty, 1.5f);
  const float tuck = leg.front ? g.tuckFront : 0.0f;  // the fold already draws it back at first
  out.ground.z += hermite(s, -0.5f * stride, 0.5f * stride, still + tuck * kPi, still);
  out.ground.z -= tuck * arc * (1.0f - s);
  out.ground.y += (leg.front ? g.liftFront : g.liftHind) * arc;
  // The hoof leaves and meets the ground flat, folding only once it is up.
  out.pitch = (leg.front ? g.foldFront : g.foldHind) * arc * arc;
  return out;
}

void plantLegs(Pose& pose, const Gait& g, float t) {
  for (std::size_t i = 0; i < legs().size(); ++i) {
    const Leg& leg = legs()[i];
    const HoofTarget h = hoofAt(g, leg, i, t);
    setLeg(pose, leg, reachGround(pose, leg, h.ground, h.pitch));
  }
}

// Sets a leg from blended angles, but a hoof that would dip below the ground is put on it.
void setLegAboveGround(Pose& pose, const Leg& leg, const LegAngles& angles) {
  setLeg(pose, leg, angles);
  const glm::vec3 hoof = groundPoint(pose, leg);
  if (hoof.y < 0.0f) setLeg(pose, leg, reachGround(pose, leg, {hoof.x, 0.0f, hoof.z}, 0.0f));
}

// Times within the cycle when each leg's hoof lands.
std::vector<float> footfalls(const Gait& g) {
  std::vector<float> times;
  for (float o : g.offset) times.push_back(fract(1.0f - o) * g.period);
  for (float& t : times) t = std::round(t * 1000.0f) / 1000.0f;
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());  // pairs land together
  return times;
}

// How far the body sits below its rest height so that every leg, a little short of straight,
// reaches the ends of its stride: at rest the legs stand nearly straight.
float strideCrouch(const Gait& g) {
  const float half = 0.5f * g.stride();
  float crouch = 0.0f;
  for (const Leg& leg : legs()) {
    const glm::vec3 top = joint(leg.upper).rest, knee = joint(leg.lower).rest;
    const glm::vec3 fetlock = joint(leg.hoof).rest;
    const float reach = 0.97f * (glm::length(knee - top) + glm::length(fetlock - knee));
    crouch = std::max(crouch, top.y - fetlock.y - std::sqrt(reach * reach - half * half));
  }
  return crouch;
}

const glm::vec3 kBodyCentre(0.0f, 1.3f, 0.0f);

// Four-beat walk: left hind, left fore, right hind, right fore, evenly spaced; two or three
// hooves always down. The head nods down as each fore lands.
const Gait kWalk{0.9f,         0.62f, {0.75f, 0.25f, 0.0f, 0.5f}, 1.0f, 0.12f, 0.09f, 55.0f * kDeg,
                 35.0f * kDeg, 0.06f};

Pose walkPose(float t) {
  const Gait& g = kWalk;
  const float phase = t / g.period;
  Pose p;
  const float bob = -0.015f * std::cos(4.0f * kPi * (phase - 0.1f));
  pitchBodyAbout(p, 0.8f * kDeg * wave(phase * 2.0f), kBodyCentre,
                 {0.0f, bob - strideCrouch(g), 0.0f});
  p.addPitch(Neck0, 2.0f * kDeg + 4.0f * kDeg * wave(phase * 2.0f - 0.15f));
  p.addYaw(Neck1, 2.0f * kDeg * wave(phase));
  p.addPitch(Head, -2.0f * kDeg * wave(phase * 2.0f - 0.2f));
  p.addPitch(Tail0, 6.0f * kDeg);
  p.addRoll(Tail1, 6.0f * kDeg * wave(phase - 0.2f));
  p.addRoll(Tail2, 8.0f * kDeg * wave(phase - 0.35f));
  p.addPitch(EarL, 4.0f * kDeg + 6.0f * kDeg * wave(phase));
  p.addPitch(EarR, 4.0f * kDeg - 6.0f * kDeg * wave(phase));
  plantLegs(p, g, t);
  return p;
}

// Two-beat trot: diagonal pairs land together.
const Gait kTrot{0.5f,         0.42f, {0.93f, 0.43f, 0.43f, 0.93f}, 3.3f, 0.2f, 0.14f, 70.0f * kDeg,
                 50.0f * kDeg, 0.12f};

Pose trotPose(float t) {
  const Gait& g = kTrot;
  const float phase = t / g.period;
  Pose p;
  // Two beats per cycle: the body sinks as each diagonal pair takes the weight.
  const float bob = -0.035f * std::cos(4.0f * kPi * (phase - 0.07f - g.duty * 0.5f));
  pitchBodyAbout(p, 1.5f * kDeg * wave(phase * 2.0f), kBodyCentre,
                 {0.0f, bob - strideCrouch(g), 0.0f});
  p.addPitch(Neck0, 4.0f * kDeg + 2.5f * kDeg * wave(phase * 2.0f + 0.1f));
  p.addPitch(Head, -4.0f * kDeg);
  p.addPitch(Tail0, 12.0f * kDeg + 4.0f * kDeg * wave(phase * 2.0f - 0.15f));
  p.addPitch(Tail1, 3.0f * kDeg * wave(phase * 2.0f - 0.3f));
  p.addPitch(EarL, 8.0f * kDeg);
  p.addPitch(EarR, 8.0f * kDeg);
  plantLegs(p, g, t);
  return p;
}

// Transverse gallop, left lead: right hind, left hind, right fore, left fore, then all four
// hooves leave the ground.
const Gait kGallop{0.5f,         0.25f, {0.58f, 0.68f, 0.9f, 0.0f}, 6.0f, 0.3f, 0.22f, 90.0f * kDeg,
                   60.0f * kDeg, 0.2f};

Pose gallopPose(float t) {
  const Gait& g = kGallop;
  const float phase = t / g.period;
  Pose p;
  const float pitch =
      6.0f * kDeg * wave(phase - 0.35f);  // forehand up on the hinds, down on the fores
  const float lift = 0.05f * std::cos(2.0f * kPi * (phase - 0.82f)) - 0.02f;
  pitchBodyAbout(p, pitch, kBodyCentre, {0.0f, lift - strideCrouch(g), 0.0f});
  p.addPitch(Neck0, 14.0f * kDeg - 0.9f * pitch + 5.0f * kDeg * wave(phase - 0.2f));
  p.addPitch(Neck1, 3.0f * kDeg * wave(phase - 0.3f));
  p.addPitch(Head, -6.0f * kDeg);
  p.addPitch(Tail0, 35.0f * kDeg + 6.0f * kDeg * wave(phase - 0.1f));
  p.addPitch(Tail1, 10.0f * kDeg + 6.0f * kDeg * wave(phase - 0.25f));
  p.addPitch(Tail2, 8.0f * kDeg * wave(phase - 0.4f));
  p.addPitch(EarL, -12.0f * kDeg);
  p.addPitch(EarR, -12.0f * kDeg);
  plantLegs(p, g, t);
  return p;
}

// ---------------------------------------------------------------------------------------

constexpr float kIdlePeriod = 3.0f;

Pose idlePose(float t) {
  const float phase = t / kIdlePeriod;
  Pose p;
  // One slow breath per loop lifts the chest a little; the head drifts and the ears and tail
  // move on their own.
  const float breath = 0.5f - 0.5f * std::cos(2.0f * kPi * phase);
  // Standing a centimetre low keeps the straight forelegs within reach as the chest lifts.
  p.rootOffset.y = -0.012f + 0.004f * breath;
  p.addPitch(Spine1, -0.8f * kDeg * breath);
  p.addPitch(Spine2, 0.8f * kDeg * breath);
  p.addPitch(Neck0, 3.0f * kDeg * wave(phase + 0.1f));
  p.addYaw(Neck1, 6.0f * kDeg * wave(phase));
  p.addPitch(Head, 3.0f * kDeg * wave(phase * 2.0f));
  const float flickL = std::sin(kPi * smooth((t - 0.8f) / 0.5f));
  const float flickR = std::sin(kPi * smooth((t - 1.9f) / 0.6f));
  p.addPitch(EarL, -30.0f * kDeg * flickL);
  p.addRoll(EarL, -10.0f * kDeg * flickL);
  p.addPitch(EarR, -25.0f * kDeg * flickR);
  p.addRoll(EarR, 12.0f * kDeg * flickR);
  p.addRoll(Tail0, 8.0f * kDeg * wave(phase));
  p.addRoll(Tail1, 12.0f * kDeg * wave(phase - 0.12f));
  p.addRoll(Tail2, 16.0f * kDeg * wave(phase - 0.25f));
  for (const Leg& leg : legs()) setLeg(p, leg, reachGround(p, leg, leg.ground, 0.0f));
  return p;
}

// ---------------------------------------------------------------------------------------
// Jump: a short gather, the forehand lifts and the hinds spring off, all four legs tuck over
// the fence, the forelegs reach for the ground and the horse lands. The clip keys no lift:
// the game raises the whole horse along its arc from the take-off event, so the flight is
// physical and passes over what lies below it.

constexpr float kJumpLength = 1.0f;
constexpr float kTakeOff = 0.12f;

Pose jumpPose(float t) {
  static const Curve height{{0.0f, 0.0f}, {0.07f, -0.06f}, {0.14f, 0.03f}, {0.3f, 0.0f},
                            {0.8f, 0.0f}, {0.88f, -0.08f}, {1.0f, 0.0f}};
  static const Curve pitch{{0.0f, 0.0f},  {0.06f, 3.0f},  {0.16f, -22.0f}, {0.42f, -4.0f},
                           {0.62f, 8.0f}, {0.76f, 14.0f}, {0.88f, 3.0f},   {1.0f, 0.0f}};
  static const Curve frontPlanted{{0.0f, 1.0f},  {0.03f, 1.0f}, {0.11f, 0.0f},
                                  {0.76f, 0.0f}, {0.82f, 1.0f}, {1.0f, 1.0f}};
  static const Curve frontTuck{{0.08f, 0.0f}, {0.24f, 1.0f}, {0.52f, 1.0f}, {0.7f, 0.0f}};
  static const Curve hindPlanted{{0.0f, 1.0f},  {0.1f, 1.0f}, {0.17f, 0.0f},
                                 {0.82f, 0.0f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
  static const Curve hindTuck{{0.15f, 0.0f}, {0.32f, 1.0f}, {0.6f, 0.6f}, {0.8f, 0.0f}};
  static const Curve neck{{0.0f, 0.0f},  {0.08f, 6.0f},  {0.18f, -10.0f},
                          {0.5f, 10.0f}, {0.78f, -8.0f}, {1.0f, 0.0f}};
  static const Curve tail{
      {0.0f, 0.0f}, {0.15f, 10.0f}, {0.45f, 35.0f}, {0.85f, 20.0f}, {1.0f, 0.0f}};

  Pose p;
  // The body turns about the hind hooves, which push off and land where they stood.
  pitchBodyAbout(p, pitch(t) * kDeg, {0.0f, 0.0f, kHindZ}, {0.0f, height(t), 0.0f});
  p.addPitch(Neck0, neck(t) * kDeg);
  p.addPitch(Head, -0.5f * neck(t) * kDeg);
  p.addPitch(Tail0, tail(t) * kDeg);
  p.addPitch(Tail1, 0.5f * tail(t) * kDeg);
  p.addPitch(EarL, 10.0f * kDeg);
  p.addPitch(EarR, 10.0f * kDeg);
  for (const Leg& leg : legs()) {
    const LegAngles planted = reachGround(p, leg, leg.ground, 0.0f);
    LegAngles air;
    if (leg.front) {
      const float tuck = frontTuck(t);
      // Folded: forearm forward, cannon folded back under it; else reaching down and ahead.
      air = mix(LegAngles{-25.0f * kDeg, 5.0f * kDeg, 10.0f * kDeg},
                LegAngles{-75.0f * kDeg, 125.0f * kDeg, 40.0f * kDeg}, tuck);
      setLegAboveGround(p, leg, mix(air, planted, frontPlanted(t)));
    } else {
      const float tuck = hindTuck(t);
      // Folded: hock drawn up behind, cannon tucked forward under the rump.
      air = mix(LegAngles{25.0f * kDeg, 10.0f * kDeg, 15.0f * kDeg},
                LegAngles{35.0f * kDeg, -100.0f * kDeg, 30.0f * kDeg}, tuck);
      setLegAboveGround(p, leg, mix(air, planted, hindPlanted(t)));
    }
  }
  return p;
}

// ---------------------------------------------------------------------------------------
// Rearing: rise on the hind legs, paw the air with the forelegs, come down again.

constexpr float kRearLength = 2.0f;
constexpr float kRearTop = 0.85f;

Pose rearingPose(float t) {
  static const Curve rise{{0.0f, 0.0f},    {0.15f, 3.0f}, {0.6f, -48.0f}, {1.0f, -52.0f},
                          {1.35f, -46.0f}, {1.78f, 2.0f}, {2.0f, 0.0f}};
  static const Curve crouch{{0.0f, 0.0f},    {0.15f, -0.06f}, {0.6f, -0.04f},
                            {1.35f, -0.04f}, {1.8f, -0.05f},  {2.0f, 0.0f}};
  static const Curve frontPlanted{{0.0f, 1.0f},  {0.15f, 1.0f}, {0.35f, 0.0f},
                                  {1.65f, 0.0f}, {1.8f, 1.0f},  {2.0f, 1.0f}};
  static const Curve paw{{0.3f, 0.0f}, {0.55f, 1.0f}, {1.3f, 1.0f}, {1.6f, 0.0f}};
  static const Curve neck{{0.0f, 0.0f},  {0.5f, 25.0f}, {0.85f, 15.0f},
                          {1.3f, 25.0f}, {1.8f, -5.0f}, {2.0f, 0.0f}};

  Pose p;
  const float r = rise(t) * kDeg;
  // The body turns about the haunches, so the hind legs stay under it, bent, while the
  // hooves keep their place.
  pitchBodyAbout(p, r, {0.0f, 0.9f, -0.55f}, {0.0f, crouch(t), 0.0f});
  p.addPitch(Neck0, neck(t) * kDeg);
  p.addPitch(Neck1, 0.4f * neck(t) * kDeg);
  p.addPitch(Head, 10.0f * kDeg * std::sin(kPi * smooth(t / kRearTop)));
  const float earsBack = std::sin(kPi * smooth((t - 0.4f) / 1.2f));
  p.addPitch(EarL, -35.0f * kDeg * earsBack);
  p.addPitch(EarR, -35.0f * kDeg * earsBack);
  p.addPitch(Tail0, -0.8f * r);  // the tail keeps hanging down behind
  p.addRoll(Tail1, 10.0f * kDeg * wave(t / 1.0f));
  for (const Leg& leg : legs()) {
    const LegAngles planted = reachGround(p, leg, leg.ground, 0.0f);
    if (!leg.front) {
      setLeg(p, leg, planted);
      continue;
    }
    // Each foreleg strikes out and folds back twice, the two out of step.
    const float stroke =
        0.5f + 0.5f * std::sin(2.0f * kPi * (t / 0.55f) + (leg.ground.x < 0 ? 0.0f : kPi));
    const LegAngles folded{-20.0f * kDeg, 100.0f * kDeg, 30.0f * kDeg};
    const LegAngles struck{-75.0f * kDeg, 35.0f * kDeg, 10.0f * kDeg};
    const LegAngles pawing = mix(folded, struck, stroke * paw(t));
    setLegAboveGround(p, leg, mix(pawing, planted, frontPlanted(t)));
  }
  return p;
}

std::vector<ClipEvent> footfallEvents(const Gait& g, int code) {
  std::vector<ClipEvent> events;
  for (float time : footfalls(g)) events.push_back({time, "playMusic", code});
  return events;
}

// The gallop's sound is a whole stride, started as its first hoof lands; the horse blows out
// once a stride too, as the forehand comes up.
std::vector<ClipEvent> gallopEvents() {
  return {{footfalls(kGallop).front(), "playMusic", 7}, {0.2f * kGallop.period, "playMusic", 12}};
}

}  // namespace

std::vector<Clip> buildClips(const std::vector<int>& jointNodes) {
  // Sound codes of the sound board: 12 breath, 6 walk, 5 trot and 7 gallop hooves, 8 whinny.
  // JumpTakeOff asks the game to lift the horse off the ground.
  const std::vector<ClipSpec> specs = {
      {"Idle", kIdlePeriod, true, idlePose, {{0.3f, "playMusic", 12}}},
      // The walk plays slowest, down to a fraction of its pace: keyed finer, so its hooves still
      // lift off and set down as smoothly as drawn.
      {"Walk", kWalk.period, true, walkPose, footfallEvents(kWalk, 6), kWalk.speed, 60.0f},
      {"Trot", kTrot.period, true, trotPose, footfallEvents(kTrot, 5), kTrot.speed},
      {"Gallop", kGallop.period, true, gallopPose, gallopEvents(), kGallop.speed},
      {"Jump", kJumpLength, false, jumpPose, {{kTakeOff, "JumpTakeOff", std::nullopt}}},
      {"Rearing", kRearLength, false, rearingPose, {{kRearTop, "playMusic", 8}}},
  };
  std::vector<Clip> clips;
  for (const ClipSpec& desc : specs) clips.push_back(sampleClip(desc, jointNodes));
  return clips;
}

}  // namespace tools::horse
