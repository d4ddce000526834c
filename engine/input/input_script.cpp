/*
 * Reads input scripts from JSON, replays them into an Input, and records live input back to the
 * same format. Parsing wraps each JSON object in a Fields, which checks and ticks off every field
 * read; an Expander turns each entry into one or more events and finally sorts them by frame. Any
 * mistake is thrown as a Fault and becomes a single error message in parseInputScript().
 * InputScript::feed() pushes the events of one frame, and InputRecorder observes an Input and
 * stamps each event with the frame it belongs to.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/input/key_names.h"

namespace engine {
namespace {

using nlohmann::json;
using Kind = InputEvent::Kind;

// Together with the drag limit this keeps frame sums within an int: the latest lift is at
// 100000000 + 100000 + 100000 + 1 = 100200001.
constexpr int kMaxFrame = 100000000;
constexpr int kMaxDragFrames = 100000;
// Drags expand to an event per frame; a few lines of script must not cost gigabytes.
constexpr std::size_t kMaxEvents = 500000;

// A fault in the file: where (JSON pointer) and what was expected. Thrown inside the parser
// only, and turned into the one message the caller gets.
struct Fault {
  // Empty for the root object; parseInputScript() prints that as "/".
  std::string path;
  std::string what;
};

// Names the type of a value and not its content, for messages where the type itself is wrong.
std::string describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a fractional number";
    default:
      return "something else";
  }
}

// One JSON object of the file, read field by field; remembers which fields were read so that
// anything left over can be reported as unknown.
class Fields {
 public:
  // Keeps a reference to the value, so the parsed document must outlive every Fields made from it.
  // Refusing anything but an object here lets the other methods look up keys without checking
  // again.
  Fields(const json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value.is_object()) throw Fault{path_, "expected an object, found " + describe(value)};
  }

  bool has(const char* key) const { return value_.contains(key); }
  std::string pathOf(const char* key) const { return path_ + "/" + key; }
  const std::string& path() const { return path_; }

  const json& field(const char* key, const char* expected) {
    used_.insert(key);
    auto it = value_.find(key);
    if (it == value_.end()) throw Fault{pathOf(key), std::string("missing; expected ") + expected};
    return *it;
  }

  int integer(const char* key, int min, int max) {
    const std::string expected =
        "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    const json& v = field(key, expected.c_str());
    // Both signed and unsigned integers pass this test, but 3.0 does not: a number written with a
    // fraction is refused even when it is whole.
    if (!v.is_number_integer())
      throw Fault{pathOf(key), "expected " + expected + ", found " + describe(v)};
    // An unsigned value past max may not fit in 64 signed bits; anything else compares as one.
    const bool huge =
        v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    const bool inRange = !huge && v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    if (!inRange) throw Fault{pathOf(key), "expected " + expected + ", found " + jsonExcerpt(v)};
    return v.get<int>();
  }
  // The fallback covers an absent field alone; a field that is present but out of range is still a
  // fault. The fallback itself is not checked against the range.
  int integer(const char* key, int min, int max, int fallback) {
    return has(key) ? integer(key, min, max) : (used_.insert(key), fallback);
  }

  float number(const char* key) { return numberAt(field(key, "a number"), pathOf(key)); }

  std::string keyName(const char* key) {
    const std::string name = text(key);
    if (!isKeyName(name)) {
      std::string names;
      for (std::string_view named : kNamedKeys) names += ", " + std::string(named);
      throw Fault{pathOf(key),
                  "expected a key name (a to z, 0 to 9" + names + "), found " + jsonExcerpt(name)};
    }
    return name;
  }

  glm::vec2 point(const char* key) {
    const json& v = field(key, "[x, y]");
    if (!v.is_array() || v.size() != 2) {
      throw Fault{pathOf(key), "expected [x, y] (two numbers), found " + jsonExcerpt(v)};
    }
    return {numberAt(v[0], pathOf(key) + "/0"), numberAt(v[1], pathOf(key) + "/1")};
  }

  std::string word(const char* key, std::initializer_list<const char*> choices) {
    std::string expected;
    for (const char* c : choices)
      expected += (expected.empty() ? "\"" : " or \"") + std::string(c) + "\"";
    // By now the text reads like "down" or "up" in quotes, and it serves both the missing-field
    // message and the wrong-value one.
    const json& v = field(key, expected.c_str());
    if (v.is_string()) {
      for (const char* c : choices) {
        if (v.get<std::string>() == c) return c;
      }
    }
    throw Fault{pathOf(key), "expected " + expected + ", found " + jsonExcerpt(v)};
  }

  std::string text(const char* key) {
    const json& v = field(key, "a name");
    if (!v.is_string() || v.get<std::string>().empty()) {
      throw Fault{pathOf(key), "expected a non-empty string, found " + jsonExcerpt(v)};
    }
    return v.get<std::string>();
  }

  // The nested object ticks off its own fields, so it needs its own rejectUnknown(); the outer one
  // knows just that this key was read.
  Fields object(const char* key) { return Fields(field(key, "an object"), pathOf(key)); }

  // Call this after the last read, since a field not yet read counts as unknown.
  void rejectUnknown() const {
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      if (!used_.count(it.key())) throw Fault{path_, "unknown field " + jsonExcerpt(it.key())};
    }
  }

 private:
  static float numberAt(const json& v, const std::string& path) {
    if (!v.is_number()) throw Fault{path, "expected a number, found " + describe(v)};
    const auto finite = finiteFloat(v);
    if (!finite) throw Fault{path, "expected a finite number, found " + jsonExcerpt(v)};
    return *finite;
  }

  const json& value_;
  std::string path_;
  std::set<std::string> used_;
};

// An event before sorting; up and cancel without a position take the finger's last one.
struct Pending {
  int frame;
  InputEvent event;
  // False while the event's position is a placeholder that finish() has to replace.
  bool positioned = true;
};

// Gathers the events of all entries in file order. Call parseEntry() for each entry and then
// finish() once, because finish() moves the events out.
class Expander {
 public:
  void parseEntry(Fields& entry) {
    static constexpr const char* kinds[] = {"touch", "mouse", "key",        "scroll",
                                            "tap",   "drag",  "mouse_drag", "pad_stick"};
    const char* kind = nullptr;
    // The scan goes on after the first match so that an entry with both "touch" and "tap" is
    // refused by name instead of one of them being picked silently.
    for (const char* k : kinds) {
      if (!entry.has(k)) continue;
      if (kind)
        throw Fault{entry.path(), std::string("has both \"") + kind + "\" and \"" + k +
                                      "\"; one event per entry"};
      kind = k;
    }
    if (!kind) {
      throw Fault{entry.path(),
                  "expected one of \"touch\", \"mouse\", \"key\", \"scroll\", \"tap\", \"drag\", "
                  "\"mouse_drag\", \"pad_stick\""};
    }
    const int frame = entry.integer("frame", 0, kMaxFrame);
    const std::string k = kind;
    if (k == "touch") touch(entry, frame);
    if (k == "mouse") mouse(entry, frame);
    if (k == "key") {
      const bool down = entry.word("key", {"down", "up"}) == "down";
      add(frame, InputEvent::keyChange(entry.keyName("name"), down));
    }
    if (k == "scroll") add(frame, InputEvent::scrollBy(entry.number("scroll")));
    if (k == "tap") tap(entry.object("tap"), frame);
    if (k == "drag") drag(entry.object("drag"), frame, true);
    if (k == "mouse_drag") drag(entry.object("mouse_drag"), frame, false);
    if (k == "pad_stick") padStick(entry, frame);
    // This comes after the handlers, which have ticked off the fields their kind uses; an "id" on
    // a scroll entry, for example, is left over and refused.
    entry.rejectUnknown();
  }

  std::vector<ScriptedEvent> finish() {
    // Events of one frame must keep their order, hence the stable sort: a mouse drag moves the
    // pointer to its start and presses the button in the same frame.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
    // Missing positions are filled after sorting because entries may be out of order or overlap in
    // time. A finger moved to (40, 60) at frame 5 and lifted at frame 8 without x and y lifts at
    // (40, 60), wherever the two entries stand in the file.
    std::map<int, glm::vec2> lastPosition;
    std::vector<ScriptedEvent> events;
    events.reserve(pending_.size());
    for (Pending& p : pending_) {
      // The range test relies on the four touch kinds standing next to each other in the enum,
      // from TouchDown to TouchCancel.
      if (p.event.kind >= Kind::TouchDown && p.event.kind <= Kind::TouchCancel) {
        if (!p.positioned) p.event.position = lastPosition[p.event.fingerId];
        lastPosition[p.event.fingerId] = p.event.position;
      }
      events.push_back({p.frame, std::move(p.event)});
    }
    return events;
  }

 private:
  void add(int frame, InputEvent event, bool positioned = true) {
    makeRoom(1, "");
    pending_.push_back({frame, std::move(event), positioned});
  }

  // Refuses the script before it grows past the bound, not after.
  void makeRoom(std::size_t more, const std::string& path) {
    // With 499990 events gathered, a drag of 10 frames asks for 13 more, making 500003, and is
    // refused before any of its events is added.
    if (pending_.size() + more <= kMaxEvents) return;
    throw Fault{path.empty() ? "/events" : path,
                "expands to more than " + std::to_string(kMaxEvents) + " events"};
  }

  static std::optional<glm::vec2> optionalPosition(Fields& entry, bool required) {
    // Giving one coordinate makes the other mandatory: an optional position is either whole or
    // absent.
    if (!required && !entry.has("x") && !entry.has("y")) return std::nullopt;
    const float x = entry.number("x");  // x first, so a fault in both is reported at x
    return glm::vec2(x, entry.number("y"));
  }

  void touch(Fields& entry, int frame) {
    static const std::map<std::string, Kind> kinds = {{"down", Kind::TouchDown},
                                                      {"move", Kind::TouchMove},
                                                      {"up", Kind::TouchUp},
                                                      {"cancel", Kind::TouchCancel}};
    const Kind kind = kinds.at(entry.word("touch", {"down", "move", "up", "cancel"}));
    const int id = entry.integer("id", INT32_MIN, INT32_MAX, 0);
    // A lift or cancel may leave out its position; add() then marks the event so that finish()
    // supplies one.
    const auto at = optionalPosition(entry, kind == Kind::TouchDown || kind == Kind::TouchMove);
    add(frame, InputEvent::touch(kind, id, at.value_or(glm::vec2(0.0f))), at.has_value());
  }

  void mouse(Fields& entry, int frame) {
    const std::string action = entry.word("mouse", {"move", "down", "up"});
    const auto at = optionalPosition(entry, action == "move");
    // The move goes first because Input records a press at the pointer's current place.
    if (at) add(frame, InputEvent::mouseMove(*at));
    if (action != "move") add(frame, InputEvent::mouseButton(action == "down"));
  }

  void padStick(Fields& entry, int frame) {
    const glm::vec2 tilt = entry.point("pad_stick");
    // Input would clamp a larger tilt; a script is refused instead, so a typing mistake shows.
    if (std::abs(tilt.x) > 1.0f || std::abs(tilt.y) > 1.0f) {
      throw Fault{entry.pathOf("pad_stick"), "expected a tilt of -1 to 1 on each axis, found " +
                                                 jsonExcerpt(entry.field("pad_stick", "[x, y]"))};
    }
    add(frame, InputEvent::padStick(tilt));
  }

  void tap(Fields desc, int frame) {
    const int id = desc.integer("id", INT32_MIN, INT32_MAX, 0);
    const glm::vec2 at = desc.point("at");
    desc.rejectUnknown();
    add(frame, InputEvent::touch(Kind::TouchDown, id, at));
    // The lift comes one frame later, so down and up belong to separate frames of the script.
    add(frame + 1, InputEvent::touch(Kind::TouchUp, id, at));
  }

  void drag(Fields desc, int frame, bool withFinger) {
    // A mouse drag does not read "id", so one given there is refused as unknown below.
    const int id = withFinger ? desc.integer("id", INT32_MIN, INT32_MAX, 0) : 0;
    const glm::vec2 from = desc.point("from");
    const glm::vec2 to = desc.point("to");
    const int frames = desc.integer("frames", 1, kMaxDragFrames);
    const int hold = desc.integer("hold", 0, kMaxDragFrames, 0);
    desc.rejectUnknown();
    // The 3 covers a mouse drag's opening move, press and release. A finger drag adds one event
    // fewer, so for it the check is stricter by one.
    makeRoom(static_cast<std::size_t>(frames) + 3, desc.path());

    if (withFinger) {
      add(frame, InputEvent::touch(Kind::TouchDown, id, from));
    } else {
      add(frame, InputEvent::mouseMove(from));
      add(frame, InputEvent::mouseButton(true));
    }
    for (int step = 1; step <= frames; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(frames);
      // A drag from (0, 0) to (100, 0) over 4 frames, starting at frame 10, goes down at 10 and is
      // at 25, 50, 75 and 100 in frames 11 to 14. The last step uses the end point itself, so
      // rounding cannot leave it slightly off.
      const glm::vec2 at = step == frames ? to : from + (to - from) * t;
      add(frame + step,
          withFinger ? InputEvent::touch(Kind::TouchMove, id, at) : InputEvent::mouseMove(at));
    }
    // At least one frame separates the last move from the lift. In the same drag the lift falls on
    // frame 15 with no hold and on frame 20 with a hold of 5.
    const int liftFrame = frame + frames + hold + 1;
    if (withFinger) {
      add(liftFrame, InputEvent::touch(Kind::TouchUp, id, to));
    } else {
      add(liftFrame, InputEvent::mouseButton(false));
    }
  }

  std::vector<Pending> pending_;
};

// Whole numbers are written without a fraction, so recorded files stay readable.
nlohmann::ordered_json numberJson(float v) {
  // 120.0 becomes 120 while 0.5 stays as it is. The size limit keeps the cast well inside 64 bits,
  // and a double holds any float exactly, so no precision is lost on the other path.
  if (std::floor(v) == v && std::fabs(v) < 1e9f) return static_cast<std::int64_t>(v);
  return static_cast<double>(v);
}

// Writes one plain event per entry, under the field names parseEntry() reads. Taps and drags are
// not put back together: an expanded drag comes out as its separate moves.
nlohmann::ordered_json eventJson(const ScriptedEvent& scripted) {
  const InputEvent& e = scripted.event;
  nlohmann::ordered_json j;
  j["frame"] = scripted.frame;
  switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      static constexpr const char* names[] = {"down", "move", "up", "cancel"};
      j["touch"] = names[static_cast<int>(e.kind) - static_cast<int>(Kind::TouchDown)];
      j["id"] = e.fingerId;
      j["x"] = numberJson(e.position.x);
      j["y"] = numberJson(e.position.y);
      break;
    }
    case Kind::MouseMove:
      j["mouse"] = "move";
      j["x"] = numberJson(e.position.x);
      j["y"] = numberJson(e.position.y);
      break;
    case Kind::MouseButton:
      j["mouse"] = e.down ? "down" : "up";
      break;
    case Kind::Scroll:
      j["scroll"] = numberJson(e.scroll);
      break;
    case Kind::Key:
      j["key"] = e.down ? "down" : "up";
      j["name"] = e.key;
      break;
    case Kind::PadStick:
      // Two numbers in braces become a JSON array; the library would make an object only if each
      // element were a pair starting with a string.
      j["pad_stick"] = {numberJson(e.position.x), numberJson(e.position.y)};
      break;
  }
  return j;
}

}  // namespace

InputScript::InputScript(std::vector<ScriptedEvent> events) : events_(std::move(events)) {
  // feed() searches by frame and depends on this order; stability keeps the events of one frame as
  // they were given.
  std::stable_sort(
      events_.begin(), events_.end(),
      [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

void InputScript::feed(int frame, Input& input) const {
  // No position is kept between calls, so frames can be fed in any order, skipped or repeated.
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const ScriptedEvent& e, int f) { return e.frame < f; });
  for (auto it = first; it != events_.end() && it->frame == frame; ++it) input.push(it->event);
}

std::string InputScript::toJson() const {
  std::string out = "{\"events\": [";
  for (std::size_t i = 0; i < events_.size(); ++i) {
    // Each event takes one line, without indentation inside it.
    out += (i == 0 ? "\n  " : ",\n  ");
    // Names recorded from a platform may hold any bytes; never let one stop the whole file.
    out += eventJson(events_[i]).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  out += events_.empty() ? "]}\n" : "\n]}\n";
  return out;
}

Expected<InputScript> parseInputScript(const std::string& text, const std::string& name) {
  json root;
  auto parsed = parseJsonText(text);
  if (!parsed) return Error{name + ": not valid JSON: " + parsed.error()};
  root = std::move(*parsed);
  try {
    Fields top(root, "");
    const json& events = top.field("events", "an array of events");
    if (!events.is_array())
      throw Fault{"/events", "expected an array of events, found " + describe(events)};
    top.rejectUnknown();
    Expander expander;
    for (std::size_t i = 0; i < events.size(); ++i) {
      Fields entry(events[i], "/events/" + std::to_string(i));
      expander.parseEntry(entry);
    }
    return InputScript(expander.finish());
  } catch (const Fault& fault) {
    // A complete message looks like "demo.json: /events/3/x: expected a number, found a string".
    return Error{name + ": " + (fault.path.empty() ? "/" : fault.path) + ": " + fault.what};
  }
}

Expected<InputScript> loadInputScript(const std::string& path) {
  auto text = readTextFile(path);
  if (!text) return Error{text.error()};
  return parseInputScript(*text, path);
}

void InputRecorder::attach(Input& input) {
  // Leaves the Input observed so far, if there is one; events already recorded are kept. The
  // observer set below holds a pointer to this recorder, which must therefore stay in place while
  // attached.
  detach();
  input_ = &input;
  input.setObserver([this](const InputEvent& event) {
    // Such a value could not be written back as a number, so the file would not replay.
    const bool finite = std::isfinite(event.position.x) && std::isfinite(event.position.y) &&
                        std::isfinite(event.scroll);
    if (finite) {
      // framesPolled() is the number of the coming frame, so an event before the first poll is
      // stamped 0. Feeding frame 0 before the first poll then replays it in the same frame.
      events_.push_back({input_->framesPolled(), event});
    } else if (!reportedNonFinite_) {
      reportedNonFinite_ = true;
      logError(
          "input recording: an event with a position or scroll that is not a finite "
          "number is left out");
    }
  });
}

void InputRecorder::detach() {
  if (input_) input_->setObserver({});
  input_ = nullptr;
}

bool InputRecorder::writeJson(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << script().toJson();
  // Output may sit in a buffer until flushed, so a full disk might show only now. A file that
  // could not be opened fails the same test.
  out.flush();
  if (!out) {
    logError(path + ": cannot write the input recording");
    return false;
  }
  return true;
}

}  // namespace engine
