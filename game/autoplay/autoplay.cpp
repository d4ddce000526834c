#include "game/autoplay/autoplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/physics/colliders.h"
#include "engine/platform/services/key_value_store.h"
#include "engine/render/scene_components.h"
#include "game/autoplay/touch_planner.h"
#include "game/horse/gait_pace.h"
#include "game/horse/joystick.h"
#include "game/horse/jump_lift.h"
#include "game/state/main_script.h"
#include "game/state/static_variables.h"
#include "game/world/carrot_behaviour.h"

namespace game {
namespace {

constexpr int kWantedHorse = 3;
constexpr long kPause = 30;  // frames between two taps
constexpr int kFinger = 0;   // steering thumb
constexpr int kTapFinger = 1;
constexpr long kPlansPerSecond = 15;  // of the touch stick
constexpr float kWalkPush = 0.3f;     // of the reach: a walk that turns nearly on the spot
constexpr int kStuckTimesToPassOver = 3;

engine::GameObject* shown(engine::Scene& scene, const std::string& path) {
  engine::GameObject* o = scene.findPath(path);
  return o && o->activeInHierarchy() && !o->destroyRequested() ? o : nullptr;
}

engine::Vec2 screenSize(engine::Engine& e) {
  return {static_cast<float>(e.screen().width), static_cast<float>(e.screen().height)};
}

engine::Vec2 imageCentre(engine::Engine& e, const engine::ScreenImage& image) {
  const engine::Vec4 r = image.screenRect();
  return engine::Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f) * screenSize(e);
}

// How far the way is clear from `from` along a heading, up to `range`, at a horse's chest.
float clearance(engine::Vec3 from, float heading, float range) {
  const float a = glm::radians(heading);
  const engine::Vec3 direction{std::sin(a), 0.0f, std::cos(a)};
  const auto hit = engine::raycast(from + engine::Vec3(0.0f, 1.0f, 0.0f) + direction * 0.9f,
                                   direction, range, 1u);
  return hit ? hit->distance : range;
}

// Whether a rail lies across the way, near enough that a jump now tops out over it: the
// horse rises for about a third of a second after the key.
bool railAhead(const engine::GameObject& horse) {
  const engine::Transform& t = horse.transform();
  auto* pace = horse.findComponent<GaitPace>();
  const float speed = pace ? glm::length(pace->groundVelocity()) : 0.0f;
  if (speed < 0.5f) return false;
  const engine::Vec3 way = t.forward();
  const auto hit = engine::raycast(t.position() + engine::Vec3(0.0f, 0.4f, 0.0f) + way * 0.9f, way,
                                   0.3f * speed, 1u);
  return hit && hit->collider->gameObject().tag() == kRailTag;
}

}  // namespace

void Autoplay::jumpRails(engine::Engine& e, const engine::GameObject& horse) {
  if (jumpKeyDown_) {
    e.input().keyEvent("space", false);
    jumpKeyDown_ = false;
  } else if (!StaticVariables::isHorseAnimatingJumporRearUp && railAhead(horse)) {
    e.input().keyEvent("space", true);
    jumpKeyDown_ = true;
  }
}

void Autoplay::sceneChanged(engine::Engine& e) {
  if (!tapKey_.empty()) e.input().keyEvent(tapKey_, false);
  tapKey_.clear();
  rideStart_ = -1;
  tapDown_ = false;
  knobHeld_ = false;
  jumpKeyDown_ = false;
  target_.clear();
  ended_ = false;
  dialog_ = "riding";
  waitUntil_ = engine::Engine::current().time().frame + kPause;
  if (rookie_) rookie_->clear();
}

void Autoplay::tapAt(engine::Engine& e, engine::Vec2 pixel) {
  tapPixel_ = pixel;
  tapDown_ = true;
  if (e.touchInput()) {
    e.input().touchEvent(engine::RawTouch::Down, kTapFinger, pixel);
  } else {
    e.input().mouseMove(pixel);
    e.input().mouseButton(true);
  }
}

bool Autoplay::tap(engine::Engine& e, const std::string& path) {
  engine::Scene& scene = e.scene();
  engine::GameObject* target = shown(scene, path);
  engine::Ref<engine::GameObject> hud = scene.findWithTag("HUDCamera");
  if (!target || !hud) return false;
  auto* camera = hud->findComponent<engine::Camera>();
  if (!camera) return false;
  const engine::Vec3 p = camera->worldToScreenPoint(target->transform().position());
  tapAt(e, {p.x, p.y});
  return true;
}

bool Autoplay::closeAd(engine::Engine& e) {
  for (const auto& o : e.scene().objects()) {
    if (o->name() != "Button" || !o->activeInHierarchy()) continue;
    engine::Transform* parent = o->transform().parent();
    if (!parent || parent->gameObject().name() != "FullScreenAd") continue;
    if (auto* image = o->findComponent<engine::ScreenImage>()) {
      releaseKnob(e);
      tapAt(e, imageCentre(e, *image));
      return true;
    }
  }
  return false;
}

void Autoplay::pressKey(engine::Engine& e, const char* name) {
  tapKey_ = name;
  tapDown_ = true;
  e.input().keyEvent(tapKey_, true);
}

void Autoplay::holdKeys(engine::Engine& e, engine::Vec2 offset) {
  const float push = glm::length(offset);
  const bool side = std::abs(offset.x) > 0.3f;
  std::set<std::string> wanted;
  if (side) wanted.insert(offset.x > 0.0f ? "right" : "left");
  if (offset.y > 0.3f || (side && push > 0.8f)) wanted.insert("up");
  if (offset.y < -0.3f) wanted.insert("down");
  if (push > 0.8f && !wanted.count("down")) wanted.insert("shift");
  for (const std::string& key : keysHeld_) {
    if (!wanted.count(key)) e.input().keyEvent(key, false);
  }
  for (const std::string& key : wanted) {
    if (!keysHeld_.count(key)) e.input().keyEvent(key, true);
  }
  keysHeld_ = std::move(wanted);
}

void Autoplay::releaseKnob(engine::Engine& e) {
  if (byKeys_) holdKeys(e, engine::Vec2(0.0f));
  if (!knobHeld_) return;
  knobHeld_ = false;
  if (e.touchInput()) {
    e.input().touchEvent(engine::RawTouch::Up, kFinger, tapPixel_);
  } else {
    e.input().mouseButton(false);
  }
}

void Autoplay::run(engine::Engine& e) {
  if (!e.hasScene()) return;
  const long frame = e.time().frame;
  if (tapDown_) {
    // Lift the tap a frame after it went down.
    tapDown_ = false;
    if (!tapKey_.empty()) {
      e.input().keyEvent(tapKey_, false);
      tapKey_.clear();
    } else if (e.touchInput()) {
      e.input().touchEvent(engine::RawTouch::Up, kTapFinger, tapPixel_);
    } else {
      e.input().mouseButton(false);
    }
    waitUntil_ = frame + kPause;
    return;
  }
  if (frame < waitUntil_) return;
  if (closeAd(e)) return;
  const std::string& name = e.scene().name();
  const bool inLevel = name.rfind("Level", 0) == 0 && name != "LevelSelection";
  // Started straight in a level (--scene LevelN): that level's first attempt is the whole run.
  if (!oneLevel_) oneLevel_ = inLevel;
  if (inLevel) {
    level(e);
  } else {
    menus(e);
  }
}

void Autoplay::menus(engine::Engine& e) {
  const std::string& name = e.scene().name();
  if (name == "MainMenuScene") {
    tap(e, "Play");
  } else if (name == "HorseSelection") {
    if (StaticVariables::HorseId < kWantedHorse) {
      tap(e, "Forward");
    } else if (StaticVariables::HorseId > kWantedHorse) {
      tap(e, "Backward");
    } else {
      tap(e, "Select");
    }
  } else if (name == "ModeSelection") {
    tap(e, "Challenge");
  } else if (name == "LevelSelection") {
    const int unlocked = e.store().getInt(kUnlockedLevelsKey);
    const bool allWon = std::count_if(results_.begin(), results_.end(),
                                      [](const LevelResult& r) { return r.won; }) >= kLevelCount;
    if (allWon) {
      std::printf("autoplay: all %d levels won\n", static_cast<int>(kLevelCount));
      e.requestQuit(0);
      return;
    }
    // Levels are played in order: the first one not won yet, from where the stored progress
    // stands, so a run that was stopped goes on where it was.
    int next = std::max(1, unlocked);
    for (const auto& r : results_) {
      if (r.won) next = std::max(next, std::stoi(r.level.substr(5)) + 1);
    }
    tap(e, "BrightButtons/Level" + std::to_string(std::min(next, std::max(unlocked, 1))));
  }
}

void Autoplay::recordEnd(engine::Engine& e, bool won) {
  if (ended_) return;
  ended_ = true;
  float left = 0.0f;
  int needed = 0;
  if (engine::GameObject* referee = e.scene().findPath("GameController")) {
    if (auto* m = referee->findComponent<MainScript>()) {
      left = won ? m->clockAtGoal() : m->targetTime;
      needed = m->NoofCarrots;
    }
  }
  results_.push_back({e.scene().name(), won, left});
  // The carrots too, so a lost ride shows how near it came.
  std::printf("autoplay: %s %s, %.1f s left, %d/%d carrots\n", e.scene().name().c_str(),
              won ? "won" : "lost", left, static_cast<int>(StaticVariables::CarrotCount), needed);
  if (*oneLevel_) e.requestQuit(0);
}

void Autoplay::level(engine::Engine& e) {
  engine::Scene& scene = e.scene();
  // A dialog that has just opened is read before its button is pressed.
  const char* showing = shown(scene, "Objective")       ? "objective"
                        : shown(scene, "LevelComplete") ? "complete"
                        : shown(scene, "LevelFailed")   ? "failed"
                        : shown(scene, "PauseDialog")   ? "pause"
                                                        : "riding";
  if (showing != dialog_) {
    dialog_ = showing;
    if (dialog_ != std::string("riding")) {
      releaseKnob(e);
      waitUntil_ = e.time().frame + kPause;
      return;
    }
  }
  if (byKeys_) {
    levelByKeys(e);
  } else if (shown(scene, "Objective")) {
    tap(e, "Objective/OK");
  } else if (shown(scene, "LevelComplete")) {
    releaseKnob(e);
    recordEnd(e, true);
    tap(e, "LevelComplete/Next");
  } else if (shown(scene, "LevelFailed")) {
    releaseKnob(e);
    recordEnd(e, false);
    tap(e, "LevelFailed/Retry");
  } else if (shown(scene, "PauseDialog")) {
    tap(e, "PauseDialog/NotNow");
  } else if (shown(scene, "Buttons")) {
    ride(e);
  } else {
    releaseKnob(e);  // the win plays out
  }
}

// Each dialog's one key: Enter presses a dialog's button (its only one, or the focus's
// first choice), Esc resumes from the pause.
void Autoplay::levelByKeys(engine::Engine& e) {
  engine::Scene& scene = e.scene();
  if (shown(scene, "Objective")) {
    pressKey(e, "enter");
  } else if (shown(scene, "LevelComplete") || shown(scene, "LevelFailed")) {
    releaseKnob(e);
    recordEnd(e, shown(scene, "LevelComplete") != nullptr);
    pressKey(e, "enter");
  } else if (shown(scene, "PauseDialog")) {
    pressKey(e, "escape");
  } else if (shown(scene, "Buttons")) {
    const long frame = e.time().frame;
    if (rideStart_ < 0) rideStart_ = frame;
    const long second = std::lround(1.0f / e.time().delta);
    if (!paused_ && frame >= rideStart_ + 2 * second) {
      paused_ = true;
      pressKey(e, "escape");
    } else {
      ride(e);
    }
  } else {
    releaseKnob(e);
  }
}

engine::Vec2 Autoplay::aimByHeading(engine::Vec3 at, float heading, engine::Vec3 goal,
                                    const StickSettings& stick) {
  const engine::Vec3 toTarget = goal - at;
  float wanted = engine::headingDegrees(toTarget);
  // Something in the way within a few strides: take the nearest heading toward the carrot
  // that is clear, looking further to each side in turn.
  const float distance = glm::length(engine::Vec2(toTarget.x, toTarget.z));
  const float look = std::min(7.0f, distance);
  if (clearance(at, wanted, look) < look) {
    for (float step = 20.0f; step <= 120.0f; step += 20.0f) {
      if (clearance(at, wanted + step, 7.0f) >= 7.0f) {
        wanted += step;
        break;
      }
      if (clearance(at, wanted - step, 7.0f) >= 7.0f) {
        wanted -= step;
        break;
      }
    }
  }
  const float turn = engine::wrap180(wanted - heading);
  // At full push the horse turns on a wide circle: a carrot inside it on its side is not
  // reached by turning at the gallop, so walk round toward it, nearly on the spot, first.
  const engine::Vec2 hardTurn = glm::normalize(engine::Vec2(1.0f, 0.1f)) * stick.reach;
  const float radius = turningCircle(hardTurn, stick) / 2.0f;
  const float bearing = glm::radians(turn);
  const float across = std::abs(distance * std::sin(bearing)) - radius;
  const float along = distance * std::cos(bearing);
  const bool inside = across * across + along * along < radius * radius;
  // Once walking round, keep on until the carrot is nearly ahead, so the choice does not
  // flicker at the circle's edge.
  if (!walkingRound_ && inside && std::abs(turn) > 25.0f) walkingRound_ = true;
  if (walkingRound_ && std::abs(turn) < 10.0f) walkingRound_ = false;
  const float toSide = turn > 0.0f ? 1.0f : -1.0f;
  if (walkingRound_) return {toSide * kWalkPush, 0.0f};
  // The tightest turn at the gallop: the knob right out to the side.
  if (std::abs(turn) > 25.0f) return glm::normalize(engine::Vec2(toSide, 0.1f));
  return glm::normalize(engine::Vec2(turn / 25.0f, 1.0f));
}

void Autoplay::ride(engine::Engine& e) {
  engine::Scene& scene = e.scene();
  engine::GameObject* horse = shown(scene, "Horse");
  engine::GameObject* knob = shown(scene, "Buttons/Controls/TouchKnob");
  if (!knob) knob = shown(scene, "Buttons/Controls/MouseKnob");
  if (!horse || !knob) return;
  auto* image = knob->findComponent<engine::ScreenImage>();
  auto* stick = dynamic_cast<JoystickBase*>(knob->findComponent<PlayerJoyStick>());
  const bool touchStick = stick != nullptr;
  if (!stick) stick = knob->findComponent<PlayerJoyStickMouse>();
  if (!image || !stick) return;
  jumpRails(e, *horse);
  if (rookie_) {
    holdKnob(e, *image, *stick, rookie_->steer(e, *horse) * stick->maxJoyDelta);
    return;
  }

  const long frame = e.time().frame;
  const long second = std::lround(1.0f / e.time().delta);  // frames
  // Keep the target until it is collected, so the horse does not dither between two; one it
  // has stuck on again and again is passed over for a while, to be come at from elsewhere.
  engine::GameObject* target = target_.empty() ? nullptr : shown(scene, target_);
  const engine::Vec3 at = horse->transform().position();
  if (!target) {
    float best = 1e30f;
    for (const auto& o : scene.objects()) {
      if (!o->activeInHierarchy() || o->destroyRequested() ||
          !o->findComponent<CarrotBehaviour>()) {
        continue;
      }
      const engine::Vec3 d = o->transform().position() - at;
      float distance = d.x * d.x + d.z * d.z;
      if (frame < passedOverUntil_ && o->path() == passedOver_) distance += 1e20f;
      if (distance < best) {
        best = distance;
        target = o.get();
      }
    }
    target_ = target ? target->path() : "";
    plannedAt_ = -1000;  // a new carrot: plan at once
    stuckTimes_ = 0;
  }
  if (!target) {
    releaseKnob(e);  // every carrot collected: let the horse stand for its win
    return;
  }

  if (frame - lastCheckFrame_ >= second) {
    // Hardly moved for a second: something is in the way; back off from it for a while.
    if (knobHeld_ && glm::length(at - lastCheck_) < 1.0f) {
      unstickUntil_ = frame + second * 3 / 4;
      if (++stuckTimes_ >= kStuckTimesToPassOver) {
        passedOver_ = target_;
        passedOverUntil_ = frame + second * 8;
        target_.clear();
      }
    }
    lastCheck_ = at;
    lastCheckFrame_ = frame;
  }
  const float heading = engine::headingDegrees(horse->transform().forward());
  const engine::Vec3 goal = target->transform().position();
  const float reach = stick->maxJoyDelta * 0.97f;
  const bool unsticking = frame < unstickUntil_;
  engine::Vec2 offset = glm::normalize(engine::Vec2{0.4f, -1.0f}) * reach;  // back off, turning
  if (!touchStick) {
    // Asked while backing off too: it remembers whether it is walking round.
    const engine::Vec2 aim = aimByHeading(at, heading, goal, stick->settings());
    if (!unsticking) offset = aim * reach;
    if (byKeys_) {
      holdKeys(e, offset / reach);
      return;
    }
  } else if (!unsticking) {
    // The touch stick also steps the horse sideways: it is steered by looking ahead, a few
    // frames at a time, as a thumb would.
    if (frame - plannedAt_ >= std::max(1L, second / kPlansPerSecond) || frame < plannedAt_) {
      planned_ = planKnob({at.x, at.z, glm::radians(heading)}, {goal.x, goal.z},
                          obstaclesNear(scene, at, horse), {stick->settings(), reach});
      plannedAt_ = frame;
    }
    offset = planned_;
  }
  holdKnob(e, *image, *stick, offset);
}

void Autoplay::holdKnob(engine::Engine& e, const engine::ScreenImage& image,
                        const JoystickBase& stick, engine::Vec2 offset) {
  if (!knobHeld_) knobRest_ = imageCentre(e, image);
  const engine::Vec2 rest = knobRest_;
  StickGeometry geometry = stick.geometry();
  geometry.rest = rest / screenSize(e);  // where the knob was taken
  const engine::Vec2 pixel = geometry.pixelOf(offset, screenSize(e));
  if (!knobHeld_) {
    knobHeld_ = true;
    tapPixel_ = rest;
    if (e.touchInput()) {
      e.input().touchEvent(engine::RawTouch::Down, kFinger, rest);
    } else {
      e.input().mouseMove(rest);
      e.input().mouseButton(true);
    }
    return;
  }
  tapPixel_ = pixel;
  if (e.touchInput()) {
    e.input().touchEvent(engine::RawTouch::Move, kFinger, pixel);
  } else {
    e.input().mouseMove(pixel);
  }
}

}  // namespace game
