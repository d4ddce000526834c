// The "render" scene section: light, fog and sky from scene files, and the errors a malformed
// value gives.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

// Wraps the text of one render section in a minimal scene named S, so a test supplies just the
// part it is about.
class RenderSection : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerEngineTypes();
  }
  // The section is pasted in as raw JSON, so it can be any value, even an array. Returns whether
  // the load succeeded; after a failure the reason is in lastError.
  bool load(const std::string& section) {
    // Emptied first so that scenes left from an earlier call play no part in this load.
    sceneTexts.clear();
    buildList.clear();
    addScene("S", R"({"render": )" + section + R"(, "objects": []})");
    return engine.loadSceneNow("S");
  }
};

TEST_F(RenderSection, ReadsLightFogAndSky) {
  ASSERT_TRUE(load(R"({
    "light": {"direction": [0, -2, 0], "color": [1, 0.5, 0.25], "intensity": 1.5,
              "ambient": [0.1, 0.2, 0.3, 1]},
    "fog": {"enabled": true, "color": [0.7, 0.8, 0.9], "start": 20, "end": 80},
    "sky": {"top": [0.1, 0.2, 0.9], "horizon": [0.8, 0.9, 1], "texture": "sky",
            "cloudCover": 0.2, "sun": false}})"))
      << lastError;
  const RenderSettings& s = renderSettings(engine.scene());
  // The file gives a vector of length 2, which divides to whole numbers, so an exact comparison
  // works here.
  EXPECT_EQ(s.light.direction, glm::vec3(0, -1, 0)) << "directions are normalised";
  EXPECT_EQ(s.light.color, glm::vec3(1, 0.5f, 0.25f));
  EXPECT_FLOAT_EQ(s.light.intensity, 1.5f);
  // The file may give a fourth ambient number; the result is compared on three components.
  EXPECT_EQ(s.light.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_TRUE(s.fog.enabled);
  EXPECT_EQ(s.fog.color, glm::vec3(0.7f, 0.8f, 0.9f));
  EXPECT_FLOAT_EQ(s.fog.start, 20.0f);
  EXPECT_FLOAT_EQ(s.fog.end, 80.0f);
  EXPECT_EQ(s.sky.topColor, glm::vec3(0.1f, 0.2f, 0.9f));
  EXPECT_EQ(s.sky.horizonColor, glm::vec3(0.8f, 0.9f, 1.0f));
  EXPECT_EQ(s.sky.textureName, "textures/sky") << "the texture cache's resource name";
  EXPECT_FLOAT_EQ(s.sky.cloudCover, 0.2f);
  EXPECT_FALSE(s.sky.sun);
}

TEST_F(RenderSection, KeysLeftOutKeepTheirDefaults) {
  ASSERT_TRUE(load(R"({"fog": {"enabled": true}})")) << lastError;
  const RenderSettings& s = renderSettings(engine.scene());
  // Taking the expected values from a default-constructed object keeps the test valid when a
  // default changes.
  const RenderSettings defaults;
  EXPECT_TRUE(s.fog.enabled);
  EXPECT_EQ(s.fog.start, defaults.fog.start);
  EXPECT_EQ(s.light.direction, defaults.light.direction);
  EXPECT_EQ(s.sky.textureName, "");

  // The scene loaded before had fog on, so its settings must not carry over into this one.
  addScene("Plain", R"({"objects": []})");
  ASSERT_TRUE(engine.loadSceneNow("Plain"));
  EXPECT_FALSE(renderSettings(engine.scene()).fog.enabled) << "a scene without the section";
}

struct BadSection {
  const char* section;
  // Slash-separated keys from the root of the scene file down to the offending value.
  const char* path;
  const char* expected;
};

class MalformedRenderSection : public RenderSection,
                               public ::testing::WithParamInterface<BadSection> {};

TEST_P(MalformedRenderSection, StopsTheLoadNamingThePath) {
  EXPECT_FALSE(load(GetParam().section));
  // For the fog case with start 50 the text searched for is "S.json: /render/fog/end: expected".
  EXPECT_NE(lastError.find(std::string("S.json: ") + GetParam().path + ": expected"),
            std::string::npos)
      << lastError;
  EXPECT_NE(lastError.find(GetParam().expected), std::string::npos) << lastError;
}

// A value can have the right type and still be refused: a zero direction cannot be normalised, -1
// is a number but negative, and a fog end of 10 is reported on the end because it lies before the
// start of 50. Unknown keys stop the load too, and the message lists the keys allowed at that
// level.
INSTANTIATE_TEST_SUITE_P(
    Values, MalformedRenderSection,
    ::testing::Values(
        BadSection{R"([1, 2])", "/render", "an object"},
        BadSection{R"({"lights": {}})", "/render/lights", "light, fog, sky"},
        BadSection{R"({"light": {"direction": [0, 0]}})", "/render/light/direction", "[x, y, z]"},
        BadSection{R"({"light": {"direction": [0, 0, 0]}})", "/render/light/direction",
                   "a direction"},
        BadSection{R"({"light": {"color": "white"}})", "/render/light/color", "[r, g, b]"},
        BadSection{R"({"light": {"intensity": -1}})", "/render/light/intensity", "a number"},
        BadSection{R"({"light": {"shadows": true}})", "/render/light/shadows", "direction"},
        BadSection{R"({"fog": {"enabled": 1}})", "/render/fog/enabled", "true or false"},
        BadSection{R"({"fog": {"start": 50, "end": 10}})", "/render/fog/end", "beyond its start"},
        BadSection{R"({"sky": {"cloudCover": 2}})", "/render/sky/cloudCover", "from 0 to 1"},
        BadSection{R"({"sky": {"texture": "no_such_sky"}})", "/render/sky/texture",
                   "names no readable image"},
        BadSection{R"({"sky": {"texture": 3}})", "/render/sky/texture", "a texture name"}));

}  // namespace
}  // namespace engine
