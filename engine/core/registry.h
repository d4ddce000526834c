// Registry: every component type by name, with its fields and methods.
//
//   engine::registerType<MainScript>("MainScript")
//       .field("NoofCarrots", &MainScript::NoofCarrots)
//       .field("Buttons", &MainScript::Buttons)
//       .state("isonewin", &MainScript::isonewin)      // dumped, not authored
//       .method("WinAnimPlay", &MainScript::WinAnimPlay);
//
// Authored fields can be set from scene files; state fields only appear in state dumps.
// Methods are what delayed calls and animation events call by name. Field types are those of
// engine/core/field_value.h; modules add asset kinds (clips, sprites, ...) with registerAsset.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_value.h"
#include "engine/core/game_object.h"

namespace engine {

// A pointer of any kind (to a member, a member function or a function) kept as bytes, which
// the plain functions TypeBuilder makes for its type read back. A std::function for each field
// and method instead brought its own copy, move and type-name code: a tenth of the web build.
class KeptPointer {
 public:
  KeptPointer() = default;
  template <class P>
  explicit KeptPointer(P pointer) {
    static_assert(std::is_trivially_copyable_v<P> && sizeof(P) <= sizeof(bytes_));
    std::memcpy(bytes_, &pointer, sizeof pointer);
  }
  template <class P>
  P as() const {
    P pointer;
    std::memcpy(&pointer, bytes_, sizeof pointer);
    return pointer;
  }

 private:
  alignas(std::max_align_t) unsigned char bytes_[16] = {};
};

struct FieldInfo {
  std::string name;
  FieldKind kind;
  bool authored = true;
  std::string assetType;  // for FieldKind::Asset
  // For component references: the component of the right type on an object, or null.
  Component* (*componentOn)(GameObject&) = nullptr;
  std::string componentType;  // for messages

  void set(Component& c, FieldValue&& v) const { setter(*this, c, std::move(v)); }
  FieldValue get(const Component& c) const { return getter(*this, c); }
  // For reference fields: names the member after its field, for the log; otherwise nothing.
  void label(Component& c) const {
    if (labeller) labeller(*this, c);
  }

  // Filled in by TypeBuilder, made for the member's type.
  KeptPointer access;               // the member, or the function computing the value
  const char* labelText = nullptr;  // the name as registered, which lives on for the log
  void (*setter)(const FieldInfo&, Component&, FieldValue&&) = nullptr;
  FieldValue (*getter)(const FieldInfo&, const Component&) = nullptr;
  void (*labeller)(const FieldInfo&, Component&) = nullptr;
};

struct MethodInfo {
  void call(Component& c) const { caller(*this, c); }
  void callWithInt(Component& c, int arg) const { intCaller(*this, c, arg); }
  bool takesInt() const { return intCaller != nullptr; }

  // Filled in by TypeBuilder, made for the type: a method taking an int is called with 0
  // where no argument is given.
  KeptPointer access;
  void (*caller)(const MethodInfo&, Component&) = nullptr;
  void (*intCaller)(const MethodInfo&, Component&, int) = nullptr;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MethodInfo> methods;
  bool hasStart = false, hasFrame = false, hasAfterFrame = false, hasTrigger = false;

  const FieldInfo* field(const std::string& fieldName) const;
  const MethodInfo* method(const std::string& methodName) const;
};

class Registry {
 public:
  static Registry& global();
  TypeInfo& add(TypeInfo info);
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;

  // Asset kinds: a loader from resource name to a shared asset, registered by the module
  // that owns the kind. Loaders log their own errors and return null.
  using AssetLoader = std::function<std::shared_ptr<const void>(const std::string& name)>;
  void addAssetKind(const std::string& assetType, AssetLoader loader);
  std::shared_ptr<const void> loadAsset(const std::string& assetType, const std::string& name);

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::string, AssetLoader> assetLoaders_;
};

// What a member type becomes in files and dumps. Specialised below for the core kinds and by
// modules for their asset kinds (see AssetTraits).
template <class M, class = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static void set(bool& m, FieldValue&& v) { m = std::get<bool>(v); }
  static FieldValue get(const bool& m) { return m; }
};
template <>
struct FieldTraits<int> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void set(int& m, FieldValue&& v) { m = std::get<int>(v); }
  static FieldValue get(const int& m) { return m; }
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
  static void set(float& m, FieldValue&& v) { m = std::get<float>(v); }
  static FieldValue get(const float& m) { return m; }
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static void set(std::string& m, FieldValue&& v) { m = std::move(std::get<std::string>(v)); }
  static FieldValue get(const std::string& m) { return m; }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
  static void set(Vec3& m, FieldValue&& v) { m = std::get<Vec3>(v); }
  static FieldValue get(const Vec3& m) { return m; }
};
template <>
struct FieldTraits<Vec4> {
  static constexpr FieldKind kind = FieldKind::Color;
  static void set(Vec4& m, FieldValue&& v) { m = std::get<Vec4>(v); }
  static FieldValue get(const Vec4& m) { return m; }
};
template <>
struct FieldTraits<std::vector<std::string>> {
  static constexpr FieldKind kind = FieldKind::StringList;
  static void set(std::vector<std::string>& m, FieldValue&& v) {
    m = std::move(std::get<std::vector<std::string>>(v));
  }
  static FieldValue get(const std::vector<std::string>& m) { return m; }
};
template <>
struct FieldTraits<std::vector<Vec3>> {
  static constexpr FieldKind kind = FieldKind::Vec3List;
  static void set(std::vector<Vec3>& m, FieldValue&& v) {
    m = std::move(std::get<std::vector<Vec3>>(v));
  }
  static FieldValue get(const std::vector<Vec3>& m) { return m; }
};
template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static void set(Ref<GameObject>& m, FieldValue&& v) {
    GameObject* o = std::get<GameObject*>(v);
    m = o ? o->ref() : Ref<GameObject>();
  }
  static FieldValue get(const Ref<GameObject>& m) { return m.tryGet(); }
};
template <>
struct FieldTraits<Ref<Transform>> {
  static constexpr FieldKind kind = FieldKind::TransformRef;
  static void set(Ref<Transform>& m, FieldValue&& v) {
    GameObject* o = std::get<GameObject*>(v);
    m = o ? o->transform().ref() : Ref<Transform>();
  }
  static FieldValue get(const Ref<Transform>& m) {
    return m ? &m.tryGet()->gameObject() : static_cast<GameObject*>(nullptr);
  }
};
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr FieldKind kind = FieldKind::ComponentRef;
  static void set(Ref<C>& m, FieldValue&& v) {
    Component* c = std::get<Component*>(v);
    m = c ? static_cast<C*>(c)->template ref<C>() : Ref<C>();
  }
  static FieldValue get(const Ref<C>& m) { return static_cast<Component*>(m.tryGet()); }
};

// Shared assets (clips, sprites, textures, models) are held as shared_ptr<const A>; a module
// declares its kind's name with ENGINE_ASSET_KIND(A, "AudioClip") at global scope.
template <class A>
struct AssetKindName;
#define ENGINE_ASSET_KIND(Type, Name)          \
  template <>                                  \
  struct engine::AssetKindName<Type> {         \
    static constexpr const char* value = Name; \
  }

template <class A>
struct FieldTraits<std::shared_ptr<const A>, std::void_t<decltype(AssetKindName<A>::value)>> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static void set(std::shared_ptr<const A>& m, FieldValue&& v) {
    m = std::static_pointer_cast<const A>(std::get<std::shared_ptr<const void>>(v));
  }
  static FieldValue get(const std::shared_ptr<const A>& m) {
    return std::static_pointer_cast<const void>(m);
  }
};

template <class M>
struct IsRef : std::false_type {};
template <class C>
struct IsRef<Ref<C>> : std::true_type {};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Members may be declared in a base class of T.
  template <class M, class B>
  TypeBuilder& field(const char* name, M B::*member) {
    return add(name, member, true);
  }
  template <class M, class B>
  TypeBuilder& state(const char* name, M B::*member) {
    return add(name, member, false);
  }
  // A value computed for state dumps (a texture's name, say); never authored.
  TypeBuilder& computed(const char* name, FieldKind kind, FieldValue (*get)(const T&)) {
    FieldInfo f;
    f.name = name;
    f.kind = kind;
    f.authored = false;
    f.access = KeptPointer(get);
    f.setter = [](const FieldInfo&, Component&, FieldValue&&) {};
    f.getter = [](const FieldInfo& self, const Component& c) {
      return self.access.as<FieldValue (*)(const T&)>()(static_cast<const T&>(c));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  TypeBuilder& method(const char* name, void (T::*fn)()) {
    using Fn = void (T::*)();
    MethodInfo& m = info_.methods[name];
    m.access = KeptPointer(fn);
    m.caller = [](const MethodInfo& self, Component& c) {
      (static_cast<T&>(c).*self.access.as<Fn>())();
    };
    return *this;
  }
  TypeBuilder& method(const char* name, void (T::*fn)(int)) {
    using Fn = void (T::*)(int);
    MethodInfo& m = info_.methods[name];
    m.access = KeptPointer(fn);
    m.intCaller = [](const MethodInfo& self, Component& c, int arg) {
      (static_cast<T&>(c).*self.access.as<Fn>())(arg);
    };
    m.caller = [](const MethodInfo& self, Component& c) { self.intCaller(self, c, 0); };
    return *this;
  }

 private:
  template <class M, class B>
  TypeBuilder& add(const char* name, M B::*member, bool authored) {
    static_assert(std::is_base_of_v<B, T>, "a field must be a member of the type or its base");
    using Traits = FieldTraits<M>;
    FieldInfo f;
    f.name = name;
    f.kind = Traits::kind;
    f.authored = authored;
    using Member = M B::*;
    f.access = KeptPointer(member);
    f.setter = [](const FieldInfo& self, Component& c, FieldValue&& v) {
      Traits::set(static_cast<T&>(c).*self.access.as<Member>(), std::move(v));
    };
    f.getter = [](const FieldInfo& self, const Component& c) {
      return Traits::get(static_cast<const T&>(c).*self.access.as<Member>());
    };
    if constexpr (Traits::kind == FieldKind::Asset) {
      f.assetType = AssetKindName<std::remove_const_t<typename M::element_type>>::value;
    }
    if constexpr (Traits::kind == FieldKind::ComponentRef) {
      using C = std::remove_reference_t<decltype(std::declval<M>().get())>;
      f.componentOn = [](GameObject& o) -> Component* { return o.findComponent<C>(); };
      f.componentType = componentTypeName(typeid(C));
    }
    if constexpr (IsRef<M>::value) {
      f.labelText = name;
      f.labeller = [](const FieldInfo& self, Component& c) {
        (static_cast<T&>(c).*self.access.as<Member>()).setLabel(self.labelText);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> registerType(const std::string& name) {
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  // A hook counts as overridden when the member found by name is not Component's own.
  info.hasStart = !std::is_same_v<decltype(&T::onStart), void (Component::*)()>;
  info.hasFrame = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
  info.hasAfterFrame = !std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>;
  info.hasTrigger = !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>;
  return TypeBuilder<T>(Registry::global().add(std::move(info)));
}

}  // namespace engine
