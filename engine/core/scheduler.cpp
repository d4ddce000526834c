/*
 * Keeps delayed method calls and suspended routines in two lists, each entry holding its
 * component's liveness flag so that nothing runs for a component that has died. Calls are looked
 * up by method name only when they fall due, while a routine runs up to its first wait as soon as
 * it is started. The caller supplies the clock, so due times and every `now` must share one time
 * base.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// Fixed steps add up with rounding; a call due within this much of now is due.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  clear();
}

void Scheduler::invoke(Component& owner, const std::string& method, double dueTime) {
  calls_.push_back({&owner, owner.liveness(), method, dueTime, nextOrder_++});
}

void Scheduler::start(Component& owner, Routine routine, double now) {
  Running r{&owner, owner.liveness(), routine.release(), now, false};
  if (!r.handle) return;
  if (step(r, now)) routines_.push_back(r);
}

void Scheduler::fireDue(double now) {
  // Due calls are moved out before any runs, so a method may call invoke() freely; what it adds
  // waits for the next fireDue, even if already due.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now + kTimeSlack) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const Call& call : due) {
    // Tested per call because an earlier one in this batch may have destroyed the owner; life
    // comes first, as owner may be followed only while it is alive.
    if (!call.life->alive || call.owner->gameObject().destroyRequested()) continue;
    Component& c = *call.owner;
    const MethodInfo* method = c.type().method(call.method);
    if (!method) {
      logOnce(LogLevel::Error, c.typeName() + "." + call.method,
              "delayed call of unknown method '" + call.method + "' on " + c.typeName());
      continue;
    }
    callGuarded(c, "a delayed call", [&] { method->call(c); });
  }
}

bool Scheduler::step(Running& r, double now) {
  r.handle.resume();
  auto& promise = r.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const MissingReference& e) {
      reportStopped(*r.owner, "a routine", e.what());
    } catch (const std::out_of_range& e) {
      reportStopped(*r.owner, "a routine", e.what());
    }
  }
  if (r.handle.done()) {
    r.handle.destroy();
    return false;
  }
  r.frameWait = promise.wait == Routine::promise_type::Wait::Frame;
  r.resumeAt = r.frameWait ? now : now + promise.seconds;
  return true;
}

void Scheduler::resumeDue(double now) {
  // Routines started while resuming wait for a later frame.
  const std::size_t count = routines_.size();
  std::vector<bool> finished(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    Running& r = routines_[i];
    if (!r.life->alive || r.owner->gameObject().destroyRequested()) continue;
    // A one-frame wait needs a strictly later time: begun at 1.00, it stays put if resumed again
    // at 1.00 and goes on at 1.02.
    const bool due = r.frameWait ? now > r.resumeAt + kTimeSlack : r.resumeAt <= now + kTimeSlack;
    if (!due) continue;
    // The routine may start another, which can reallocate routines_ and leave r dangling, so a
    // copy is stepped and written back by index.
    Running copy = r;
    finished[i] = !step(copy, now);
    routines_[i] = copy;
  }
  std::size_t write = 0;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (i < count && finished[i]) continue;
    routines_[write++] = routines_[i];
  }
  routines_.resize(write);
}

void Scheduler::dropDead() {
  calls_.erase(
      std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.life->alive; }),
      calls_.end());
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (!it->life->alive) {
      it->handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
}

void Scheduler::clear() {
  calls_.clear();
  for (Running& r : routines_) r.handle.destroy();
  routines_.clear();
}

}  // namespace engine
