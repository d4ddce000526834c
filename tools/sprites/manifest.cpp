/*
 * Writes a list of sprites as JSON text and reads the names back out of such a file. The writer
 * builds one ordered object per sprite, so keys keep the order they are set in, then joins the
 * dumped objects by hand inside a fixed outer frame. The reader depends only on the file's
 * contents and stops at the first problem, returning an error instead of a partial list.
 */
#include "tools/sprites/manifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"

namespace sprites {

std::string manifestJson(const std::vector<ManifestEntry>& entries) {
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (const ManifestEntry& e : entries) {
    nlohmann::ordered_json s;
    s["name"] = e.def->name;
    s["file"] = e.def->name + ".png";
    s["width"] = e.width;
    s["height"] = e.height;
    s["pixelsPerUnit"] = kPixelsPerUnit;
    s["pivot"] = {e.def->pivot.x, e.def->pivot.y};
    if (e.def->frames > 1) {
      s["frames"] = e.def->frames;
      // Whole-number division: a strip 512 px wide with 4 frames gives 128, and a width that
      // doesn't divide evenly loses its remainder.
      s["frameWidth"] = e.width / e.def->frames;
    }
    if (!e.def->areas.empty()) {
      nlohmann::ordered_json areas;
      // In a sprite 400 px high, an area 90 px high with its top at 273 is stored at y = 400 - 273
      // - 90 = 37.
      for (const Area& a : e.def->areas) {
        // Stored with y up from the bottom edge, the engine's screen convention.
        areas[a.name] = {{"x", a.x},
                         {"y", static_cast<float>(e.height) - a.y - a.height},
                         {"width", a.width},
                         {"height", a.height}};
      }
      s["areas"] = areas;
    }
    sprites.push_back(s);
  }
  // One sprite per line keeps the file short and its diffs readable.
  std::string out =
      "{\n \"pixelsPerUnit\": " + std::to_string(kPixelsPerUnit) + ",\n \"sprites\": [\n";
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    out += "  " + sprites[i].dump() + (i + 1 < sprites.size() ? ",\n" : "\n");
  }
  return out + " ]\n}\n";
}

engine::Expected<std::vector<std::string>> readManifestNames(const std::string& path) {
  auto text = engine::readTextFile(path);
  if (!text) return engine::Error{text.error()};
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded()) return engine::Error{path + ": not valid JSON"};
  // The presence test must come first, since indexing a const object by a missing key is not
  // allowed.
  if (!root.contains("sprites") || !root["sprites"].is_array()) {
    return engine::Error{path + ": expected an array at /sprites"};
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < root["sprites"].size(); ++i) {
    const nlohmann::json& s = root["sprites"][i];
    if (!s.contains("name") || !s["name"].is_string()) {
      return engine::Error{path + ": expected a string at /sprites/" + std::to_string(i) + "/name"};
    }
    names.push_back(s["name"].get<std::string>());
  }
  return names;
}

}  // namespace sprites
