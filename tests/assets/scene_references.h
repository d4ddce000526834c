// Scene references: the asset names that scene and prefab files use, found by walking their
// JSON, so the asset tests can check that each one resolves to a file the engine loads.
//
//   for (const SceneFile& f : readSceneFiles()) {          // every assets/scenes and prefabs JSON
//     for (const AssetReference& r : collectReferences(f)) ...  // r.where names file and path
//   }
//
// What counts as a reference, by the member that holds the string (a prefab override such as
// "Body:SkinnedMeshRenderer.texture" counts by the part after the last dot):
//   sprite                        a sprite: assets/sprites/<name>.png
//   texture, texture1, texture2   a texture: assets/textures/<name>.png, else a sprite's
//   font                          a font: assets/fonts/<name>.ttf
//   model                         a model: assets/<name>.glb, the name starting "models/"
//   prefab                        a prefab: assets/prefabs/<name>.json
//   clip, loopingClips            an animation clip of a model, unless it names a sound
//   any string "sounds/..."       a sound: assets/<name>.ogg or .wav
// A non-string value under one of these members is kept as a reference named by its JSON text,
// which resolves to nothing, so the fault shows.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace assets_test {

enum class AssetKind { Sprite, Texture, Font, Model, Prefab, Sound, Clip };

std::string_view kindName(AssetKind kind);

struct AssetReference {
  AssetKind kind;
  std::string name;
  std::string where;  // "scenes/Level1.json:/objects/3/components/0/sprite"
};

struct SceneFile {
  std::string name;  // relative to the asset root: "scenes/Level1.json"
  nlohmann::json document;
};

// Every .json under assets/scenes and assets/prefabs, sorted by name. A file that cannot be
// read or parsed is returned in `problems` with its name and why.
std::vector<SceneFile> readSceneFiles(std::vector<std::string>& problems);

// Calls visit(member, value, pointer) for every value in the document that is not an object or
// an array; `member` is the name of the object member holding it, or holding the array that
// holds it ("" at the top). `pointer` is the JSON pointer to the value.
using LeafVisitor = std::function<void(std::string_view member, const nlohmann::json& value,
                                       const std::string& pointer)>;
void forEachLeaf(const nlohmann::json& document, const LeafVisitor& visit);

std::vector<AssetReference> collectReferences(const SceneFile& file);

}  // namespace assets_test
