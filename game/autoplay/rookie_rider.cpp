#include "game/autoplay/rookie_rider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/render/scene_components.h"
#include "game/ui/carrot_pointer.h"
#include "game/world/carrot_behaviour.h"

namespace game {
namespace {

constexpr double kReaction = 0.3;   // seconds from seeing to acting
constexpr float kAimBound = 10.0f;  // degrees either way
constexpr float kAimMinHold = 0.5f, kAimMaxHold = 1.0f;
constexpr float kSightRange = 60.0f;
constexpr float kCarrotMiddle = 0.4f;  // above its ground point: what the eye looks for
constexpr float kStuckMoved = 1.0f;    // units in
constexpr double kStuckWindow = 1.0;   // seconds of pushing
constexpr float kPushing = 0.3f;       // a push of this share of the reach or more
constexpr double kRemember = 1.5;      // seconds a carrot gone from view stays in mind
constexpr float kReached = 1.5f;       // a remembered carrot this near is gone or behind it
constexpr double kLookFor = 1.5, kRideOnFor = 1.0;
constexpr int kLongestRideOn = 4;  // rides on of 1, 2, 3 and then 4 times kRideOnFor
constexpr double kBackFor = 0.7, kTurnAwayFor = 0.7;

// The heading of a ground-plane direction (x, z).
float headingOf(engine::Vec2 v) {
  return engine::headingDegrees({v.x, 0.0f, v.y});
}

bool partOf(const engine::GameObject* o, const engine::GameObject& of) {
  return o && (o == &of || o->transform().isChildOf(of.transform()));
}

}  // namespace

std::uint64_t RookieRandom::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float RookieRandom::uniform(float low, float high) {
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
  return low + static_cast<float>(unit) * (high - low);
}

void DelayLine::push(double time, Sight sight) {
  held_.emplace_back(time, std::move(sight));
}

const Sight* DelayLine::at(double now) {
  // Keep the newest sight that is old enough, drop the ones before it.
  while (held_.size() >= 2 && held_[1].first <= now - delay_) held_.pop_front();
  if (held_.empty() || held_.front().first > now - delay_) return nullptr;
  return &held_.front().second;
}

float AimError::at(double time, RookieRandom& random) {
  if (time >= redrawAt_) {
    error_ = random.uniform(-bound_, bound_);
    redrawAt_ = time + random.uniform(minHold_, maxHold_);
  }
  return error_;
}

bool inView(const engine::CameraView& camera, engine::Vec2 screenSize, engine::Vec3 point,
            float range) {
  if (glm::distance(camera.position, point) > range) return false;
  const engine::Vec3 p = engine::worldToScreenPoint(camera, point, screenSize);
  if (p.z < camera.nearClip || p.z > camera.farClip) return false;
  const engine::PixelRect r = engine::viewportPixels(camera, glm::ivec2(screenSize));
  return p.x >= static_cast<float>(r.x) && p.x <= static_cast<float>(r.x + r.width) &&
         p.y >= static_cast<float>(r.y) && p.y <= static_cast<float>(r.y + r.height);
}

bool StuckDetector::update(double time, engine::Vec2 position, bool pushing) {
  if (!pushing || !anchorTime_ || glm::distance(position, anchor_) >= moved_) {
    anchorTime_ = time;
    anchor_ = position;
    return false;
  }
  if (time - *anchorTime_ < window_) return false;
  anchorTime_ = time;
  anchor_ = position;
  return true;
}

engine::Vec2 pushToward(float bearingDegrees) {
  const float off = std::abs(bearingDegrees);
  const float angle = glm::radians(glm::clamp(bearingDegrees, -90.0f, 90.0f));
  // Full ahead, easing to 0.6 beside and 0.5 behind, where the stick lies to the side.
  float push = 1.0f;
  if (off > 30.0f) push = glm::mix(1.0f, 0.6f, glm::min((off - 30.0f) / 60.0f, 1.0f));
  if (off > 90.0f) push = glm::mix(0.6f, 0.5f, glm::min((off - 90.0f) / 45.0f, 1.0f));
  return engine::Vec2(std::sin(angle), std::cos(angle)) * push;
}

RookieMind::RookieMind(std::uint64_t seed)
    : random_(seed), aim_(kAimBound, kAimMinHold, kAimMaxHold), stuck_(kStuckMoved, kStuckWindow) {}

void RookieMind::clear() {
  stuck_.clear();
  doing_ = Doing::Riding;
  lastPush_ = engine::Vec2(0.0f);
  target_.reset();
}

engine::Vec2 RookieMind::decide(double time, const Sight& sight) {
  const bool pushing = glm::length(lastPush_) >= kPushing;
  if (doing_ != Doing::BackingOff && stuck_.update(time, sight.horse, pushing)) {
    doing_ = Doing::BackingOff;
    phaseTurning_ = false;
    phaseEnds_ = time + kBackFor;
    side_ = random_.uniform(-1.0f, 1.0f) < 0.0f ? -1.0f : 1.0f;
    target_.reset();
  }
  if (doing_ == Doing::BackingOff) {
    if (time >= phaseEnds_ && !phaseTurning_) {
      phaseTurning_ = true;
      phaseEnds_ = time + kTurnAwayFor;
    } else if (time >= phaseEnds_) {
      doing_ = Doing::Riding;
      stuck_.clear();
    }
    if (doing_ == Doing::BackingOff) {
      lastPush_ = phaseTurning_ ? engine::Vec2(side_, 0.3f)
                                : glm::normalize(engine::Vec2(side_ * 0.5f, -1.0f));
      return lastPush_;
    }
  }

  // The nearest carrot in sight; else the last one chosen, for a moment.
  float nearest = 1e30f;
  for (const engine::Vec2& c : sight.carrots) {
    const float d = glm::distance(c, sight.horse);
    if (d < nearest) {
      nearest = d;
      target_ = c;
      targetSeen_ = time;
    }
  }
  if (target_ && sight.carrots.empty() &&
      (time - targetSeen_ > kRemember || glm::distance(*target_, sight.horse) < kReached)) {
    target_.reset();
  }

  if (target_) {
    doing_ = Doing::Riding;
    const float bearing = engine::wrap180(headingOf(*target_ - sight.horse) - sight.heading);
    lastPush_ = pushToward(engine::wrap180(bearing + aim_.at(time, random_)));
    return lastPush_;
  }
  if (sight.arrow) {
    doing_ = Doing::Riding;
    lastPush_ = pushToward(engine::wrap180(*sight.arrow + aim_.at(time, random_)));
    return lastPush_;
  }
  // Nothing in sight: hold the stick to one side for a while, then ride on, a little further
  // each time, so the search reaches new ground instead of circling one spot.
  if (doing_ != Doing::Looking) {
    doing_ = Doing::Looking;
    phaseTurning_ = true;
    phaseEnds_ = time + kLookFor;
    looks_ = 0;
    side_ = random_.uniform(-1.0f, 1.0f) < 0.0f ? -1.0f : 1.0f;
  } else if (time >= phaseEnds_) {
    phaseTurning_ = !phaseTurning_;
    if (!phaseTurning_) looks_ = std::min(looks_ + 1, kLongestRideOn);
    phaseEnds_ = time + (phaseTurning_ ? kLookFor : kRideOnFor * looks_);
  }
  lastPush_ = phaseTurning_ ? engine::Vec2(side_, 0.2f) : engine::Vec2(0.0f, 1.0f);
  return lastPush_;
}

RookieRider::RookieRider(std::uint64_t seed) : delay_(kReaction), mind_(seed) {}

void RookieRider::clear() {
  delay_.clear();
  mind_.clear();
}

Sight RookieRider::look(engine::Engine& e, const engine::GameObject& horse) const {
  Sight sight;
  const engine::Vec3 at = horse.transform().position();
  const engine::Vec3 forward = horse.transform().forward();
  sight.horse = {at.x, at.z};
  sight.heading = headingOf({forward.x, forward.z});
  for (const auto& o : e.scene().objects()) {
    auto* pointer = o->activeInHierarchy() ? o->findComponent<CarrotPointer>() : nullptr;
    if (!pointer || !pointer->target()) continue;
    // The arrow is drawn pointing right and turned counter-clockwise: up on the screen is
    // straight on, right is a turn to the right.
    sight.arrow = engine::wrap180(90.0f - o->transform().eulerAngles().z);
  }
  engine::GameObject* eye = e.scene().findPath("MainCamera");
  auto* camera = eye && eye->activeInHierarchy() ? eye->findComponent<engine::Camera>() : nullptr;
  if (!camera) return sight;
  const engine::CameraView view = camera->view();
  const engine::Vec2 screen{static_cast<float>(e.screen().width),
                            static_cast<float>(e.screen().height)};
  for (const auto& o : e.scene().objects()) {
    if (!o->activeInHierarchy() || o->destroyRequested() || !o->findComponent<CarrotBehaviour>()) {
      continue;
    }
    const engine::Vec3 carrot = o->transform().position() + engine::Vec3(0.0f, kCarrotMiddle, 0.0f);
    if (!inView(view, screen, carrot, kSightRange)) continue;
    // Hidden behind a tree or a building (the horse itself does not hide it).
    const engine::Vec3 toCarrot = carrot - view.position;
    const float distance = glm::length(toCarrot);
    const auto hit = engine::raycast(view.position, toCarrot / distance, distance - 0.5f, 1u);
    if (hit && !partOf(&hit->collider->gameObject(), horse)) continue;
    sight.carrots.push_back({carrot.x, carrot.z});
  }
  return sight;
}

engine::Vec2 RookieRider::steer(engine::Engine& e, const engine::GameObject& horse) {
  const double now = e.time().now;
  delay_.push(now, look(e, horse));
  const Sight* seen = delay_.at(now);
  return seen ? mind_.decide(now, *seen) : engine::Vec2(0.0f);
}

}  // namespace game
