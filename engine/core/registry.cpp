/*
 * Stores component types under both name and C++ type, and asset loaders under their kind. Scene
 * objects look types up here when components are attached. Lookups that find nothing return null
 * instead of throwing, so callers must check.
 */
#include "engine/core/registry.h"

#include "engine/core/log.h"

namespace engine {

// Searches in registration order, so the first of several fields with the same name wins.
const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& methodName) const {
  auto it = methods.find(methodName);
  return it == methods.end() ? nullptr : &it->second;
}

Registry& Registry::global() {
  static Registry registry;
  return registry;
}

TypeInfo& Registry::add(TypeInfo info) {
  // Indexing creates a null slot for a new name, so a non-null slot means the name is taken.
  auto& slot = byName_[info.name];
  if (slot) {
    // Registering twice (a test setting up again) keeps the first registration.
    return *slot;
  }
  slot = std::make_unique<TypeInfo>(std::move(info));
  // The TypeInfo lives on the heap, so this pointer and the returned reference stay valid when
  // either map rehashes.
  byType_[slot->type] = slot.get();
  return *slot;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only; a registered base class is not found for its derived type.
const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void Registry::addAssetKind(const std::string& assetType, AssetLoader loader) {
  // A later loader for the same kind replaces the earlier one.
  assetLoaders_[assetType] = std::move(loader);
}

std::shared_ptr<const void> Registry::loadAsset(const std::string& assetType,
                                                const std::string& name) {
  auto it = assetLoaders_.find(assetType);
  if (it == assetLoaders_.end()) {
    // An unknown kind is logged here and gives null; a loader that fails reports its own error.
    logError("no loader for assets of kind " + assetType + " (asked for '" + name + "')");
    return nullptr;
  }
  return it->second(name);
}

const char* fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec3:
      return "an array of 3 numbers";
    case FieldKind::Color:
      return "an array of 3 or 4 numbers (a colour)";
    case FieldKind::StringList:
      return "an array of strings";
    case FieldKind::Vec3List:
      return "an array of [x, y, z] points";
    // Both kinds share a phrase because FieldTraits sets either of them from a GameObject pointer.
    case FieldKind::ObjectRef:
    case FieldKind::TransformRef:
      return "an object path";
    case FieldKind::ComponentRef:
      return "the path of an object carrying the component";
    case FieldKind::Asset:
      return "a resource name";
  }
  // Reached only by a value outside the enum, since the switch covers every kind.
  return "a value";
}

}  // namespace engine
