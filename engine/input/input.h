// Input: the touches, mouse and keys of the current frame.
//
// Platforms (desktop window, web page, input script) push raw events as they arrive; poll()
// at the start of each frame turns them into the frame's state. Positions are pixels with the
// origin at the bottom left of the screen. A touch that begins and ends between two polls is
// still seen: Began in one frame, Ended in the next, so a quick tap is never lost. The same
// holds for the mouse button and keys: a press and release between two polls is a press in one
// frame and a release in the next.
//
//   Input input;
//   input.push(InputEvent::touch(InputEvent::Kind::TouchDown, 0, {120, 90}));
//   input.poll();                      // frame 0: touch 0 Began at (120, 90)
//   if (input.touchCount() > 0) use(input.touch(0));
//
// Every event goes through push(); an observer set with setObserver() sees each one before it
// is applied (InputRecorder uses it to record sessions). Events for a finger that is not down
// are ignored. touch(i) outside the list throws IndexOutOfRange, which the engine catches at
// the boundary of the component call that made the mistake.
#pragma once
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class IndexOutOfRange : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

enum class RawTouch { Down, Move, Up, Cancel };

// One raw event from a platform. Only the fields of its kind are read:
//   Touch*       fingerId, position (Up and Cancel: where the finger left the screen)
//   MouseMove    position
//   MouseButton  down (left button)
//   Scroll       scroll (wheel notches, positive away from the user)
//   Key          key (lower-case name: "space", "f", "escape", "pad_a", ...), down
//   PadStick     position (a gamepad's left stick: x right, y up, each -1 to 1)
struct InputEvent {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseButton,
    Scroll,
    Key,
    PadStick
  };
  Kind kind = Kind::MouseMove;
  int fingerId = 0;
  glm::vec2 position{0.0f};
  bool down = false;
  float scroll = 0.0f;
  std::string key;

  static InputEvent touch(Kind kind, int fingerId, glm::vec2 position);
  static InputEvent mouseMove(glm::vec2 position);
  static InputEvent mouseButton(bool down);
  static InputEvent scrollBy(float notches);
  static InputEvent keyChange(std::string name, bool down);
  static InputEvent padStick(glm::vec2 tilt);

  bool operator==(const InputEvent&) const = default;
};

class Input {
 public:
  using Observer = std::function<void(const InputEvent&)>;

  // Raw events, in arrival order.
  void push(const InputEvent& event);
  void touchEvent(RawTouch kind, int fingerId, glm::vec2 pixels);
  void mouseMove(glm::vec2 pixels);
  void mouseButton(bool down);  // left button
  void mouseScroll(float amount);
  void keyEvent(const std::string& name, bool down);  // names: "space", "f", "a", "escape", ...
  void padStickEvent(glm::vec2 tilt);

  // Sees every pushed event before it is applied; an empty function removes the observer.
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  // Builds this frame's state from the events since the last poll.
  void poll();
  // How many polls have run: the number of the frame whose events are arriving now.
  int framesPolled() const { return framesPolled_; }

  // Frame state.
  int touchCount() const { return suppressed_ ? 0 : static_cast<int>(touches_.size()); }
  // Throws IndexOutOfRange when index is outside the list.
  const Touch& touch(int index) const;
  const std::vector<Touch>& touches() const { return suppressed_ ? noTouches_ : touches_; }

  glm::vec3 mousePosition() const { return {mouseAtPoll_.x, mouseAtPoll_.y, 0.0f}; }
  // Where the pointer was when the left button last went down: a press that moved before the
  // frame saw it still landed here.
  glm::vec3 mousePressPosition() const { return {mousePress_.x, mousePress_.y, 0.0f}; }
  bool mouseWentDown() const { return !suppressed_ && mouseButton_.wentDown; }
  bool mouseHeld() const { return !suppressed_ && mouseButton_.held; }
  bool mouseWentUp() const { return !suppressed_ && mouseButton_.wentUp; }
  // Mouse axes: x and y are this frame's pointer movement scaled like a joystick axis
  // (0.1 per pixel), scroll is the wheel's movement in notches.
  float axisMouseX() const { return suppressed_ ? 0.0f : axes_.x; }
  float axisMouseY() const { return suppressed_ ? 0.0f : axes_.y; }
  float axisScroll() const { return suppressed_ ? 0.0f : axes_.z; }

  bool keyWentDown(const std::string& name) const {
    return !suppressed_ && keysDown_.count(name) != 0;
  }
  bool keyHeld(const std::string& name) const { return !suppressed_ && keysHeld_.count(name) != 0; }
  // The gamepad's left stick at the last poll (x right, y up, -1 to 1; rest is 0, 0).
  glm::vec2 padStick() const { return suppressed_ ? glm::vec2(0.0f) : padAtPoll_; }

  // Drops every touch, button, key and stick tilt (the page lost focus, a full-screen ad covers the
  // game): touches are Canceled in the next frame, the button and keys go up. Goes through push(),
  // so a recording replays it.
  void releaseAll();

  // The screen's pixels changed size (the page draws at another resolution): fingers that rest
  // on the glass and the pointer keep their place on it, their positions scaled by `scale`.
  // Goes through push() as moves, so a recording replays it.
  void screenRescaled(glm::vec2 scale);

  // Hides this frame's touches, buttons, axes and keys from everyone who asks after this call
  // (an overlay that took the input for itself); the next poll sees the raw state again.
  void suppressFrame() { suppressed_ = true; }

 private:
  // A button's presses and releases since the last poll. Each poll takes at most one of them,
  // so a press and release between two polls are seen in two frames.
  struct Button {
    bool pressed = false;      // latest raw state
    std::deque<bool> changes;  // raw changes not yet seen by a poll
    bool held = false, wentDown = false, wentUp = false;
    void set(bool down);
    void poll();
  };

  struct LiveTouch {
    int fingerId;
    glm::vec2 landing;
    glm::vec2 position;     // latest raw position
    glm::vec2 atLastPoll;   // position reported by the last poll
    bool reported = false;  // Began has been reported
    bool lifted = false;    // Up or Cancel arrived
    bool canceled = false;
    bool finished = false;  // Ended or Canceled has been reported; removed at the next poll
  };

  void applyTouch(const InputEvent& event);
  LiveTouch* fingerDown(int fingerId);
  bool waitsForEarlierTouch(const LiveTouch& touch) const;

  Observer observer_;
  bool suppressed_ = false;
  const std::vector<Touch> noTouches_{};
  int framesPolled_ = 0;

  std::vector<LiveTouch> live_;  // in landing order
  std::vector<Touch> touches_;

  bool pointerSeen_ = false;
  glm::vec2 mouse_{0.0f};        // latest raw position
  glm::vec2 mouseAtPoll_{0.0f};  // position reported by the last poll
  glm::vec2 axisOrigin_{0.0f};   // where the axes measure from; the first position ever seen
  Button mouseButton_;
  std::deque<glm::vec2> pressesAt_;  // where each press not yet seen by a poll landed
  glm::vec2 mousePress_{0.0f};
  float pendingScroll_ = 0.0f;
  glm::vec3 axes_{0.0f};

  glm::vec2 pad_{0.0f}, padAtPoll_{0.0f};

  std::unordered_map<std::string, Button> keys_;
  std::unordered_set<std::string> keysDown_, keysHeld_;
};

}  // namespace engine
