// FieldValue: a component field's value as scene files give it and state dumps show it.
#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class GameObject;
class Component;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec3,
  Color,
  StringList,
  Vec3List,
  ObjectRef,
  TransformRef,
  ComponentRef,
  Asset
};

using FieldValue =
    std::variant<bool, int, float, std::string, Vec3, Vec4, std::vector<std::string>,
                 std::vector<Vec3>, GameObject*, Component*, std::shared_ptr<const void>>;

const char* fieldKindName(FieldKind kind);

}  // namespace engine
