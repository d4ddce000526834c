// Runs the game executable headless, as a player's session would run, and reads its dumps.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenario {

using nlohmann::json;

struct Result {
  int exitCode = -1;
  std::string output;  // stdout and stderr
  json dumps;          // the "dumps" array
};

// A fresh temporary folder for one test's store, scripts and dumps.
class Workspace {
 public:
  Workspace();
  ~Workspace();
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string storeDir() const { return path("store"); }
  // Runs the game with these arguments plus --headless and this workspace's store.
  Result run(std::vector<std::string> args) const;
  void writeScript(const std::string& name, const json& events) const;

 private:
  std::string dir_;
};

// The autoplay's first result line, "autoplay: LevelN won, X s left, c/n carrots".
struct AutoplayResult {
  bool found = false;
  int level = 0;
  bool won = false;
  float secondsLeft = 0.0f;
};
AutoplayResult firstAutoplayResult(const std::string& output);

// A --dump-at value: the frames joined by commas.
std::string dumpFrames(std::initializer_list<int> frames);
// The dump taken after `frame` (with --dump-at), or an empty one and a test failure.
const json& dumpAfter(const Result& r, int frame);
// The object at a path ("Buttons/JumpButton") in a dump, or null.
const json* find(const json& dump, const std::string& path);
bool active(const json& dump, const std::string& path);
// A field of the first component of that type on the object.
json field(const json& dump, const std::string& path, const std::string& type,
           const std::string& name);
// Whether the first component of that type on the object is enabled.
bool enabled(const json& dump, const std::string& path, const std::string& type);
// The screen pixel of an interface object, through the interface camera "HudCamera".
std::pair<float, float> pixelOf(const json& dump, const std::string& path);
// Screen pixel of a screen image (the joystick knob) from its normalised position.
std::pair<float, float> screenImagePixel(const json& dump, const std::string& path);

// Input script events: a tap (a finger on phones, the mouse elsewhere) and a key press.
void addTap(json& events, int frame, std::pair<float, float> at, bool touch);
void addKey(json& events, int frame, const char* name);

}  // namespace scenario
