/*
 * Chooses a knob offset for the touch joystick by simulating rides and scoring them. obstaclesNear
 * flattens the scene's solid colliders into circles and turned boxes, and planKnob takes that
 * list, advances a pose through stepHorse and tests each new position with blocked. A ride holds
 * one knob angle for 15 frames and a second for up to 45 more. Only the first angle of the
 * cheapest pair is returned, and nothing is kept between calls.
 */
#include "game/autoplay/touch_planner.h"

#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"

namespace game {
namespace {

constexpr float kBody = 0.8f;     // the horse's half width and a little room
constexpr float kReached = 1.4f;  // a carrot this near is collected
constexpr int kFirstLeg = 15, kSecondLeg = 45;
constexpr std::array<float, 11> kAnglesDegrees = {-90, -60, -40, -20, -10, 0, 10, 20, 40, 60, 90};

bool blocked(const std::vector<GroundObstacle>& obstacles, float x, float z) {
  for (const GroundObstacle& o : obstacles) {
    const float ox = x - o.at.x, oz = z - o.at.y;
    if (!o.box) {
      const float r = o.radius + kBody;
      if (ox * ox + oz * oz < r * r) return true;
      continue;
    }
    const float c = std::cos(o.yaw), s = std::sin(o.yaw);
    // With yaw at 90 degrees, a world offset of (1, 0) becomes (0, 1): world +x lies along the
    // box's own z axis.
    const float lx = ox * c - oz * s, lz = ox * s + oz * c;  // into the box's own axes
    if (std::abs(lx) < o.half.x + kBody && std::abs(lz) < o.half.y + kBody) return true;
  }
  return false;
}

engine::Vec2 knobAt(float degrees, float reach) {
  const float a = glm::radians(degrees);
  return {reach * std::sin(a), reach * std::cos(a)};
}

}  // namespace

std::vector<GroundObstacle> obstaclesNear(engine::Scene& scene, engine::Vec3 at,
                                          const engine::GameObject* rider, float range) {
  std::vector<GroundObstacle> found;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy() || o->destroyRequested()) continue;
    const engine::Transform& t = o->transform();
    if (rider && (o.get() == rider || t.isChildOf(rider->transform()))) continue;
    const engine::Vec3 p = t.position();
    // Measured per axis from the object's position, so the area is a square and a collider's size
    // plays no part.
    if (std::abs(p.x - at.x) > range || std::abs(p.z - at.z) > range) continue;
    const float scale = t.lossyScale().x;
    GroundObstacle g;
    g.at = {p.x, p.z};
    // An object gives at most one obstacle: box before sphere before capsule, where a disabled or
    // trigger collider lets the next kind be tried.
    if (auto* box = o->findComponent<engine::BoxCollider>();
        box && box->enabled() && !box->isTrigger) {
      g.box = true;
      g.half = engine::Vec2(box->size.x, box->size.z) * (0.5f * scale);
      g.yaw = glm::radians(t.eulerAngles().y);
    } else if (auto* sphere = o->findComponent<engine::SphereCollider>();
               sphere && sphere->enabled() && !sphere->isTrigger) {
      g.radius = sphere->radius * scale;
    } else if (auto* capsule = o->findComponent<engine::CapsuleCollider>();
               capsule && capsule->enabled() && !capsule->isTrigger) {
      g.radius = capsule->radius * scale;
    } else {
      continue;
    }
    found.push_back(g);
  }
  return found;
}

HorsePose stepHorse(const HorsePose& pose, engine::Vec2 knob, const TouchStickModel& model) {
  const StickStep step = stickStep(knob, model.frameSeconds, model.stick);
  HorsePose next = pose;
  next.heading += glm::radians(step.turnDegrees);
  // Taken after the turn, so the move follows the new heading. At 90 degrees a forward move goes
  // to +x and a sideways one to -z.
  const float s = std::sin(next.heading), c = std::cos(next.heading);
  next.x += s * step.move.z + c * step.move.x;
  next.z += c * step.move.z - s * step.move.x;
  return next;
}

engine::Vec2 planKnob(const HorsePose& start, engine::Vec2 target,
                      const std::vector<GroundObstacle>& obstacles, const TouchStickModel& model) {
  float bestCost = 1e30f, bestAngle = 0.0f;
  for (float first : kAnglesDegrees) {
    // The first leg is the same for every second one: ride it once.
    HorsePose leg = start;
    // Negative means undecided, since 0 is a real cost: the target reached on frame 0. Reaching
    // costs the frame, 0 to 59; a ride that ends 3 units away at its nearest costs 103; a crash on
    // frame 59 costs 1941.
    float cost = -1.0f, nearest = 1e30f;
    const auto ride = [&](HorsePose& pose, engine::Vec2 knob, int from, int frames) {
      for (int frame = from; frame < from + frames; ++frame) {
        pose = stepHorse(pose, knob, model);
        // Tested before the distance, so a frame that both crashes and reaches the target counts
        // as a crash.
        if (blocked(obstacles, pose.x, pose.z)) {
          cost = 2000.0f - static_cast<float>(frame);  // a crash later is better than sooner
          return;
        }
        const float distance = glm::length(target - engine::Vec2(pose.x, pose.z));
        nearest = std::min(nearest, distance);
        if (distance < kReached) {
          cost = static_cast<float>(frame);
          return;
        }
      }
    };
    ride(leg, knobAt(first, model.push), 0, kFirstLeg);
    const float firstCost = cost, firstNearest = nearest;
    for (float second : kAnglesDegrees) {
      // The lambda writes both by reference, so each second leg must start again from the first
      // leg's results. If that leg already crashed or arrived, no second one is ridden.
      cost = firstCost;
      nearest = firstNearest;
      if (cost < 0.0f) {
        HorsePose pose = leg;
        ride(pose, knobAt(second, model.push), kFirstLeg, kSecondLeg);
      }
      if (cost < 0.0f) cost = 100.0f + nearest;
      // Strictly less, so on a tie the earlier angle in the table stays.
      if (cost < bestCost) {
        bestCost = cost;
        bestAngle = first;
      }
    }
  }
  return knobAt(bestAngle, model.push);
}

}  // namespace game
