// The rookie: the autoplay's stand-in for a new player (`--autoplay rookie`). It knows only
// the carrots it can see through the riding camera, acts on what it saw a moment ago, aims
// roughly, and plans no routes: it pushes the stick toward the nearest carrot it saw, looks
// around when it sees none, and backs off when it is stuck. Runs repeat exactly for a seed.
//
//   RookieRider rookie(seed);
//   engine::Vec2 push = rookie.steer(engine, horse);  // (side, forward) in shares of the reach
//
// The pieces are pure so they can be tried alone: RookieMind decides from one Sight at a time.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/render/camera_math.h"

namespace game {

// A small seeded generator of its own (splitmix64), so a seed plays the same ride on every
// machine and library.
class RookieRandom {
 public:
  explicit RookieRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  float uniform(float low, float high);

 private:
  std::uint64_t state_;
};

// What the rookie takes in at one moment, in the ground plane (x, z).
struct Sight {
  engine::Vec2 horse{0.0f};
  float heading = 0.0f;  // degrees, 0 along +z, growing toward +x
  std::vector<engine::Vec2> carrots;
  // Where the interface's carrot arrow points, as a bearing off the heading in degrees
  // (positive to the right), while it shows: a person follows it when no carrot is in sight.
  std::optional<float> arrow;
};

// Sights handed on a fixed game time after they were taken, whatever the frame rate.
class DelayLine {
 public:
  explicit DelayLine(double delay) : delay_(delay) {}
  void push(double time, Sight sight);
  // The newest sight at least `delay` old at `now`; none until the first one is.
  const Sight* at(double now);
  void clear() { held_.clear(); }

 private:
  double delay_;
  std::deque<std::pair<double, Sight>> held_;
};

// An aiming error within +-bound degrees, drawn again after a random hold.
class AimError {
 public:
  AimError(float boundDegrees, float minHold, float maxHold)
      : bound_(boundDegrees), minHold_(minHold), maxHold_(maxHold) {}
  float at(double time, RookieRandom& random);

 private:
  float bound_, minHold_, maxHold_;
  float error_ = 0.0f;
  double redrawAt_ = -1.0;
};

// Whether a world point is on the camera's screen, in front of it and within `range` of it.
bool inView(const engine::CameraView& camera, engine::Vec2 screenSize, engine::Vec3 point,
            float range);

// Pushing the stick and hardly moving for a while.
class StuckDetector {
 public:
  StuckDetector(float moved, double window) : moved_(moved), window_(window) {}
  // True once when the horse has stayed within `moved` units for `window` seconds of pushing.
  bool update(double time, engine::Vec2 position, bool pushing);
  void clear() { anchorTime_.reset(); }

 private:
  float moved_;
  double window_;
  std::optional<double> anchorTime_;
  engine::Vec2 anchor_{0.0f};
};

// A person's push toward something `bearing` degrees off the horse's heading (positive to the
// right): the stick toward it, full when it is ahead, less when it is beside or behind.
engine::Vec2 pushToward(float bearingDegrees);

// The rookie's decisions, one sight at a time.
class RookieMind {
 public:
  explicit RookieMind(std::uint64_t seed);
  // The knob offset to hold (side, forward), in shares of the stick's reach.
  engine::Vec2 decide(double time, const Sight& sight);
  void clear();

  enum class Doing { Riding, Looking, BackingOff };
  Doing doing() const { return doing_; }

 private:
  RookieRandom random_;
  AimError aim_;
  StuckDetector stuck_;
  Doing doing_ = Doing::Riding;
  engine::Vec2 lastPush_{0.0f};
  std::optional<engine::Vec2> target_;  // where the chosen carrot was last seen
  double targetSeen_ = 0.0;
  double phaseEnds_ = 0.0;  // of looking round or backing off
  bool phaseTurning_ = false;
  int looks_ = 0;      // ride-ons so far in this search
  float side_ = 1.0f;  // which way it turns to look or to get away
};

// The rookie at the stick: takes its sights through the scene's "MainCamera".
class RookieRider {
 public:
  explicit RookieRider(std::uint64_t seed);
  engine::Vec2 steer(engine::Engine& engine, const engine::GameObject& horse);
  void clear();  // a new scene or attempt
  // The horse and the carrots "MainCamera" shows now, near enough and not hidden.
  Sight look(engine::Engine& engine, const engine::GameObject& horse) const;

 private:
  DelayLine delay_;
  RookieMind mind_;
};

}  // namespace game
