// A running engine with scenes built from inline JSON, and the log captured.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/log.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLogOnce();
    setLogSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    engine.setSceneBuilder([this](const std::string& name, Scene& into) {
      auto it = sceneTexts.find(name);
      if (it == sceneTexts.end()) return false;
      auto built = SceneLoader::global().buildScene(it->second, name + ".json", into);
      if (!built) lastError = built.error();
      return built.ok();
    });
  }
  void TearDown() override { setLogSink({}); }

  // Adds a scene by name; the build list follows the order of addition.
  void addScene(const std::string& name, const std::string& json) {
    sceneTexts[name] = json;
    buildList.push_back(name);
    engine.setBuildList(buildList);
  }
  void frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine.runFrame(dt);
  }
  int logCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : logLines) n += l.find(fragment) != std::string::npos;
    return n;
  }

  Engine engine;
  std::map<std::string, std::string> sceneTexts;
  std::vector<std::string> buildList;
  std::vector<std::string> logLines;
  std::string lastError;
};

}  // namespace engine::testing
