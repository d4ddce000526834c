/*
 * Launches the game as a child process in a temporary folder, captures what it prints and parses
 * the JSON dump it leaves behind. The lookups then walk that dump by object path, and the pixel
 * helpers turn positions found there into screen coordinates that the event builders put into the
 * script of a later run. Runs of one workspace share its store folder, so a second run starts from
 * the progress and settings the first one saved.
 */
#include "scenario_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scenario {

Workspace::Workspace() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scenario-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable copy ending in a null character.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  dir_ = mkdtemp(buffer.data());
}

Workspace::~Workspace() {
  std::filesystem::remove_all(dir_);
}

void Workspace::writeScript(const std::string& name, const json& events) const {
  std::ofstream(path(name)) << json{{"events", events}}.dump();
}

Result Workspace::run(std::vector<std::string> args) const {
  args.insert(args.begin(),
              {HR_BINARY_DIR "/game/horse-riding", "--headless", "--store", storeDir()});
  const std::string dumpFile = path("dump.json");
  bool dumping = false;
  for (const auto& a : args) dumping = dumping || a == "--dump";
  if (!dumping) {
    args.push_back("--dump");
    args.push_back(dumpFile);
  }
  // A dump left by an earlier run would otherwise be read as this run's result if the game ended
  // before writing one.
  std::filesystem::remove(dumpFile);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; the caller then sees exit code 127.
    _exit(127);
  }
  // The read loop ends only when every write end is closed, including the parent's own copy.
  close(pipeFds[1]);
  Result result;
  std::array<char, 4096> chunk;
  ssize_t n;
  // Drain the pipe before waiting: a child blocked on a full pipe would never exit.
  while ((n = read(pipeFds[0], chunk.data(), chunk.size())) > 0)
    result.output.append(chunk.data(), n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::string file = dumpFile;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--dump") file = args[i + 1];
  }
  std::ifstream in(file);
  if (in) result.dumps = json::parse(in)["dumps"];
  return result;
}

namespace {
// Each level takes the next path part from the shared stream; when none is left, the current
// object is the answer. Only the first object of a given name is entered, so a later sibling with
// the same name is not tried.
const json* findIn(const json& objects, const std::string& name, std::istringstream& rest) {
  for (const json& o : objects) {
    if (o["name"] != name) continue;
    std::string next;
    if (!std::getline(rest, next, '/')) return &o;
    return findIn(o["children"], next, rest);
  }
  return nullptr;
}
}  // namespace

AutoplayResult firstAutoplayResult(const std::string& output) {
  AutoplayResult r;
  const std::size_t at = output.find("autoplay: Level");
  if (at == std::string::npos) return r;
  char outcome[8] = {};
  // The width 7 leaves room in the buffer for the terminating null. All three values must be read
  // for the line to count as found.
  r.found = std::sscanf(output.c_str() + at, "autoplay: Level%d %7[a-z], %f s left", &r.level,
                        outcome, &r.secondsLeft) == 3;
  r.won = std::string(outcome) == "won";
  return r;
}

std::string dumpFrames(std::initializer_list<int> frames) {
  std::string s;
  for (int f : frames) s += (s.empty() ? "" : ",") + std::to_string(f);
  return s;
}

const json& dumpAfter(const Result& r, int frame) {
  for (const json& d : r.dumps) {
    // A dump's own number is one higher than the frame it follows: the dump after frame 320 is
    // numbered 321.
    if (d["frame"].get<int>() == frame + 1) return d;
  }
  ADD_FAILURE() << "no dump after frame " << frame;
  // Static, because the caller receives a reference that must outlive this call.
  static const json none = json::object();
  return none;
}

const json* find(const json& dump, const std::string& path) {
  std::istringstream parts(path);
  std::string first;
  std::getline(parts, first, '/');
  return findIn(dump["objects"], first, parts);
}

bool active(const json& dump, const std::string& path) {
  const json* o = find(dump, path);
  // A missing object counts as inactive, so a false result does not prove that the object exists.
  return o && (*o)["activeInHierarchy"].get<bool>();
}

// Gives JSON null when the object, component or field is missing.
json field(const json& dump, const std::string& path, const std::string& type,
           const std::string& name) {
  const json* o = find(dump, path);
  if (!o) return nullptr;
  for (const json& c : (*o)["components"]) {
    if (c["type"] == type) return c["fields"].value(name, json());
  }
  return nullptr;
}

bool enabled(const json& dump, const std::string& path, const std::string& type) {
  const json* o = find(dump, path);
  if (!o) return false;
  for (const json& c : (*o)["components"]) {
    if (c["type"] == type) return c["enabled"].get<bool>();
  }
  return false;
}

std::pair<float, float> pixelOf(const json& dump, const std::string& path) {
  const json* o = find(dump, path);
  const json* camera = find(dump, "HudCamera");
  if (!o || !camera) return {-1.0f, -1.0f};
  const float size = field(dump, "HudCamera", "Camera", "orthographicSize").get<float>();
  const float w = dump["screen"][0].get<float>(), h = dump["screen"][1].get<float>();
  // The orthographic size is half the view's height in world units: size 5 on a 640-pixel-high
  // screen gives 64 pixels per unit.
  const float perUnit = h / (2.0f * size);
  const json& p = (*o)["position"];
  const json& c = (*camera)["position"];
  return {w / 2 + (p[0].get<float>() - c[0].get<float>()) * perUnit,
          h / 2 + (p[1].get<float>() - c[1].get<float>()) * perUnit};
}

std::pair<float, float> screenImagePixel(const json& dump, const std::string& path) {
  const json* o = find(dump, path);
  if (!o) return {-1.0f, -1.0f};
  return {(*o)["position"][0].get<float>() * dump["screen"][0].get<float>(),
          (*o)["position"][1].get<float>() * dump["screen"][1].get<float>()};
}

void addTap(json& events, int frame, std::pair<float, float> at, bool touch) {
  if (touch) {
    events.push_back({{"frame", frame}, {"tap", {{"id", 5}, {"at", {at.first, at.second}}}}});
  } else {
    events.push_back({{"frame", frame}, {"mouse", "down"}, {"x", at.first}, {"y", at.second}});
    // The release comes one frame after the press, so a tap spans two frames.
    events.push_back({{"frame", frame + 1}, {"mouse", "up"}});
  }
}

void addKey(json& events, int frame, const char* name) {
  events.push_back({{"frame", frame}, {"key", "down"}, {"name", name}});
  events.push_back({{"frame", frame + 1}, {"key", "up"}, {"name", name}});
}

}  // namespace scenario
