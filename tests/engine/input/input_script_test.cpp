/*
 * Checks that scripted input survives the trip from JSON text to per-frame state. Text goes
 * through parseInputScript, or a file through loadInputScript, and becomes a list of frame-stamped
 * events. feed() then pushes one frame's events into an Input, whose state is read after poll(),
 * so each replay loop must feed first and poll second. The recorder tests run the other way:
 * events pushed into a live Input are collected, written as JSON, parsed again and compared. Two
 * parameter tables pin down the error messages for input that must be refused.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Reports a parse error as a non-fatal failure and then hands back an empty script, so the
// caller's comparison still runs without reading a value out of a failed result. error() is
// evaluated only when the check fails, because gtest builds the streamed message only then.
InputScript parseOk(const std::string& text) {
  auto script = parseInputScript(text, "test.json");
  EXPECT_TRUE(script.ok()) << script.error();
  return script.ok() ? *script : InputScript();
}

ScriptedEvent at(int frame, InputEvent event) {
  return {frame, std::move(event)};
}
InputEvent touch(Kind kind, int id, float x, float y) {
  return InputEvent::touch(kind, id, {x, y});
}

// Captures log lines for the length of a test.
class LogCapture {
 public:
  // The sink keeps a pointer to this object, so the capture has to stay at one address while it is
  // installed. Each line is copied into a string because a string_view does not own its
  // characters.
  LogCapture() {
    setLogSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  // Installs an empty sink and does not put back an earlier one, so two captures cannot be nested:
  // when the inner one ended, the outer one would stop receiving lines.
  ~LogCapture() { setLogSink({}); }
  std::vector<std::string> lines;
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/input_script_test.XXXXXX";
    path = mkdtemp(pattern);
  }
  // The single quotes keep the path one shell word. Negating the result counts as using it, which
  // quiets compilers that warn about an ignored return value where a cast to void alone would not.
  ~TempDir() { (void)!system(("rm -rf '" + path + "'").c_str()); }
  std::string path;
};

// Replays the stored session and checks the state that is visible in each frame. Single-frame
// effects such as the click at 5, its release at 6 and the scroll at 9 must be gone one poll
// later.
TEST(InputScriptFile, SampleSessionDrivesInputFrameByFrame) {
  auto script = loadInputScript(std::string(HR_TEST_FIXTURES) + "/input/sample_session.json");
  ASSERT_TRUE(script.ok()) << script.error();
  EXPECT_EQ(script->lastFrame(), 30);

  Input input;
  // Runs one frame past lastFrame(), because a touch that ended in frame 30 is still listed there
  // and disappears only with the poll of frame 31.
  for (int frame = 0; frame <= 31; ++frame) {
    script->feed(frame, input);
    input.poll();
    SCOPED_TRACE(frame);
    EXPECT_EQ(input.mouseWentDown(), frame == 5);
    EXPECT_EQ(input.mouseWentUp(), frame == 6);
    EXPECT_EQ(input.keyHeld("space"), frame == 7);
    EXPECT_EQ(input.axisScroll(), frame == 9 ? 1.0f : 0.0f);
    // The pointer position is checked from the frame of the click onwards and has to persist,
    // since no later poll resets it the way scroll is reset.
    if (frame >= 5) {
      EXPECT_EQ(input.mousePosition(), glm::vec3(480, 320, 0));
    }
    const bool touching = frame >= 10 && frame <= 30;
    // A fatal check, because touch(0) throws on an empty list and would hide the frame in which
    // the count went wrong.
    ASSERT_EQ(input.touchCount(), touching ? 1 : 0);
    if (!touching) continue;
    const Touch& t = input.touch(0);
    // The finger lands at 10 and moves once at 11. Frames 12 to 29 bring no change of position and
    // so read as Stationary, until the lift at 30.
    const TouchPhase expected = frame == 10   ? TouchPhase::Began
                                : frame == 11 ? TouchPhase::Moved
                                : frame == 30 ? TouchPhase::Ended
                                              : TouchPhase::Stationary;
    EXPECT_EQ(t.phase, expected);
    if (frame == 30) {
      EXPECT_EQ(t.position, glm::vec2(160, 90));  // lifted where it last was
    }
  }
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputScriptFile, MissingFileNamesTheFile) {
  auto script = loadInputScript("/nonexistent/run.json");
  ASSERT_FALSE(script.ok());
  EXPECT_NE(script.error().find("/nonexistent/run.json"), std::string::npos) << script.error();
}

// Ordering has to be stable. The frames are listed as 3, 1, 3, 1, and each key's down must still
// come before its up after sorting; an unstable sort could turn a press and release into a release
// and press.
TEST(InputScriptParse, EventsAreOrderedByFrameKeepingListedOrderWithinAFrame) {
  const InputScript script = parseOk(R"({"events": [
    {"frame": 3, "key": "down", "name": "b"},
    {"frame": 1, "key": "down", "name": "a"},
    {"frame": 3, "key": "up", "name": "b"},
    {"frame": 1, "key": "up", "name": "a"}]})");
  EXPECT_EQ(
      script.events(),
      (std::vector<ScriptedEvent>{
          at(1, InputEvent::keyChange("a", true)), at(1, InputEvent::keyChange("a", false)),
          at(3, InputEvent::keyChange("b", true)), at(3, InputEvent::keyChange("b", false))}));
}

// Covers the optional fields. A touch without an id gets 0, negative ids are kept, and an up
// without x and y parses to position (0, 0). A mouse down that has a position expands to two
// events in the same frame, the move before the button, so that the press lands at (5, 6); a mouse
// up without one gives only the button event.
TEST(InputScriptParse, PlainEntriesBecomeTheirEvents) {
  const InputScript script = parseOk(R"({"events": [
    {"frame": 0, "touch": "down", "x": 1.5, "y": 2},
    {"frame": 1, "touch": "cancel", "id": 0, "x": 3, "y": 4},
    {"frame": 2, "touch": "down", "id": -7, "x": 0, "y": 0},
    {"frame": 3, "touch": "up", "id": -7},
    {"frame": 4, "mouse": "down", "x": 5, "y": 6},
    {"frame": 5, "mouse": "up"},
    {"frame": 6, "scroll": -0.5}]})");
  EXPECT_EQ(script.events(),
            (std::vector<ScriptedEvent>{
                at(0, touch(Kind::TouchDown, 0, 1.5f, 2)), at(1, touch(Kind::TouchCancel, 0, 3, 4)),
                at(2, touch(Kind::TouchDown, -7, 0, 0)), at(3, touch(Kind::TouchUp, -7, 0, 0)),
                at(4, InputEvent::mouseMove({5, 6})), at(4, InputEvent::mouseButton(true)),
                at(5, InputEvent::mouseButton(false)), at(6, InputEvent::scrollBy(-0.5f))}));
}

// One entry expands to two events at the same position: down at frame 4 and up at frame 5.
// lastFrame() of such a script is therefore one more than the frame written in it.
TEST(InputScriptParse, TapIsDownThenUpInTheNextFrame) {
  const InputScript script =
      parseOk(R"({"events": [{"frame": 4, "tap": {"id": 2, "at": [10, 20]}}]})");
  EXPECT_EQ(script.events(), (std::vector<ScriptedEvent>{at(4, touch(Kind::TouchDown, 2, 10, 20)),
                                                         at(5, touch(Kind::TouchUp, 2, 10, 20))}));
}

// Traces the expansion. Four frames from (0, 0) to (40, 20) give steps of (10, 5), so the moves
// fall in frames 11 to 14. The finger then rests for the two hold frames, 15 and 16, which produce
// no events, and lifts in 17, that is 10 + 4 + 2 + 1.
TEST(InputScriptParse, DragMovesEachFrameHoldsAndLifts) {
  const InputScript script = parseOk(
      R"({"events": [{"frame": 10, "drag": {"id": 1, "from": [0, 0], "to": [40, 20], "frames": 4, "hold": 2}}]})");
  EXPECT_EQ(
      script.events(),
      (std::vector<ScriptedEvent>{
          at(10, touch(Kind::TouchDown, 1, 0, 0)), at(11, touch(Kind::TouchMove, 1, 10, 5)),
          at(12, touch(Kind::TouchMove, 1, 20, 10)), at(13, touch(Kind::TouchMove, 1, 30, 15)),
          at(14, touch(Kind::TouchMove, 1, 40, 20)), at(17, touch(Kind::TouchUp, 1, 40, 20))}));
}

// The coordinates have no exact binary form, so start plus accumulated steps could miss the end by
// a rounding error. The comparison is exact, which means the last move has to deliver the written
// end point itself.
TEST(InputScriptParse, DragReachesItsEndExactlyAndIsSeenMovingUntilThen) {
  const InputScript script = parseOk(
      R"({"events": [{"frame": 0, "drag": {"from": [0.1, 0.3], "to": [100.7, 33.3], "frames": 3}}]})");
  Input input;
  std::vector<TouchPhase> phases;
  for (int frame = 0; frame <= script.lastFrame(); ++frame) {
    script.feed(frame, input);
    input.poll();
    ASSERT_EQ(input.touchCount(), 1);
    phases.push_back(input.touch(0).phase);
  }
  // Down in frame 0, moves in 1, 2 and 3, and with no hold given the lift comes in frame 4. Each
  // move must change the position, or its frame would read Stationary.
  EXPECT_EQ(phases,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                     TouchPhase::Moved, TouchPhase::Ended}));
  // No poll follows the last frame, so the ended touch is still in the list and can be read here.
  EXPECT_EQ(input.touch(0).position, glm::vec2(100.7f, 33.3f));
}

// The timing matches a touch drag without hold: start at 2, moves at 3 and 4, release at 2 + 2 + 1
// = 5. The pointer is moved to the start before the button goes down, otherwise the press would be
// registered wherever the pointer was before.
TEST(InputScriptParse, MouseDragUsesThePointerAndLeftButton) {
  const InputScript script = parseOk(
      R"({"events": [{"frame": 2, "mouse_drag": {"from": [0, 0], "to": [20, 0], "frames": 2}}]})");
  EXPECT_EQ(script.events(),
            (std::vector<ScriptedEvent>{
                at(2, InputEvent::mouseMove({0, 0})), at(2, InputEvent::mouseButton(true)),
                at(3, InputEvent::mouseMove({10, 0})), at(4, InputEvent::mouseMove({20, 0})),
                at(5, InputEvent::mouseButton(false))}));
}

// Frame 1 is skipped on purpose and its scroll must not be delivered late. At frame 2 the two
// entries add up to 2 + 4 = 6, whereas a feed that caught up on missed frames would give 7.
TEST(InputScriptParse, FeedPushesOnlyTheEventsOfThatFrame) {
  const InputScript script = parseOk(R"({"events": [
    {"frame": 1, "scroll": 1}, {"frame": 2, "scroll": 2}, {"frame": 2, "scroll": 4}, {"frame": 5, "scroll": 8}]})");
  Input input;
  for (int frame : {0, 2, 3}) {
    script.feed(frame, input);
    input.poll();
    EXPECT_EQ(input.axisScroll(), frame == 2 ? 6.0f : 0.0f) << frame;
  }
}

struct BadScript {
  const char* text;
  const char* message;  // after "bad.json: "
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of its type.
// Without it a failing case would be shown as the raw bytes of two pointers.
void PrintTo(const BadScript& bad, std::ostream* out) {
  *out << bad.text;
}

// Adds nothing to the base class, but its name is what joins the TEST_P body to the table that
// instantiates it.
class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

// Compares the whole message, so a change of wording in the parser has to be matched in the table.
TEST_P(InputScriptErrors, NameTheFileThePathAndWhatWasExpected) {
  auto script = parseInputScript(GetParam().text, "bad.json");
  ASSERT_FALSE(script.ok());
  EXPECT_EQ(script.error(), std::string("bad.json: ") + GetParam().message);
}

// Each message starts with the path of the faulty value, with array entries counted from 0, so the
// fourth event is /events/3. A missing field is reported under its own path, while an unknown
// field is reported under the object that holds it. When an entry has two kinds, they are named in
// the order of the parser's list of kinds and not of the text: scroll is written first here, yet
// key is named first. 18446744073709551615 is the largest unsigned 64-bit value and must be
// printed as written, not wrapped to -1.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadScript{"[1, 2]", "/: expected an object, found an array"},
        BadScript{"{}", "/events: missing; expected an array of events"},
        BadScript{R"({"events": {}})", "/events: expected an array of events, found an object"},
        BadScript{R"({"events": [], "speed": 2})", "/: unknown field \"speed\""},
        BadScript{R"({"events": [7]})", "/events/0: expected an object, found an integer"},
        BadScript{R"({"events": [{"frame": 1}]})",
                  "/events/0: expected one of \"touch\", \"mouse\", \"key\", \"scroll\", \"tap\", "
                  "\"drag\", "
                  "\"mouse_drag\", \"pad_stick\""},
        BadScript{R"({"events": [{"frame": 1, "scroll": 1, "key": "down", "name": "a"}]})",
                  "/events/0: has both \"key\" and \"scroll\"; one event per entry"},
        BadScript{R"({"events": [{"scroll": 1}]})",
                  "/events/0/frame: missing; expected an integer from 0 to 100000000"},
        BadScript{R"({"events": [{"frame": -1, "scroll": 1}]})",
                  "/events/0/frame: expected an integer from 0 to 100000000, found -1"},
        BadScript{
            R"({"events": [{"frame": 18446744073709551615, "scroll": 1}]})",
            "/events/0/frame: expected an integer from 0 to 100000000, found 18446744073709551615"},
        BadScript{
            R"({"events": [{"frame": 1.5, "scroll": 1}]})",
            "/events/0/frame: expected an integer from 0 to 100000000, found a fractional number"},
        BadScript{
            R"({"events": [{"frame": 1, "scroll": 1}, {"frame": 1, "scroll": 1}, {"frame": 1, "scroll": 1},
                    {"frame": 2, "touch": "down", "x": "120", "y": 90}]})",
            "/events/3/x: expected a number, found a string"},
        BadScript{R"({"events": [{"frame": 2, "touch": "move", "x": 1}]})",
                  "/events/0/y: missing; expected a number"},
        BadScript{R"({"events": [{"frame": 2, "touch": "press", "x": 1, "y": 1}]})",
                  "/events/0/touch: expected \"down\" or \"move\" or \"up\" or \"cancel\", found "
                  "\"press\""},
        BadScript{R"({"events": [{"frame": 2, "touch": "up", "id": 1.5}]})",
                  "/events/0/id: expected an integer from -2147483648 to 2147483647, found a "
                  "fractional number"},
        BadScript{R"({"events": [{"fram": 2, "frame": 2, "scroll": 1}]})",
                  "/events/0: unknown field \"fram\""},
        BadScript{R"({"events": [{"frame": 2, "mouse": "move"}]})",
                  "/events/0/x: missing; expected a number"},
        BadScript{R"({"events": [{"frame": 2, "key": "down", "name": ""}]})",
                  "/events/0/name: expected a non-empty string, found \"\""},
        BadScript{R"({"events": [{"frame": 2, "key": "down"}]})",
                  "/events/0/name: missing; expected a name"},
        BadScript{R"({"events": [{"frame": 2, "tap": {"at": [1]}}]})",
                  "/events/0/tap/at: expected [x, y] (two numbers), found an array of 1"},
        BadScript{R"({"events": [{"frame": 2, "tap": {"at": [1, null]}}]})",
                  "/events/0/tap/at/1: expected a number, found null"},
        BadScript{
            R"({"events": [{"frame": 2, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}]})",
            "/events/0/drag/frames: expected an integer from 1 to 100000, found 0"},
        BadScript{
            R"({"events": [{"frame": 2, "drag": {"from": [0, 0], "to": [1, 1], "frames": 2, "hld": 1}}]})",
            "/events/0/drag: unknown field \"hld\""},
        BadScript{
            R"({"events": [{"frame": 2, "mouse_drag": {"id": 1, "from": [0, 0], "to": [1, 1], "frames": 2}}]})",
            "/events/0/mouse_drag: unknown field \"id\""},
        BadScript{R"({"events": [{"frame": 2, "drag": 5}]})",
                  "/events/0/drag: expected an object, found an integer"}));

// Covers empty text, text that breaks off and text that is no JSON at all. rfind with position 0
// tests for a prefix; the column is left open because it differs between the three.
TEST(InputScriptErrorsJson, SyntaxErrorNamesTheFileAndWhere) {
  for (const char* text : {"", "{\"events\": [", "not json"}) {
    auto script = parseInputScript(text, "broken.json");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error().rfind("broken.json: not valid JSON: line 1, column ", 0), 0u)
        << script.error();
  }
}

// Hostile files: each is refused with one short message, quickly and without throwing.
struct DamagedScript {
  // Becomes part of the test's name through the lambda at the end of the table, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  // An owning string with a length, because one case contains a NUL byte and others are assembled
  // at run time.
  std::string text;
  const char* message;  // part of the message after "bad.json: "
};

// Prints the short name in place of the text, which can exceed 100000 characters.
void PrintTo(const DamagedScript& d, std::ostream* out) {
  *out << d.name;
}

// Builds a script of long drags that do not overlap: they start 200000 frames apart and last
// 100000. With nine of them the last starts at 1600000, well inside the allowed frame range, so
// the refusal can only concern the number of events.
std::string drags(int count) {
  std::string text = R"({"events": [)";
  for (int i = 0; i < count; ++i) {
    text += std::string(i ? "," : "") + R"({"frame": )" + std::to_string(i * 200000) +
            R"(, "drag": {"from": [0, 0], "to": [9, 9], "frames": 100000}})";
  }
  return text + "]}";
}

class DamagedInputScript : public ::testing::TestWithParam<DamagedScript> {};

// The size limit matters as much as the wording: a message that quoted the offending text in full
// would fail it in the case with a field name of 100000 characters.
TEST_P(DamagedInputScript, IsRefusedWithOneShortMessage) {
  auto script = parseInputScript(GetParam().text, "bad.json");
  ASSERT_FALSE(script.ok());
  EXPECT_EQ(script.error().rfind("bad.json: ", 0), 0u) << script.error();
  EXPECT_NE(script.error().find(GetParam().message), std::string::npos) << script.error();
  EXPECT_LT(script.error().size(), 240u) << script.error();
}

// The expected positions follow from the texts. In deep_nesting 35 characters and three open
// levels come before the brackets, so the 62nd bracket, in column 97, opens level 65. 3.3e93 fits
// a double but not a float, so it is valid JSON and fails later, at the field. A drag of 100000
// frames makes 100002 events with its down and up; four make 400008 and the fifth passes 500000,
// hence /events/4. The NUL case passes its length of 15, since the plain constructor would stop at
// the first byte.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedInputScript,
    ::testing::Values(
        DamagedScript{"huge_number", R"({"events": [{"frame": 1, "scroll": 1e999}]})",
                      "not valid JSON: line 1, column 36: a number too large to hold"},
        DamagedScript{"deep_nesting",
                      R"({"events": [{"frame": 1, "scroll": )" + std::string(70, '[') + "]}",
                      "not valid JSON: line 1, column 97: nesting deeper than 64 levels"},
        DamagedScript{"nul_first", std::string("\0{\"events\": []}", 15),
                      "not valid JSON: line 1, column 1: a NUL byte"},
        DamagedScript{"float_overflow",
                      R"({"events": [{"frame": 1, "touch": "down", "x": 3.3e93, "y": 0}]})",
                      "/events/0/x: expected a finite number, found 3.3e+93"},
        DamagedScript{"unknown_key",
                      R"({"events": [{"frame": 1, "key": "down", "name": "spcae"}]})",
                      "/events/0/name: expected a key name (a to z, 0 to 9, space,"},
        // Nine drags of 100000 frames: under a kilobyte of text, nearly a million events.
        DamagedScript{"drags_past_the_bound", drags(9),
                      "/events/4/drag: expands to more than 500000 events"},
        DamagedScript{
            "long_unknown_field",
            R"({"events": [{"frame": 1, "scroll": 1, ")" + std::string(100000, 'x') + R"(": 1}]})",
            "/events/0: unknown field \"xxxxxxxx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptParse, EveryKeyNameOfThePlatformsIsAccepted) {
  for (const char* name : {"a", "z", "0", "9", "space", "escape", "enter", "tab", "backspace",
                           "left", "right", "up", "down"}) {
    const std::string text =
        std::string(R"({"events": [{"frame": 1, "key": "down", "name": ")") + name + "\"}]}";
    EXPECT_TRUE(parseInputScript(text, "keys.json").ok()) << name;
  }
}

// JSON has no way to write infinity or NaN, so one such number would make the whole recording
// unreadable. Three of the four events are dropped, yet just one line is logged.
TEST(InputRecorder, NonFinitePositionsAreLeftOutSoTheFileReplays) {
  LogCapture log;
  Input input;
  InputRecorder recorder;
  recorder.attach(input);
  input.push(InputEvent::mouseMove({1.0f, 2.0f}));
  input.push(InputEvent::mouseMove({INFINITY, 2.0f}));
  input.push(InputEvent::touch(Kind::TouchDown, 0, {NAN, 0.0f}));
  input.push(InputEvent::scrollBy(-INFINITY));
  EXPECT_EQ(recorder.events(), (std::vector<ScriptedEvent>{at(0, InputEvent::mouseMove({1, 2}))}));
  EXPECT_EQ(log.lines.size(), 1u);
  auto again = parseInputScript(recorder.script().toJson(), "again.json");
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(again->events(), recorder.events());
}

// Checks the round trip twice: first the event lists, which also cover mouse, scroll and keys,
// then the touches that a replay produces frame by frame.
TEST(InputRecorder, RecordingReplaysToTheSameFramesAfterAFileRoundTrip) {
  TempDir dir;
  const std::string file = dir.path + "/session.json";

  // A short session with every kind of event, fractional positions and a focus loss.
  Input live;
  std::vector<std::vector<Touch>> liveFrames;
  {
    InputRecorder recorder;
    recorder.attach(live);
    // Events are pushed before the poll of their frame, the same order as feed() followed by
    // poll(). The down at frame 1 arrives after one poll and is therefore recorded with frame 1.
    for (int frame = 0; frame < 8; ++frame) {
      if (frame == 1) live.touchEvent(RawTouch::Down, 3, {10.25f, 20.1f});
      if (frame == 2) live.touchEvent(RawTouch::Move, 3, {11.75f, 0.3f});
      if (frame == 2) live.touchEvent(RawTouch::Down, 4, {500, 400});
      if (frame == 3) live.mouseMove({7, 8});
      if (frame == 3) live.mouseButton(true);
      if (frame == 4) live.mouseScroll(-2);
      if (frame == 4) live.keyEvent("space", true);
      // The focus loss has to reach the recorder as ordinary cancel and release events, or the
      // replay would keep both fingers down from frame 5 on.
      if (frame == 5) live.releaseAll();
      if (frame == 6) live.keyEvent("f", true);
      if (frame == 6) live.keyEvent("f", false);
      live.poll();
      liveFrames.push_back(live.touches());
    }
    ASSERT_TRUE(recorder.writeJson(file));
    EXPECT_EQ(recorder.events().front(), at(1, touch(Kind::TouchDown, 3, 10.25f, 20.1f)));
    auto loaded = loadInputScript(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The comparison is exact, so values like 20.1f must be written with enough digits to read
    // back as the same float.
    EXPECT_EQ(loaded->events(), recorder.events());
  }

  auto script = loadInputScript(file);
  ASSERT_TRUE(script.ok()) << script.error();
  Input replay;
  for (int frame = 0; frame < 8; ++frame) {
    script->feed(frame, replay);
    replay.poll();
    const auto& expected = liveFrames[static_cast<std::size_t>(frame)];
    // Fatal, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(replay.touchCount(), static_cast<int>(expected.size())) << frame;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(replay.touches()[i].fingerId, expected[i].fingerId);
      EXPECT_EQ(replay.touches()[i].phase, expected[i].phase);
      EXPECT_EQ(replay.touches()[i].position, expected[i].position);
    }
  }
}

// Detaching stops the recording but keeps what was collected, so the release that follows is not
// counted.
TEST(InputRecorder, StopsRecordingWhenDetachedOrDestroyed) {
  Input input;
  {
    InputRecorder recorder;
    recorder.attach(input);
    input.mouseButton(true);
    recorder.detach();
    input.mouseButton(false);
    EXPECT_EQ(recorder.events().size(), 1u);
    // Attached again so that the recorder is destroyed while its observer is installed, the case
    // in which the destructor has to remove it.
    recorder.attach(input);
  }
  input.mouseButton(true);  // the recorder is gone; its observer must be too
  input.poll();
  EXPECT_TRUE(input.mouseWentDown());
}

// A lastFrame() of -1 makes a loop from 0 up to and including lastFrame() run zero times, so
// replay code needs no special case for an empty script.
TEST(InputRecorder, EmptyRecordingIsAValidScript) {
  InputRecorder recorder;
  auto script = parseInputScript(recorder.script().toJson(), "empty.json");
  ASSERT_TRUE(script.ok()) << script.error();
  EXPECT_TRUE(script->events().empty());
  EXPECT_EQ(script->lastFrame(), -1);
}

// The failure is reported in two ways, the false result for the caller and one log line that names
// the path.
TEST(InputRecorder, UnwritableFileIsLoggedAndReported) {
  LogCapture log;
  InputRecorder recorder;
  EXPECT_FALSE(recorder.writeJson("/nonexistent-folder/session.json"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/nonexistent-folder/session.json"), std::string::npos);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Takes stick events from text to events, back to JSON and to events again. The -1 is the edge of
// the range and must be accepted.
TEST(InputScriptPad, StickTiltsParseRecordAndReplay) {
  const InputScript script = parseOk(
      R"({"events": [{"frame": 2, "pad_stick": [0.5, -1]}, {"frame": 3, "key": "down", "name": "pad_a"}]})");
  EXPECT_EQ(script.events(),
            (std::vector<ScriptedEvent>{at(2, InputEvent::padStick({0.5f, -1.0f})),
                                        at(3, InputEvent::keyChange("pad_a", true))}));
  auto again = parseInputScript(script.toJson(), "again.json");
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(again->events(), script.events());

  // A script with a tilt outside -1 to 1 is refused, while live input beyond the travel is
  // clamped. The search stops at the field name, so the reported path may go on to a single
  // element.
  for (const char* bad : {R"([1.5, 0])", R"([0, -2])", R"([0])", R"("up")"}) {
    const std::string text = std::string(R"({"events": [{"frame": 1, "pad_stick": )") + bad + "}]}";
    const auto parsed = parseInputScript(text, "pad.json");
    ASSERT_FALSE(parsed.ok()) << bad;
    EXPECT_NE(parsed.error().find("pad.json: /events/0/pad_stick"), std::string::npos)
        << parsed.error();
  }
}

}  // namespace
}  // namespace engine
