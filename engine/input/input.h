// Input: the touches, mouse and keys of the current frame.
//
// Platforms (desktop window, web page, input script) push raw events as they arrive; poll()
// at the start of each frame turns them into the frame's state. Positions are pixels with the
// origin at the bottom left of the screen. A touch that begins and ends between two polls is
// still seen: Began in one frame, Ended in the next, so a quick tap is never lost.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

enum class RawTouch { Down, Move, Up, Cancel };

class Input {
 public:
  // Raw events, in arrival order.
  void touchEvent(RawTouch kind, int fingerId, glm::vec2 pixels);
  void mouseMove(glm::vec2 pixels);
  void mouseButton(bool down);  // left button
  void mouseScroll(float amount);
  void keyEvent(const std::string& name, bool down);  // names: "space", "f", "a", "escape", ...

  // Builds this frame's state from the events since the last poll.
  void poll();

  // Frame state.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Throws IndexOutOfRange (a MissingReference) when index is outside the list.
  const Touch& touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  glm::vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0.0f}; }
  bool mouseWentDown() const { return mouseDown_; }
  bool mouseHeld() const { return mouseHeld_; }
  bool mouseWentUp() const { return mouseUp_; }
  // Mouse axes: x and y are this frame's pointer movement scaled like a joystick axis
  // (0.1 per pixel), scroll is the wheel's movement in notches.
  float axisMouseX() const { return axes_.x; }
  float axisMouseY() const { return axes_.y; }
  float axisScroll() const { return axes_.z; }

  bool keyWentDown(const std::string& name) const { return keysDown_.count(name) != 0; }
  bool keyHeld(const std::string& name) const { return keysHeld_.count(name) != 0; }

  // Drops every touch, button and key (the page lost focus, a full-screen ad covers the game).
  void releaseAll();

 private:
  struct PendingTouch {
    int fingerId;
    glm::vec2 position;
    glm::vec2 lastReported;
    bool began = false;    // not reported yet
    bool ended = false;    // lifted since the last poll
    bool canceled = false;
    bool moved = false;
  };
  std::vector<PendingTouch> live_;
  std::vector<Touch> touches_;

  glm::vec2 mouse_{0.0f};
  glm::vec2 mouseAtLastPoll_{0.0f};
  bool pendingDown_ = false, pendingUp_ = false, buttonState_ = false;
  bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
  float pendingScroll_ = 0.0f;
  glm::vec3 axes_{0.0f};

  std::unordered_set<std::string> keysHeldRaw_, pendingKeyDown_;
  std::unordered_set<std::string> keysDown_, keysHeld_;
};

}  // namespace engine
