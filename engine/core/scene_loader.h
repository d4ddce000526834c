// Scene files: JSON scenes (assets/scenes/<name>.json) and prefabs (assets/prefabs/<name>.json).
//
// A scene is {"objects": [object, ...], "<section>": {...}}. An object is
//   {"name": "Horse", "tag": "Player", "layer": "Default" or 0, "active": true,
//    "position": [x, y, z], "rotation": [pitch, heading, roll], "scale": [x, y, z] or s,
//    "components": [{"type": "MainScript", "enabled": true, "<field>": value, ...}],
//    "children": [object, ...]}
// with position, rotation and scale local to the parent. A prefab instance is an object with
// "prefab": "<name>"; its own name, tag, layer, active and transform keys replace the
// prefab's, and its "components" and "children" are added. On any object, "set":
// {"Child/Path:Type.field": value} overrides fields of components inside it (those a prefab or
// a model brought along, say). Modules add object keys (e.g. "model") and scene
// sections (e.g. "render") through extensions. A component entry with "on": "Child/Path" goes
// on that descendant instead (a node a model brought along, say).
//
// Field values: numbers, booleans, strings, [x, y, z] vectors, [r, g, b(, a)] colours,
// resource names for assets, and object paths ("HUD/Buttons/Jump") for references, from the
// scene's roots in a scene file and from the prefab's root inside a prefab ("." is the root).
// A component reference names the object that carries the component.
//
// Any fault (bad JSON, unknown key, type or field, wrong value type, dangling path) stops the
// load with one message: "<file>: <JSON path>: expected <what>, found <what>".
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/expected.h"
#include "engine/core/scene.h"

namespace engine {

struct SceneFileError {
  std::string message;
};

struct LoadContext {
  std::string file;
  // Throws SceneFileError with "<file>: <path>: <message>".
  [[noreturn]] void fail(const std::string& jsonPath, const std::string& message) const;
};

class SceneLoader {
 public:
  using ObjectExtension = std::function<void(GameObject&, const nlohmann::json&, const LoadContext&,
                                             const std::string& jsonPath)>;
  using SectionHandler = std::function<void(Scene&, const nlohmann::json&, const LoadContext&,
                                            const std::string& jsonPath)>;

  static SceneLoader& global();

  void addObjectExtension(const std::string& key, ObjectExtension extension);
  void addSection(const std::string& key, SectionHandler handler);
  void setLayers(std::map<std::string, int> layers) { layers_ = std::move(layers); }

  // Builds the scene from assets/scenes/<name>.json.
  Expected<bool> loadScene(const std::string& name, Scene& into);
  // Builds from text; `file` names it in messages. Prefabs come from assets/prefabs/.
  Expected<bool> buildScene(const std::string& text, const std::string& file, Scene& into);

 private:
  std::map<std::string, ObjectExtension> extensions_;
  std::map<std::string, SectionHandler> sections_;
  std::map<std::string, int> layers_{{"Default", 0}, {"UI", 5}};
  friend class SceneBuild;
};

// Reads the build list (assets/scenes/build.json: {"scenes": [...], "layers": {...}}).
struct BuildList {
  std::vector<std::string> scenes;
  std::map<std::string, int> layers;
};
Expected<BuildList> loadBuildList(const std::string& path);

}  // namespace engine
