/*
 * Reads scene and prefab JSON and turns it into a flat list of asset references. A recursive walk
 * hands each value that is not an object or array to a visitor, with its member name and JSON
 * pointer, and collectReferences is one such visitor. A file that cannot be read or parsed becomes
 * a problem text and the others are still read. Whether a referenced asset exists is left to the
 * caller.
 */
#include "scene_references.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/files.h"

namespace assets_test {
namespace {

constexpr std::string_view kSoundPrefix = "sounds/";

// A member name as a JSON pointer token: "~" and "/" escaped.
std::string pointerToken(const std::string& key) {
  // Works character by character, so the "~" it writes is not escaped again: "a/b~c" becomes
  // "a~1b~0c".
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

void walk(const nlohmann::json& value, std::string_view member, const std::string& pointer,
          const LeafVisitor& visit) {
  if (value.is_object()) {
    for (const auto& [key, child] : value.items())
      walk(child, key, pointer + "/" + pointerToken(key), visit);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Elements inherit the array's member name, so "loopingClips": ["Trot"] is visited as member
      // "loopingClips" with a pointer ending in "/loopingClips/0".
      walk(value[i], member, pointer + "/" + std::to_string(i), visit);
    }
  } else {
    visit(member, value, pointer);
  }
}

// "Body:SkinnedMeshRenderer.texture" -> "texture": overrides name the field after a dot.
std::string_view fieldOf(std::string_view member) {
  const std::size_t dot = member.find_last_of('.');
  return dot == std::string_view::npos ? member : member.substr(dot + 1);
}

// Matches whole field names, case included. Members outside this list give no kind, and
// collectReferences then drops their value unless its text starts with the sound prefix.
std::optional<AssetKind> kindOfMember(std::string_view member) {
  const std::string_view field = fieldOf(member);
  if (field == "sprite") return AssetKind::Sprite;
  if (field == "texture" || field == "texture1" || field == "texture2") return AssetKind::Texture;
  if (field == "font") return AssetKind::Font;
  if (field == "model") return AssetKind::Model;
  if (field == "prefab") return AssetKind::Prefab;
  if (field == "clip" || field == "loopingClips") return AssetKind::Clip;
  return std::nullopt;
}

}  // namespace

std::string_view kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Font:
      return "font";
    case AssetKind::Model:
      return "model";
    case AssetKind::Prefab:
      return "prefab";
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Clip:
      return "animation clip";
  }
  // Reached just for a value outside the enumerators, all of which return above.
  return "?";
}

std::vector<SceneFile> readSceneFiles(std::vector<std::string>& problems) {
  std::vector<SceneFile> files;
  for (const char* folder : {"scenes", "prefabs"}) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::assetPath(folder), error)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      auto text = engine::readTextFile(entry.path().string());
      if (!text) {
        problems.push_back(text.error());
        continue;
      }
      // Parsing without exceptions gives a discarded value for broken text, so one bad file does
      // not end the loop.
      nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
      if (document.is_discarded()) {
        problems.push_back(name + ": not valid JSON");
        continue;
      }
      files.push_back({name, std::move(document)});
    }
    // A folder that could not be opened gives no entries, and its reason is recorded here.
    if (error) problems.push_back(engine::assetPath(folder) + ": " + error.message());
  }
  std::sort(files.begin(), files.end(),
            [](const SceneFile& a, const SceneFile& b) { return a.name < b.name; });
  return files;
}

void forEachLeaf(const nlohmann::json& document, const LeafVisitor& visit) {
  walk(document, "", "", visit);
}

std::vector<AssetReference> collectReferences(const SceneFile& file) {
  std::vector<AssetReference> references;
  forEachLeaf(file.document, [&](std::string_view member, const nlohmann::json& value,
                                 const std::string& pointer) {
    const std::string where = file.name + ":" + pointer;
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      // Tested before the member name, so "clip": "sounds/music" is a sound and not an animation
      // clip, and a member of no listed kind, such as bgMusic, counts as well.
      if (text.starts_with(kSoundPrefix)) {
        references.push_back({AssetKind::Sound, text, where});
        return;
      }
    }
    const std::optional<AssetKind> kind = kindOfMember(member);
    if (!kind) return;
    references.push_back(
        {*kind, value.is_string() ? value.get<std::string>() : value.dump(), where});
  });
  return references;
}

}  // namespace assets_test
