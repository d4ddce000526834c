/*
 * Reads the scene file's "render" section into a RenderSettings and attaches it to the scene,
 * where renderSettings() finds it again. Each subsection gets its own SectionReader, which carries
 * its JSON path so that an error points at the exact key. Readers write over default values, so a
 * key left out keeps its default, while an unknown or malformed one is reported through the load
 * context. The code after each report relies on fail() not returning.
 */
#include "engine/render/render_settings.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/render/scene_components.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kModuleKey = "render";
// As an upper bound this makes the error say "or more" instead of naming a range, but number()
// still rejects anything above it.
constexpr float kNoLimit = 1e6f;

// Reads one JSON object key by key; every key must be known and every value well formed.
class SectionReader {
 public:
  // Keeps references to the value and the context, so both must outlive the reader; the path is
  // its own copy.
  SectionReader(const json& value, const LoadContext& ctx, std::string path)
      : value_(value), ctx_(ctx), path_(std::move(path)) {
    if (!value_.is_object()) ctx_.fail(path_, "expected an object, found " + kindOf(value_));
  }

  // Catches misspelt keys that would otherwise be ignored and leave a default in force. The whole
  // list of names is gathered for the message.
  void onlyKeys(std::initializer_list<const char*> keys) const {
    for (const auto& [key, v] : value_.items()) {
      bool known = false;
      std::string names;
      for (const char* k : keys) {
        known = known || key == k;
        names += (names.empty() ? "" : ", ") + std::string(k);
      }
      if (!known) {
        ctx_.fail(path_ + "/" + key,
                  "expected one of " + names + ", found the unknown key \"" + key + "\"");
      }
    }
  }

  const json* find(const char* key) const {
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
  }
  std::string at(const char* key) const { return path_ + "/" + key; }

  // Like the other readers below, leaves `out` untouched when the key is absent.
  void number(const char* key, float& out, float low, float high) const {
    const json* v = find(key);
    if (!v) return;
    // The type is tested first because get<float>() throws on a string or an object. Both bounds
    // are allowed: for 0 to 1, 1 passes and 2 fails with "from 0 to 1, found 2".
    if (!v->is_number() || v->get<float>() < low || v->get<float>() > high) {
      const std::string range = high >= kNoLimit ? " of " + format(low) + " or more"
                                                 : " from " + format(low) + " to " + format(high);
      ctx_.fail(at(key), "expected a number" + range + ", found " + kindOf(*v));
    }
    out = v->get<float>();
  }
  void flag(const char* key, bool& out) const {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_boolean()) ctx_.fail(at(key), "expected true or false, found " + kindOf(*v));
    out = v->get<bool>();
  }
  void color(const char* key, glm::vec3& out) const {
    const json* v = find(key);
    if (!v) return;
    // A fourth number is accepted but dropped. Components are not limited to 0..1.
    if (!v->is_array() || v->size() < 3 || v->size() > 4 || !allNumbers(*v)) {
      ctx_.fail(at(key), "expected a colour [r, g, b] of numbers, found " + kindOf(*v));
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  }
  void direction(const char* key, glm::vec3& out) const {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 3 || !allNumbers(*v)) {
      ctx_.fail(at(key), "expected a direction [x, y, z], found " + kindOf(*v));
    }
    const glm::vec3 d{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    // Compares the squared length, so vectors shorter than 0.0001 are refused; normalising a zero
    // vector would divide by zero. A longer one is scaled to length 1: [0, -2, 0] becomes [0, -1,
    // 0].
    if (glm::dot(d, d) < 1e-8f) ctx_.fail(at(key), "expected a direction, found [0, 0, 0]");
    out = glm::normalize(d);
  }

  static std::string format(float f) {
    char text[32];
    // %g drops trailing zeros, so messages show 1 rather than 1.000000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
  }

 private:
  static bool allNumbers(const json& array) {
    for (const json& n : array) {
      if (!n.is_number()) return false;
    }
    return true;
  }
  // Objects and arrays are only summarised to keep messages short; other values are shown as
  // written in JSON.
  static std::string kindOf(const json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    if (v.is_string()) return "the string " + v.dump();
    return v.dump();
  }

  const json& value_;
  const LoadContext& ctx_;
  std::string path_;
};

void readLight(const SectionReader& r, Lighting& light) {
  r.onlyKeys({"direction", "color", "intensity", "ambient"});
  r.direction("direction", light.direction);
  r.color("color", light.color);
  r.number("intensity", light.intensity, 0.0f, kNoLimit);
  r.color("ambient", light.ambient);
}

void readFog(const SectionReader& r, Fog& fog, const LoadContext& ctx) {
  r.onlyKeys({"enabled", "color", "start", "end"});
  r.flag("enabled", fog.enabled);
  r.color("color", fog.color);
  r.number("start", fog.start, 0.0f, kNoLimit);
  r.number("end", fog.end, 0.0f, kNoLimit);
  // Checked after both reads, so one given value is also held against the other's default: a start
  // of 200 alone fails against the default end of 150. The error points at "end" if the file has
  // it, otherwise at "start". Disabled fog must pass too.
  if (fog.end <= fog.start) {
    ctx.fail(r.at(r.find("end") ? "end" : "start"),
             "expected the fog to end beyond its start, found start " +
                 SectionReader::format(fog.start) + " and end " + SectionReader::format(fog.end));
  }
}

void readSky(const SectionReader& r, Sky& sky, const LoadContext& ctx) {
  r.onlyKeys({"top", "horizon", "texture", "cloudCover", "sun"});
  r.color("top", sky.topColor);
  r.color("horizon", sky.horizonColor);
  r.number("cloudCover", sky.cloudCover, 0.0f, 1.0f);
  r.flag("sun", sky.sun);
  if (const json* t = r.find("texture")) {
    if (!t->is_string()) ctx.fail(r.at("texture"), "expected a texture name, found " + t->dump());
    // Loading here makes a wrong name fail with the scene, not later when the sky is drawn. The
    // resource name found is stored, not the text from the file.
    const auto texture = loadTexture(t->get<std::string>());
    if (!texture) {
      ctx.fail(r.at("texture"), "expected a texture in assets/textures or assets/sprites, found " +
                                    t->dump() + ", which names no readable image");
    }
    sky.textureName = texture->resource;
  }
}

}  // namespace

// Scenes without the section share one set of defaults, so callers need no null check.
const RenderSettings& renderSettings(const Scene& scene) {
  static const RenderSettings defaults;
  const auto* settings = scene.moduleData<RenderSettings>(kModuleKey);
  return settings ? *settings : defaults;
}

void registerRenderSection() {
  SceneLoader::global().addSection(
      kModuleKey,
      [](Scene& scene, const json& value, const LoadContext& ctx, const std::string& jsonPath) {
        auto settings = std::make_shared<RenderSettings>();
        const SectionReader section(value, ctx, jsonPath);
        section.onlyKeys({"light", "fog", "sky"});
        if (const json* v = section.find("light")) {
          readLight(SectionReader(*v, ctx, section.at("light")), settings->light);
        }
        if (const json* v = section.find("fog")) {
          readFog(SectionReader(*v, ctx, section.at("fog")), settings->fog, ctx);
        }
        if (const json* v = section.find("sky")) {
          readSky(SectionReader(*v, ctx, section.at("sky")), settings->sky, ctx);
        }
        // Attached only after every subsection has been read, so a failed load leaves no
        // half-filled settings on the scene.
        scene.setModuleData(kModuleKey, settings);
      });
}

}  // namespace engine
