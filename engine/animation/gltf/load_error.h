// LoadError: what the glTF readers throw for a problem with the file. loadModel() catches it
// at its boundary and returns it as "<path>: <message>", so the readers can stay linear.
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine::gltf {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& message) {
  throw LoadError(message);
}

// "mesh 2 'Body'": how messages name a glTF object.
inline std::string describe(const char* kind, std::size_t index, const std::string& name) {
  std::string text = std::string(kind) + " " + std::to_string(index);
  if (!name.empty()) text += " '" + name + "'";
  return text;
}

// Numbers in messages: "0.95", not "0.950000".
inline std::string formatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace engine::gltf
