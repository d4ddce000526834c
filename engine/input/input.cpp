/*
 * Collects raw input events as they arrive and turns them into one consistent state per frame. The
 * convenience calls build an InputEvent and hand it to push(), which shows it to the observer and
 * then updates the raw side: live touches, pointer, stick, and a queue of changes for the mouse
 * button and each key. poll() moves that raw side into the frame side that the getters read,
 * taking at most one queued change per button, so that quick presses are spread over frames and
 * not lost.
 */
#include "engine/input/input.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

InputEvent InputEvent::touch(Kind kind, int fingerId, glm::vec2 position) {
  InputEvent e;
  e.kind = kind;
  e.fingerId = fingerId;
  e.position = position;
  return e;
}

InputEvent InputEvent::mouseMove(glm::vec2 position) {
  InputEvent e;
  e.kind = Kind::MouseMove;
  e.position = position;
  return e;
}

InputEvent InputEvent::mouseButton(bool down) {
  InputEvent e;
  e.kind = Kind::MouseButton;
  e.down = down;
  return e;
}

InputEvent InputEvent::scrollBy(float notches) {
  InputEvent e;
  e.kind = Kind::Scroll;
  e.scroll = notches;
  return e;
}

InputEvent InputEvent::keyChange(std::string name, bool down) {
  InputEvent e;
  e.kind = Kind::Key;
  e.key = std::move(name);
  e.down = down;
  return e;
}

InputEvent InputEvent::padStick(glm::vec2 tilt) {
  InputEvent e;
  e.kind = Kind::PadStick;
  e.position = tilt;
  return e;
}

void Input::Button::set(bool down) {
  // A repeated state, such as a key's auto-repeat, queues nothing, so the queued changes alternate
  // between down and up.
  if (down == pressed) return;
  pressed = down;
  changes.push_back(down);
}

// The held state can lag behind the raw one: press, release and press again between two polls take
// three polls to show, as down, up, down.
void Input::Button::poll() {
  wentDown = wentUp = false;
  if (changes.empty()) return;
  held = changes.front();
  changes.pop_front();
  wentDown = held;
  wentUp = !held;
}

void Input::push(const InputEvent& event) {
  if (observer_) observer_(event);
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel:
      applyTouch(event);
      break;
    case InputEvent::Kind::MouseMove:
      if (!pointerSeen_) {
        // Before the first position the pointer was nowhere; entering the window is no movement.
        axisOrigin_ = event.position;
        pointerSeen_ = true;
      }
      mouse_ = event.position;
      break;
    case InputEvent::Kind::MouseButton:
      // This has to test the same condition as Button::set(), and before it runs: each press
      // queued there needs one position here, because poll() takes one from the front for each
      // press it reports.
      if (event.down && !mouseButton_.pressed) pressesAt_.push_back(mouse_);
      mouseButton_.set(event.down);
      break;
    case InputEvent::Kind::Scroll:
      pendingScroll_ += event.scroll;
      break;
    case InputEvent::Kind::Key:
      keys_[event.key].set(event.down);
      break;
    case InputEvent::Kind::PadStick:
      pad_ = glm::clamp(event.position, glm::vec2(-1.0f), glm::vec2(1.0f));
      break;
  }
}

void Input::touchEvent(RawTouch kind, int fingerId, glm::vec2 pixels) {
  // Indexed by the value of RawTouch, so the order must match that enum.
  static constexpr InputEvent::Kind kinds[] = {
      InputEvent::Kind::TouchDown, InputEvent::Kind::TouchMove, InputEvent::Kind::TouchUp,
      InputEvent::Kind::TouchCancel};
  push(InputEvent::touch(kinds[static_cast<int>(kind)], fingerId, pixels));
}

void Input::mouseMove(glm::vec2 pixels) {
  push(InputEvent::mouseMove(pixels));
}

void Input::mouseButton(bool down) {
  push(InputEvent::mouseButton(down));
}

void Input::mouseScroll(float amount) {
  push(InputEvent::scrollBy(amount));
}

void Input::keyEvent(const std::string& name, bool down) {
  push(InputEvent::keyChange(name, down));
}

void Input::padStickEvent(glm::vec2 tilt) {
  push(InputEvent::padStick(tilt));
}

Input::LiveTouch* Input::fingerDown(int fingerId) {
  // Lifted touches with the same id may still be waiting to be reported, so they are passed over;
  // events belong to the one still on the glass.
  for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
    if (it->fingerId == fingerId && !it->lifted) return &*it;
  }
  return nullptr;
}

void Input::applyTouch(const InputEvent& event) {
  LiveTouch* touch = fingerDown(event.fingerId);
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
      if (touch) {
        // A second down for a finger that is still down: the platform missed the lift or
        // repeated itself; the finger is simply where the event says.
        touch->position = event.position;
      } else {
        live_.push_back({.fingerId = event.fingerId,
                         .landing = event.position,
                         .position = event.position,
                         .atLastPoll = event.position});
      }
      break;
    case InputEvent::Kind::TouchMove:
      if (touch) touch->position = event.position;
      break;
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel:
      if (touch) {
        touch->position = event.position;
        touch->lifted = true;
        touch->canceled = event.kind == InputEvent::Kind::TouchCancel;
      }
      break;
    default:
      break;
  }
}

// A finger that lifts and lands again between two polls is two touches with one id; the later
// one begins only once the earlier one has been reported ended, so a frame never lists an id
// twice.
bool Input::waitsForEarlierTouch(const LiveTouch& touch) const {
  for (const LiveTouch& other : live_) {
    if (&other == &touch) return false;
    if (other.fingerId == touch.fingerId) return true;
  }
  return false;
}

void Input::poll() {
  suppressed_ = false;
  // A touch stays listed through the poll that reports its end, which holds back a later touch
  // with the same id until the following poll.
  std::erase_if(live_, [](const LiveTouch& t) { return t.finished; });
  touches_.clear();
  for (LiveTouch& t : live_) {
    if (!t.reported) {
      if (waitsForEarlierTouch(t)) continue;
      t.reported = true;
      // Began is reported at the landing point even if the finger has moved since. Landing at
      // (100, 50) and sliding to (104, 50) before the poll gives Began at (100, 50), then Moved
      // with a delta of (4, 0) in the next frame.
      t.atLastPoll = t.landing;
      touches_.push_back({t.fingerId, t.landing, glm::vec2(0.0f), TouchPhase::Began});
      continue;
    }
    Touch out{t.fingerId, t.position, t.position - t.atLastPoll, TouchPhase::Stationary};
    if (t.lifted) {
      out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      t.finished = true;
    } else if (t.position != t.atLastPoll) {
      out.phase = TouchPhase::Moved;
    }
    t.atLastPoll = t.position;
    touches_.push_back(out);
  }

  // Movement is measured from the pointer's place at the previous poll: 30 pixels to the right
  // give an x axis of 3.
  const glm::vec2 moved = mouse_ - axisOrigin_;
  axes_ = glm::vec3(moved * 0.1f, pendingScroll_);
  axisOrigin_ = mouse_;
  mouseAtPoll_ = mouse_;
  pendingScroll_ = 0.0f;
  // Stick tilts are not queued: of several between two polls, the last one counts.
  padAtPoll_ = pad_;
  mouseButton_.poll();
  if (mouseButton_.wentDown) {
    mousePress_ = pressesAt_.front();
    pressesAt_.pop_front();
  }

  keysDown_.clear();
  keysHeld_.clear();
  for (auto& [name, key] : keys_) {
    key.poll();
    if (key.wentDown) keysDown_.insert(name);
    if (key.held) keysHeld_.insert(name);
  }
  ++framesPolled_;
}

const Touch& Input::touch(int index) const {
  // touchCount() is 0 in a suppressed frame, so every index throws then, even though touches_ may
  // still hold entries.
  if (index < 0 || index >= touchCount()) {
    throw IndexOutOfRange("touch index " + std::to_string(index) + " is outside the touch list (" +
                          std::to_string(touchCount()) +
                          (touchCount() == 1 ? " touch)" : " touches)"));
  }
  return touches_[static_cast<std::size_t>(index)];
}

void Input::screenRescaled(glm::vec2 scale) {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i].lifted) {
      push(InputEvent::touch(InputEvent::Kind::TouchMove, live_[i].fingerId,
                             live_[i].position * scale));
    }
  }
  if (pointerSeen_) mouseMove(mouse_ * scale);
}

// Releases of the button and keys queue up behind changes no poll has taken yet, so a press still
// waiting shows for one frame before its release.
void Input::releaseAll() {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i].lifted) {
      push(InputEvent::touch(InputEvent::Kind::TouchCancel, live_[i].fingerId, live_[i].position));
    }
  }
  if (mouseButton_.pressed) mouseButton(false);
  std::vector<std::string> pressed;
  for (const auto& [name, key] : keys_) {
    if (key.pressed) pressed.push_back(name);
  }
  std::sort(pressed.begin(), pressed.end());  // a recording lists them in a stable order
  for (const std::string& name : pressed) keyEvent(name, false);
  if (pad_ != glm::vec2(0.0f)) padStickEvent(glm::vec2(0.0f));
}

}  // namespace engine
