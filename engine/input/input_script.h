// Input scripts: touches, mouse and keys by frame, replayed by the headless runner and
// recorded from desktop and web sessions.
//
// File format (JSON):
//
//   {"events": [
//     {"frame": 10, "touch": "down", "id": 0, "x": 120, "y": 90},
//     {"frame": 11, "touch": "move", "id": 0, "x": 160, "y": 90},
//     {"frame": 30, "touch": "up", "id": 0},
//     {"frame": 5, "mouse": "move", "x": 480, "y": 320},
//     {"frame": 5, "mouse": "down"},
//     {"frame": 6, "mouse": "up"},
//     {"frame": 7, "key": "down", "name": "space"},
//     {"frame": 8, "key": "up", "name": "space"},
//     {"frame": 9, "scroll": 1},
//     {"frame": 12, "pad_stick": [0, 1]},
//     {"frame": 40, "tap": {"id": 1, "at": [200, 100]}},
//     {"frame": 50, "drag": {"id": 0, "from": [100, 100], "to": [300, 100], "frames": 20, "hold":
//     30}},
//     {"frame": 90, "mouse_drag": {"from": [10, 10], "to": [60, 10], "frames": 5}}
//   ]}
//
// - "frame" is a 0-based frame number (0 to 100000000). The events of frame F are pushed just
//   before the poll of frame F. Entries may be listed in any order; events of one frame keep
//   the order in which they are listed.
// - Positions are screen pixels with the origin at the bottom left; numbers may be fractional
//   and must be finite as floats.
// - "touch": "down" | "move" | "up" | "cancel". "id" is the finger (an integer, default 0).
//   "x" and "y" are required for down and move; up and cancel without them lift the finger
//   where it last was.
// - "mouse": "move" (needs "x", "y") | "down" | "up" (left button). A down or up with "x" and
//   "y" moves the pointer there first.
// - "key": "down" | "up" with "name", the key's lower-case name ("space", "f", "escape"; the
//   names are in key_names.h, anything else is an error).
// - "scroll": wheel notches (positive away from the user).
// - "pad_stick": the gamepad's left stick [x, y], x right and y up, each -1 to 1; it stays
//   there until the next "pad_stick". The pad's buttons are keys ("pad_a", "pad_start", ...).
// - "tap": finger "id" (default 0) goes down "at" [x, y] in frame F and up in frame F + 1.
// - "drag": finger "id" (default 0) goes down at "from" in frame F, moves in a straight line
//   in each of the next "frames" frames (1 to 100000) and reaches "to" in frame F + frames,
//   stays there "hold" more frames (default 0, up to 100000) and lifts in the frame after.
// - "mouse_drag": the same with the mouse pointer and left button ("from", "to", "frames",
//   "hold"; no "id").
// Each entry holds exactly one event kind; unknown fields are errors (they are usually typos).
// A script may expand to at most 500000 events, drags counted frame by frame.
//
// Errors: loadInputScript/parseInputScript return one message naming the file, the JSON path
// of the fault and what was expected, e.g. "run.json: /events/3/x: expected a number, found a
// string". They never throw.
//
//   auto script = loadInputScript("tests/fixtures/input/tap.json");
//   if (!script) { logError(script.error()); return; }
//   for (int frame = 0; ...; ++frame) { script->feed(frame, input); input.poll(); ... }
//
//   InputRecorder recorder;
//   recorder.attach(input);          // stamps every event with input.framesPolled()
//   ...
//   recorder.writeJson("session.json");
#pragma once
#include <string>
#include <vector>

#include "engine/core/expected.h"
#include "engine/input/input.h"

namespace engine {

struct ScriptedEvent {
  int frame = 0;
  InputEvent event;

  bool operator==(const ScriptedEvent&) const = default;
};

class InputScript {
 public:
  InputScript() = default;
  // Orders the events by frame, keeping the given order within a frame.
  explicit InputScript(std::vector<ScriptedEvent> events);

  // Pushes the events of this frame, in order; call just before the poll of that frame.
  void feed(int frame, Input& input) const;

  const std::vector<ScriptedEvent>& events() const { return events_; }
  // The last frame that has an event, or -1 for an empty script.
  int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  // The file format above, one event per line, with no helper entries.
  std::string toJson() const;

 private:
  std::vector<ScriptedEvent> events_;
};

// nameForMessages is the file name (or any label) that error messages start with.
Expected<InputScript> parseInputScript(const std::string& text, const std::string& nameForMessages);
Expected<InputScript> loadInputScript(const std::string& path);

// Records every event pushed into an Input, stamped with the frame it belongs to (the input's
// framesPolled() when it arrives); an event whose position or scroll is not finite is left
// out, with one logged error. Attaching replaces the input's observer; the recorder
// detaches itself when destroyed, so it must not outlive the input it is attached to.
class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder() { detach(); }

  void attach(Input& input);
  void detach();

  const std::vector<ScriptedEvent>& events() const { return events_; }
  InputScript script() const { return InputScript(events_); }
  // Writes the recording as an input script; on failure logs an error naming the file and
  // returns false.
  bool writeJson(const std::string& path) const;

 private:
  Input* input_ = nullptr;
  std::vector<ScriptedEvent> events_;
  bool reportedNonFinite_ = false;
};

}  // namespace engine
