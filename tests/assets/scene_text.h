// The text of one of the game's scene files, by scene name, for tests that load it as built.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/files.h"

namespace assets_test {

inline std::string sceneText(const std::string& name) {
  std::ifstream in(engine::assetPath("scenes/" + name + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace assets_test
