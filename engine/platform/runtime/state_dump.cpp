/*
 * Builds one JSON object from the running engine: the clock, screen and platform, then the scene's
 * object tree, the playing sounds and the stored progress. dumpState walks the scene's roots,
 * objectJson descends through the children, and fieldJson converts each component field by its
 * type. DumpWriter collects the results for the dump file, and the web page's hr_publish_state
 * asks for one on demand.
 */
#include "engine/platform/runtime/state_dump.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/platform/services/key_value_store.h"

namespace engine {

using nlohmann::json;

namespace {

json vec(Vec3 v) {
  return json::array({v.x, v.y, v.z});
}

// The branches are chosen at compile time, one per type the variant can hold. Assets are held as
// untyped pointers, so a dump can only say whether one is set: true or null. A type without its
// own branch reaches the last one and needs a conversion that the JSON library knows.
json fieldJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, Vec3>) {
          return vec(v);
        } else if constexpr (std::is_same_v<V, Vec4>) {
          return json::array({v.x, v.y, v.z, v.w});
        } else if constexpr (std::is_same_v<V, std::vector<Vec3>>) {
          json list = json::array();
          for (Vec3 p : v) list.push_back(vec(p));
          return list;
        } else if constexpr (std::is_same_v<V, GameObject*>) {
          return v ? json(v->path()) : json(nullptr);
        } else if constexpr (std::is_same_v<V, Component*>) {
          return v ? json(v->gameObject().path() + ":" + v->typeName()) : json(nullptr);
        } else if constexpr (std::is_same_v<V, std::shared_ptr<const void>>) {
          return v ? json(true) : json(nullptr);
        } else {
          return json(v);
        }
      },
      value);
}

json objectJson(GameObject& o) {
  json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  const Transform& t = o.transform();
  j["position"] = vec(t.position());
  j["rotation"] = vec(t.eulerAngles());
  // Unlike position and rotation, the scale is relative to the parent.
  j["scale"] = vec(t.localScale());
  json components = json::array();
  for (const auto& c : o.components()) {
    // The list can still hold components that are no longer alive; disabled ones stay in the dump
    // with "enabled" false.
    if (!c->alive()) continue;
    json cj;
    cj["type"] = c->typeName();
    cj["enabled"] = c->enabled();
    // Starts as an object so that a component without fields shows {} and not null.
    json fields = json::object();
    for (const FieldInfo& f : c->type().fields) fields[f.name] = fieldJson(f.get(*c));
    cj["fields"] = std::move(fields);
    components.push_back(std::move(cj));
  }
  j["components"] = std::move(components);
  json children = json::array();
  for (Transform* child : o.transform().children())
    children.push_back(objectJson(child->gameObject()));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

json dumpState(Engine& engine, const DumpExtension& extend) {
  json d;
  // The count has already moved past the frame that just ran: a dump asked for with --dump-at 10
  // shows "frame": 11.
  d["frame"] = engine.time().frame;
  d["time"] = engine.time().now;
  d["screen"] = json::array({engine.screen().width, engine.screen().height});
  d["platform"] = platformName(engine.platform());
  // Without a scene, the "scene", "buildIndex" and "objects" keys are left out altogether.
  if (engine.hasScene()) {
    Scene& scene = engine.scene();
    d["scene"] = scene.name();
    d["buildIndex"] = scene.buildIndex();
    json objects = json::array();
    for (GameObject* root : scene.roots()) objects.push_back(objectJson(*root));
    d["objects"] = std::move(objects);
  }
  json sounds = json::array();
  if (AudioDevice* device = currentAudioDevice()) {
    for (const PlayingSound& s : device->playing()) {
      sounds.push_back({{"clip", s.clip}, {"volume", s.volume}, {"loop", s.loop}});
    }
  }
  d["sounds"] = std::move(sounds);
  json store = json::object();
  // A MissingReference from the store gives null, which keeps that case apart from an empty
  // store's {}.
  try {
    for (const auto& [key, value] : engine.store().all()) store[key] = value;
  } catch (const MissingReference&) {
    store = nullptr;
  }
  d["store"] = std::move(store);
  // Runs last, so the game's function sees the finished engine sections and can add its own beside
  // them.
  if (extend) extend(d);
  return d;
}

}  // namespace engine
