/*
 * Turns JSON text into objects and components in a Scene, and reads the build list. SceneLoader
 * keeps the registered handlers and layer names, while a SceneBuild made for one call does the
 * work. It walks the object tree depth first, creating objects and components at once but only
 * queuing field values; the queue is converted and set next, and the scene sections run last.
 * Faults found on the way are thrown as SceneFileError, which buildScene turns into a returned
 * Error. Handlers and layers must be registered before the build that needs them.
 */
#include "engine/core/scene_loader.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/registry.h"

namespace engine {

using nlohmann::json;

namespace {

// Supplies the "found ..." half of the messages. An array is given by its length alone, so [1, 2]
// reads "an array of 2".
std::string describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + v.dump();
    case json::value_t::string:
      return "the string " + jsonExcerpt(v);
    case json::value_t::array:
      return "an array of " + std::to_string(v.size());
    case json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

// An integer from min to max; unsigned values past the signed range compare as large.
bool isWithin(const json& v, long long min, long long max) {
  // The parser stores non-negative integers as unsigned, so 40 against 0 to 31 is decided here and
  // -1 below. This branch doesn't look at min, so callers must pass a min of zero or less and a
  // max that isn't negative.
  if (v.is_number_unsigned()) {
    return v.get<unsigned long long>() <= static_cast<unsigned long long>(max);
  }
  return v.is_number_integer() && v.get<long long>() >= min && v.get<long long>() <= max;
}

// Keys allowed on an object besides the registered extensions. buildObject rejects anything else,
// so a new built-in key has to be listed here as well as read.
const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys{"name",     "tag",      "layer", "active",
                                          "position", "rotation", "scale", "components",
                                          "children", "prefab",   "set"};
  return keys;
}

}  // namespace

// Always throws, so callers use a value straight after its check without an else. An empty path,
// meaning the document's root, is printed as "/".
void LoadContext::fail(const std::string& jsonPath, const std::string& message) const {
  throw SceneFileError{file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message};
}

SceneLoader& SceneLoader::global() {
  static SceneLoader loader;
  return loader;
}

// A second extension under the same key replaces the first. The map is sorted, so extensions run
// in key order, not in order of registration.
void SceneLoader::addObjectExtension(const std::string& key, ObjectExtension extension) {
  extensions_[key] = std::move(extension);
}

// A handler under "objects" or "name" would never run, because build skips those two keys before
// it looks for sections.
void SceneLoader::addSection(const std::string& key, SectionHandler handler) {
  sections_[key] = std::move(handler);
}

// One build of one scene: objects first, then every field once all objects exist, so
// references may point forward.
class SceneBuild {
 public:
  // Serves a single build: the queues are filled as it goes and not emptied afterwards.
  SceneBuild(SceneLoader& loader, Scene& scene) : loader_(loader), scene_(scene) {}

  // Section keys are checked before the first object is created, so an unknown key at the top
  // level fails with the scene still untouched.
  void build(const json& doc, const LoadContext& ctx) {
    if (!doc.is_object()) ctx.fail("", "expected a scene object, found " + describe(doc));
    for (const auto& [key, value] : doc.items()) {
      if (key == "objects" || key == "name") continue;
      auto section = loader_.sections_.find(key);
      if (section == loader_.sections_.end()) {
        ctx.fail("/" + jsonPathStep(key), "expected one of the scene keys (objects, name" +
                                              sectionNames() + "), found the unknown key " +
                                              jsonExcerpt(key));
      }
      // Keeps pointers to the handler in the loader's map and to the value in the document. Both
      // must stay in place until the sections run at the end of build.
      pendingSections_.push_back({&section->second, &value, ctx, "/" + jsonPathStep(key)});
    }
    // The array must be present but may be empty, which gives a scene without objects from this
    // file.
    if (!doc.contains("objects")) ctx.fail("", "expected an \"objects\" array, found none");
    const json& objects = doc.at("objects");
    if (!objects.is_array()) ctx.fail("/objects", "expected an array, found " + describe(objects));
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // A null parent makes the object a root, and a null base makes its references resolve from
      // the scene's roots.
      buildObject(objects[i], ctx, "/objects/" + std::to_string(i), nullptr, nullptr);
    }
    // Fields go first so that section handlers meet objects whose authored values are already set.
    applyFields();
    for (auto& s : pendingSections_) (*s.handler)(scene_, *s.value, s.ctx, s.path);
  }

 private:
  // One field value waiting for all objects to exist. The context is a copy because a prefab's
  // context is a local of buildObject and is gone by the time the value is converted; component
  // and value are plain pointers and must outlive the queue.
  struct Assignment {
    Component* component;
    const FieldInfo* field;
    const json* value;
    LoadContext ctx;
    std::string path;
    GameObject* base;  // paths resolve from here; null: from the scene's roots
  };
  struct Section {
    const SceneLoader::SectionHandler* handler;
    const json* value;
    LoadContext ctx;
    std::string path;
  };

  // Every name gets a leading comma because the caller's text already starts the list with
  // "objects, name".
  std::string sectionNames() const {
    std::string names;
    for (const auto& [key, handler] : loader_.sections_) names += ", " + key;
    return names;
  }

  static Vec3 readVec3(const json& v, const LoadContext& ctx, const std::string& path) {
    // The size is tested before the elements are read. Integers count as numbers, so [1, 2, 3] is
    // accepted.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
      ctx.fail(path, "expected an array of 3 numbers, found " + describe(v));
    }
    return {readFloat(v[0], ctx, path + "/0"), readFloat(v[1], ctx, path + "/1"),
            readFloat(v[2], ctx, path + "/2")};
  }

  // Finite and within a float: a larger number would turn into infinity on the way in.
  static float readFloat(const json& v, const LoadContext& ctx, const std::string& path) {
    const auto value = finiteFloat(v);
    if (!value) ctx.fail(path, "expected a finite number, found " + describe(v));
    return *value;
  }

  int readLayer(const json& v, const LoadContext& ctx, const std::string& path) {
    // An integer outside the range gets its own message. A number such as 2.0 is stored as
    // floating point, so it falls through to the general message at the end.
    if (v.is_number_integer()) {
      if (!isWithin(v, 0, 31))
        ctx.fail(path, "expected a layer from 0 to 31, found " + describe(v));
      return v.get<int>();
    }
    if (v.is_string()) {
      auto it = loader_.layers_.find(v.get<std::string>());
      // With the default table "UI" gives 5. The match is exact, including case.
      if (it != loader_.layers_.end()) return it->second;
    }
    std::string names;
    for (const auto& [name, index] : loader_.layers_) names += (names.empty() ? "" : ", ") + name;
    // No return is needed after this, since fail is declared noreturn.
    ctx.fail(path, "expected a layer number or name (" + names + "), found " + describe(v));
  }

  // Returns the parsed prefab and sets the file name in prefabCtx, so that faults inside the
  // prefab are reported against its own file. The reference stays valid for the whole build
  // because docs_ owns the document.
  const json& loadPrefab(const std::string& name, const LoadContext& ctx, const std::string& path,
                         LoadContext& prefabCtx) {
    // The set holds only the prefabs being built at this moment. A inside B inside A is refused,
    // while two instances of A side by side are fine.
    if (prefabStack_.count(name))
      ctx.fail(path,
               "expected a prefab that does not contain itself, found \"" + name + "\" again");
    const std::string file = assetPath("prefabs/" + name + ".json");
    auto text = readTextFile(file);
    // A missing file is blamed on the entry that asked for it; malformed text, below, is blamed on
    // the prefab file.
    if (!text) ctx.fail(path, "expected an existing prefab, but " + text.error());
    auto parsed = parseJsonText(*text);
    if (!parsed) throw SceneFileError{file + ": malformed JSON (" + parsed.error() + ")"};
    // Each document has its own heap allocation, so its address holds while docs_ grows. Queued
    // assignments point into it.
    auto doc = std::make_unique<json>(std::move(*parsed));
    prefabCtx.file = file;
    docs_.push_back(std::move(doc));
    return *docs_.back();
  }

  // Absent keys leave the object as it is. A prefab's root passes through here first with the
  // prefab's entry and then with the instance's, so the instance replaces just the keys it names.
  void applyObjectKeys(GameObject& object, const json& entry, const LoadContext& ctx,
                       const std::string& path) {
    if (auto it = entry.find("name"); it != entry.end()) {
      if (!it->is_string()) ctx.fail(path + "/name", "expected a string, found " + describe(*it));
      object.setName(it->get<std::string>());
    }
    if (auto it = entry.find("tag"); it != entry.end()) {
      if (!it->is_string()) ctx.fail(path + "/tag", "expected a string, found " + describe(*it));
      object.setTag(it->get<std::string>());
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
      object.setLayer(readLayer(*it, ctx, path + "/layer"));
    }
    if (auto it = entry.find("active"); it != entry.end()) {
      if (!it->is_boolean())
        ctx.fail(path + "/active", "expected true or false, found " + describe(*it));
      object.setActive(it->get<bool>());
    }
    Transform& t = object.transform();
    if (auto it = entry.find("position"); it != entry.end()) {
      t.setLocalPosition(readVec3(*it, ctx, path + "/position"));
    }
    if (auto it = entry.find("rotation"); it != entry.end()) {
      t.setLocalEulerAngles(readVec3(*it, ctx, path + "/rotation"));
    }
    if (auto it = entry.find("scale"); it != entry.end()) {
      // A lone number is a uniform scale: 2 stands for [2, 2, 2].
      if (it->is_number()) {
        t.setLocalScale(Vec3(readFloat(*it, ctx, path + "/scale")));
      } else {
        t.setLocalScale(readVec3(*it, ctx, path + "/scale"));
      }
    }
  }

  // Adds the listed components in array order. Unknown types and field names fail here, but field
  // values are checked only when the queue is applied.
  void buildComponents(GameObject& object, const json& list, const LoadContext& ctx,
                       const std::string& path, GameObject* base) {
    if (!list.is_array())
      ctx.fail(path, "expected an array of components, found " + describe(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      const std::string at = path + "/" + std::to_string(i);
      if (!entry.is_object()) ctx.fail(at, "expected a component object, found " + describe(entry));
      auto type = entry.find("type");
      if (type == entry.end() || !type->is_string()) {
        ctx.fail(at + "/type", "expected the component's type name, found " +
                                   (type == entry.end() ? std::string("none") : describe(*type)));
      }
      const TypeInfo* info = Registry::global().find(type->get<std::string>());
      if (!info) {
        ctx.fail(at + "/type", "expected a registered component type, found the unknown type " +
                                   jsonExcerpt(*type));
      }
      // "on" puts the component on a descendant, such as a node a model file brought along.
      GameObject* target = &object;
      if (auto on = entry.find("on"); on != entry.end()) {
        if (!on->is_string())
          ctx.fail(at + "/on", "expected the path of a child, found " + describe(*on));
        // The search starts at this object, whose children and extension nodes are already built,
        // so "on" can name either.
        target = scene_.findPath(on->get<std::string>(), &object);
        if (!target) {
          ctx.fail(at + "/on", "expected the path of a child of '" + object.path() + "', found " +
                                   jsonExcerpt(*on) + ", which names none");
        }
      }
      Component& component = target->addComponent(info->name);
      for (const auto& [key, value] : entry.items()) {
        // "type" and "on" have been used above; letting them through would make queueField reject
        // them as unknown fields.
        if (key == "type" || key == "on") continue;
        if (key == "enabled") {
          if (!value.is_boolean())
            ctx.fail(at + "/enabled", "expected true or false, found " + describe(value));
          // Set at once rather than queued, so a component is already enabled or disabled when its
          // fields are applied.
          component.setEnabled(value.get<bool>());
          continue;
        }
        queueField(component, key, value, ctx, at + "/" + jsonPathStep(key), base);
      }
    }
  }

  void queueField(Component& component, const std::string& key, const json& value,
                  const LoadContext& ctx, const std::string& path, GameObject* base) {
    // The name is looked up now and the value converted later. A field that exists but isn't
    // authored is refused just like an unknown one and is left out of the list of names.
    const FieldInfo* field = component.type().field(key);
    if (!field || !field->authored) {
      std::string names;
      for (const FieldInfo& f : component.type().fields) {
        if (f.authored) names += (names.empty() ? "" : ", ") + f.name;
      }
      ctx.fail(path, "expected a field of " + component.typeName() + " (" +
                         (names.empty() ? std::string("it has none") : names) +
                         "), found the unknown field " + jsonExcerpt(key));
    }
    assignments_.push_back({&component, field, &value, ctx, path, base});
  }

  // A prefab's root becomes the base of the paths inside it; `prefabRoot` says this entry is
  // the root of a prefab file.
  GameObject& buildObject(const json& entry, const LoadContext& ctx, const std::string& path,
                          Transform* parent, GameObject* base, bool prefabRoot = false) {
    if (!entry.is_object()) ctx.fail(path, "expected an object, found " + describe(entry));
    // Keys are checked before anything is created, so a misspelt key is reported instead of being
    // ignored.
    for (const auto& [key, value] : entry.items()) {
      if (!objectKeys().count(key) && !loader_.extensions_.count(key)) {
        std::string names;
        for (const auto& k : objectKeys()) names += (names.empty() ? "" : ", ") + k;
        for (const auto& [k, e] : loader_.extensions_) names += ", " + k;
        ctx.fail(
            path + "/" + jsonPathStep(key),
            "expected an object key (" + names + "), found the unknown key " + jsonExcerpt(key));
      }
    }

    GameObject* object = nullptr;
    if (auto prefab = entry.find("prefab"); prefab != entry.end()) {
      if (!prefab->is_string()) {
        ctx.fail(path + "/prefab", "expected a prefab name, found " + describe(*prefab));
      }
      const std::string name = prefab->get<std::string>();
      LoadContext prefabCtx;
      const json& prefabDoc = loadPrefab(name, ctx, path + "/prefab", prefabCtx);
      // The name stays in the set exactly while the prefab's contents are built. A throw skips the
      // erase, but it also ends the whole build.
      prefabStack_.insert(name);
      // The prefab's root takes the instance's place under the parent. The path restarts at ""
      // because messages now refer to the prefab's file, and the null base is replaced by the root
      // itself inside the call.
      object = &buildObject(prefabDoc, prefabCtx, "", parent, nullptr, true);
      prefabStack_.erase(name);
      // Applies when a prefab's root is itself an instance of another prefab: the object made by
      // the inner one also serves as base for the outer file's references.
      if (prefabRoot) base = object;
      applyObjectKeys(*object, entry, ctx, path);
    } else {
      std::string name = "Object";
      // A name of the wrong type is passed over here and reported by applyObjectKeys a few lines
      // on.
      if (auto it = entry.find("name"); it != entry.end() && it->is_string()) {
        name = it->get<std::string>();
      }
      object = &scene_.createObject(name, parent);
      if (prefabRoot) base = object;
      applyObjectKeys(*object, entry, ctx, path);
    }
    // Extensions first: components may go on the children a model brings.
    buildExtensions(*object, entry, ctx, path);
    // Children come before components so that a component's "on" can name them. They inherit base,
    // since they belong to the same file.
    buildChildren(*object, entry, ctx, path, base);
    if (auto list = entry.find("components"); list != entry.end()) {
      buildComponents(*object, *list, ctx, path + "/components", base);
    }
    // Overrides reach into what a prefab or a model brought along.
    if (auto set = entry.find("set"); set != entry.end()) {
      applyOverrides(*object, *set, ctx, path + "/set", base);
    }
    return *object;
  }

  void buildExtensions(GameObject& object, const json& entry, const LoadContext& ctx,
                       const std::string& path) {
    // Walks the registered extensions, not the entry, so the order of keys in the file has no
    // effect on the order of the calls.
    for (const auto& [key, extension] : loader_.extensions_) {
      if (auto it = entry.find(key); it != entry.end())
        extension(object, *it, ctx, path + "/" + key);
    }
  }

  void buildChildren(GameObject& object, const json& entry, const LoadContext& ctx,
                     const std::string& path, GameObject* base) {
    auto children = entry.find("children");
    if (children == entry.end()) return;
    if (!children->is_array())
      ctx.fail(path + "/children", "expected an array, found " + describe(*children));
    for (std::size_t i = 0; i < children->size(); ++i) {
      buildObject((*children)[i], ctx, path + "/children/" + std::to_string(i), &object.transform(),
                  base);
    }
  }

  // Queues values for components that already exist below root. References among them resolve from
  // base, the one of the file holding the "set", not from the prefab being overridden.
  void applyOverrides(GameObject& root, const json& set, const LoadContext& ctx,
                      const std::string& path, GameObject* base) {
    if (!set.is_object()) ctx.fail(path, "expected an object of overrides, found " + describe(set));
    for (const auto& [key, value] : set.items()) {
      const std::string at = path + "/" + jsonPathStep(key);
      // "Child/Path:Type.field" or "Type.field" for the instance's root.
      std::string target = key;
      std::string objectPath;
      // "HUD/Jump:Button.label" splits into the path "HUD/Jump", the type "Button" and the field
      // "label". The dot is searched for after the colon is cut away, so a dot in an object's name
      // does no harm if a colon follows.
      if (auto colon = target.find(':'); colon != std::string::npos) {
        objectPath = target.substr(0, colon);
        target = target.substr(colon + 1);
      }
      const auto dot = target.find('.');
      if (dot == std::string::npos) {
        ctx.fail(at, "expected an override key like \"Child/Path:Type.field\", found " +
                         jsonExcerpt(key));
      }
      const std::string typeName = target.substr(0, dot);
      const std::string fieldName = target.substr(dot + 1);
      GameObject* object = objectPath.empty() ? &root : scene_.findPath(objectPath, &root);
      if (!object)
        ctx.fail(at, "expected an object inside the prefab, found no " + jsonExcerpt(objectPath));
      Component* component = nullptr;
      // The first component of that type is taken; a second one of the same type on the object
      // can't be reached by an override.
      for (const auto& c : object->components()) {
        if (c->typeName() == typeName) {
          component = c.get();
          break;
        }
      }
      if (!component) {
        ctx.fail(
            at, "expected a " + jsonExcerpt(typeName) + " on '" + object->path() + "', found none");
      }
      // Later assignments win, so the override replaces the prefab's own value.
      queueField(*component, fieldName, value, ctx, at, base);
    }
  }

  // Turns a reference's text into an object, starting from the prefab's root or, with a null base,
  // the scene's roots. It must run after all objects exist, or forward references would fail.
  GameObject* resolvePath(const Assignment& a) {
    const json& v = *a.value;
    if (!v.is_string()) a.ctx.fail(a.path, "expected an object path, found " + describe(v));
    const std::string path = v.get<std::string>();
    bool ambiguous = false;
    GameObject* target = scene_.findPath(path, a.base, &ambiguous);
    if (!target) {
      a.ctx.fail(a.path, "expected the path of an object in the " +
                             std::string(a.base ? "prefab" : "scene") + ", found " +
                             jsonExcerpt(v) + ", which names none");
    }
    // Several matches are an error, because picking one would make the reference depend on the
    // order of objects.
    if (ambiguous) {
      a.ctx.fail(a.path, "expected a path naming one object, found " + jsonExcerpt(v) +
                             ", which names several");
    }
    return target;
  }

  // Checks a queued value against the field's declared kind and returns it in the form the field's
  // setter takes. Values are not coerced: a string "5" doesn't pass for a number.
  FieldValue convert(const Assignment& a) {
    const json& v = *a.value;
    const FieldKind kind = a.field->kind;
    auto mismatch = [&]() {
      a.ctx.fail(a.path, std::string("expected ") + fieldKindName(kind) + ", found " + describe(v));
    };
    switch (kind) {
      case FieldKind::Bool:
        if (!v.is_boolean()) mismatch();
        return v.get<bool>();
      case FieldKind::Int:
        // 3.0 is refused, as it is stored as floating point. The range is checked before the value
        // is narrowed to int.
        if (!isWithin(v, INT32_MIN, INT32_MAX)) mismatch();
        return v.get<int>();
      case FieldKind::Float:
        if (!v.is_number()) mismatch();
        return readFloat(v, a.ctx, a.path);
      case FieldKind::String:
        if (!v.is_string()) mismatch();
        return v.get<std::string>();
      case FieldKind::Vec3:
        return readVec3(v, a.ctx, a.path);
      case FieldKind::Color: {
        if (!v.is_array() || v.size() < 3 || v.size() > 4) mismatch();
        for (const json& c : v) {
          if (!c.is_number()) mismatch();
        }
        // Alpha is optional and defaults to 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        return Vec4(readFloat(v[0], a.ctx, a.path + "/0"), readFloat(v[1], a.ctx, a.path + "/1"),
                    readFloat(v[2], a.ctx, a.path + "/2"),
                    v.size() == 4 ? readFloat(v[3], a.ctx, a.path + "/3") : 1.0f);
      }
      case FieldKind::StringList: {
        if (!v.is_array()) mismatch();
        std::vector<std::string> list;
        for (const json& s : v) {
          if (!s.is_string()) mismatch();
          list.push_back(s.get<std::string>());
        }
        return list;
      }
      case FieldKind::Vec3List: {
        if (!v.is_array()) mismatch();
        std::vector<Vec3> points;
        for (std::size_t i = 0; i < v.size(); ++i) {
          points.push_back(readVec3(v[i], a.ctx, a.path + "/" + std::to_string(i)));
        }
        return points;
      }
      case FieldKind::ObjectRef:
      case FieldKind::TransformRef:
        // Null is a valid value meaning no target, and it skips the path lookup. Both kinds hand
        // over the GameObject itself.
        if (v.is_null()) return static_cast<GameObject*>(nullptr);
        return resolvePath(a);
      case FieldKind::ComponentRef: {
        if (v.is_null()) return static_cast<Component*>(nullptr);
        GameObject* object = resolvePath(a);
        // The path names the object, and the field then picks its component there; an object
        // without one is an error, not a null reference.
        Component* c = a.field->componentOn(*object);
        if (!c) {
          a.ctx.fail(a.path, "expected an object carrying a " + a.field->componentType +
                                 ", found '" + object->path() + "' without one");
        }
        return c;
      }
      case FieldKind::Asset:
        if (v.is_null()) return std::shared_ptr<const void>();
        if (!v.is_string()) mismatch();
        // A missing or broken asset file is reported by its loader and leaves the field empty.
        return Registry::global().loadAsset(a.field->assetType, v.get<std::string>());
    }
    // Reached only by a kind without a case above. The return satisfies the compiler, which can't
    // tell that the lambda always throws.
    mismatch();
    return false;
  }

  void applyFields() {
    // Runs in queue order, so for two values on one field the later stays. The earlier one is
    // still converted first, which means a bad value in a prefab fails the load even where an
    // instance overrides it.
    for (const Assignment& a : assignments_) a.field->set(*a.component, convert(a));
  }

  SceneLoader& loader_;
  Scene& scene_;
  std::vector<Assignment> assignments_;
  std::vector<Section> pendingSections_;
  // One document per prefab instance, kept until the build ends. The scene's own document belongs
  // to buildScene.
  std::vector<std::unique_ptr<json>> docs_;
  std::set<std::string> prefabStack_;
};

// The parsed document is a local that outlives the SceneBuild, as its queues require. Malformed
// text returns before the scene is touched.
Expected<bool> SceneLoader::buildScene(const std::string& text, const std::string& file,
                                       Scene& into) {
  auto doc = parseJsonText(text);
  if (!doc) return Error{file + ": malformed JSON (" + doc.error() + ")"};
  try {
    SceneBuild build(*this, into);
    build.build(*doc, LoadContext{file});
  } catch (const SceneFileError& e) {
    // Objects created before the fault remain in the scene, so a caller that gets an Error holds a
    // partly filled one. Exceptions of other types pass through to the caller.
    return Error{e.message};
  }
  return true;
}

Expected<bool> SceneLoader::loadScene(const std::string& name, Scene& into) {
  const std::string file = assetPath("scenes/" + name + ".json");
  auto text = readTextFile(file);
  if (!text) return Error{"cannot load scene '" + name + "': " + text.error()};
  return buildScene(*text, file, into);
}

// Only reads and returns the list; the layer names take effect once they are given to
// SceneLoader::setLayers, which replaces the whole table, defaults included.
Expected<BuildList> loadBuildList(const std::string& path) {
  auto text = readTextFile(path);
  if (!text) return Error{text.error()};
  auto parsed = parseJsonText(*text);
  if (!parsed) return Error{path + ": malformed JSON (" + parsed.error() + ")"};
  const json& doc = *parsed;
  BuildList list;
  // The tests run left to right, so "scenes" is read only after it is known to exist.
  if (!doc.is_object() || !doc.contains("scenes") || !doc.at("scenes").is_array()) {
    return Error{path + ": /scenes: expected an array of scene names"};
  }
  for (std::size_t i = 0; i < doc.at("scenes").size(); ++i) {
    const json& s = doc.at("scenes")[i];
    if (!s.is_string()) {
      return Error{path + ": /scenes/" + std::to_string(i) + ": expected a scene name, found " +
                   describe(s)};
    }
    list.scenes.push_back(s.get<std::string>());
  }
  // Layers are optional, and leaving them out gives an empty map.
  if (doc.contains("layers")) {
    const json& layers = doc.at("layers");
    if (!layers.is_object()) return Error{path + ": /layers: expected an object of layer numbers"};
    for (const auto& [name, value] : layers.items()) {
      if (!isWithin(value, 0, 31)) {
        return Error{path + ": /layers/" + jsonPathStep(name) +
                     ": expected a layer number from 0 to 31, found " + describe(value)};
      }
      list.layers[name] = value.get<int>();
    }
  }
  return list;
}

}  // namespace engine
