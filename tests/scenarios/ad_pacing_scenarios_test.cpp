// Ads as a player meets them: two minutes of going round the menus with ads on, then into a
// level and its pause dialog. The dump's impressions say what was actually shown, and when.
#include <array>
#include <map>
#include <string>

#include "game/ads/display_network.h"
#include "scenario_support.h"

namespace scenario {
namespace {

constexpr int kFps = 60;

bool fullScreen(const json& impression) {
  return impression["ad"] != "banner";
}

int countOf(const json& list, const std::string& entry) {
  int n = 0;
  for (const json& e : list) n += e == entry;
  return n;
}

TEST(AdPacing, TwoMinutesOfMenusShowAtMostOneFullScreenAdAndALevelNone) {
  Workspace ws;
  std::map<std::string, json> layouts;
  auto button = [&](const std::string& scene, const std::string& path) {
    if (!layouts.count(scene)) {
      layouts[scene] = ws.run({"--scene", scene, "--frames", "1", "--ads", "off"}).dumps.at(0);
    }
    return pixelOf(layouts[scene], path);
  };
  const json& first = (button("MainMenuScene", "Play"), layouts["MainMenuScene"]);
  const float width = first["screen"][0].get<float>(), height = first["screen"][1].get<float>();
  // The full-screen ad's close button sits in the top right corner; no menu button is there,
  // so a tap on it when no ad is up does nothing.
  const std::pair<float, float> closeAd{width - 48.0f, height - 48.0f};

  // Round and round: main menu, horses, modes, levels and back again, each step preceded by
  // a tap that closes whatever ad is up.
  const std::pair<std::string, std::string> round[] = {
      {"MainMenuScene", "Play"},  {"HorseSelection", "Select"}, {"ModeSelection", "Challenge"},
      {"LevelSelection", "Back"}, {"ModeSelection", "Back"},    {"HorseSelection", "Back"}};
  json events = json::array();
  int frame = 100;
  const int menusUntil = 100 + 120 * kFps;  // 180 steps, 30 rounds
  for (; frame < menusUntil; frame += 40) {
    const auto& step = round[((frame - 100) / 40) % 6];
    addTap(events, frame, closeAd, false);
    addTap(events, frame + 20, button(step.first, step.second), false);
  }
  // Thirty whole rounds end on the main menu; then into level 1 and its pause dialog.
  const int play = frame + 20;
  addTap(events, play, button("MainMenuScene", "Play"), false);
  addTap(events, play + 60, button("HorseSelection", "Select"), false);
  addTap(events, play + 120, button("ModeSelection", "Challenge"), false);
  addTap(events, play + 180, button("LevelSelection", "BrightButtons/Level1"), false);
  addTap(events, play + 240, button("Level1", "Objective/OK"), false);
  addTap(events, play + 300, button("Level1", "Buttons/PauseButton"), false);
  const int end = play + 400;
  ws.writeScript("menus.json", events);

  Result r = ws.run({"--input", ws.path("menus.json"), "--ads", "on", "--frames",
                     std::to_string(end), "--dump-at", dumpFrames({menusUntil, end - 1})});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json& afterMenus = dumpAfter(r, menusUntil)["ads"];
  const json& last = dumpAfter(r, end - 1);
  ASSERT_EQ(last["scene"], "Level1") << r.output;
  EXPECT_TRUE(active(last, "PauseDialog"));

  // The menus asked for plenty of full-screen ads...
  const int asked = countOf(afterMenus["requests"], "Show_Display_InterstitialAd") +
                    countOf(afterMenus["requests"], "displayvideoads");
  EXPECT_GE(asked, 20) << afterMenus.dump();
  // ...and the player saw at most one of them.
  int shown = 0;
  for (const json& i : afterMenus["impressions"]) shown += fullScreen(i);
  EXPECT_LE(shown, 1) << afterMenus["impressions"].dump();

  // The pause dialog asked too; nothing full-screen showed in the level.
  EXPECT_GT(countOf(last["ads"]["requests"], "Show_Display_InterstitialAd"),
            countOf(afterMenus["requests"], "Show_Display_InterstitialAd"));
  for (const json& i : last["ads"]["impressions"]) {
    if (fullScreen(i)) {
      EXPECT_NE(i["scene"], "Level1") << i.dump();
    }
  }
  EXPECT_TRUE(last["ads"]["requests"].size() > afterMenus["requests"].size());
}

// Every active button of the objects below, as a rectangle in pixels (left, bottom, right, top),
// by name.
void buttonRects(const json& objects, const std::string& parent, float scaleX, float scaleY,
                 const json& dump, std::map<std::string, std::array<float, 4>>& out) {
  const float h = dump["screen"][1].get<float>();
  const float size = field(dump, "HudCamera", "Camera", "orthographicSize").get<float>();
  const float perUnit = h / (2.0f * size);
  for (const json& o : objects) {
    if (!o["activeInHierarchy"].get<bool>()) continue;
    const std::string path = parent + o["name"].get<std::string>();
    const float sx = scaleX * o["scale"][0].get<float>(), sy = scaleY * o["scale"][1].get<float>();
    bool isButton = false;
    json box;
    for (const json& c : o["components"]) {
      isButton = isButton || c["type"] == "DialogButton";
      if (c["type"] == "BoxCollider") box = c["fields"]["size"];
    }
    if (isButton && box.is_array()) {
      const auto [x, y] = pixelOf(dump, path);
      const float bw = box[0].get<float>() * sx * perUnit, bh = box[1].get<float>() * sy * perUnit;
      out[path] = {x - bw / 2, y - bh / 2, x + bw / 2, y + bh / 2};
    }
    buttonRects(o["children"], path + "/", sx, sy, dump, out);
  }
}

TEST(AdPacing, MenuButtonsKeepClearOfTheBannerStripAtEveryScreenShape) {
  Workspace ws;
  for (const char* screen :
       {"960x640", "1136x640", "1280x720", "2436x1125", "1024x768", "2048x1536"}) {
    for (const char* scene :
         {"MainMenuScene", "HorseSelection", "ModeSelection", "LevelSelection"}) {
      SCOPED_TRACE(std::string(scene) + " at " + screen);
      Result r = ws.run({"--scene", scene, "--frames", "1", "--ads", "off", "--screen", screen});
      ASSERT_EQ(r.exitCode, 0) << r.output;
      const json& dump = r.dumps.at(0);
      const float w = dump["screen"][0].get<float>(), h = dump["screen"][1].get<float>();
      // The banner: its reference size scaled with the screen's height, at the top left.
      const float density = h / 640.0f;
      const float right = static_cast<float>(game::kBannerAdSize.width) * density;
      const float bottom = h - static_cast<float>(game::kBannerAdSize.height) * density;
      std::map<std::string, std::array<float, 4>> rects;
      buttonRects(dump["objects"], "", 1.0f, 1.0f, dump, rects);
      ASSERT_FALSE(rects.empty());
      for (const auto& [name, r] : rects) {
        EXPECT_TRUE(r[0] >= right || r[3] <= bottom)
            << name << " [" << r[0] << ", " << r[1] << ", " << r[2] << ", " << r[3]
            << "] meets the banner's strip (to x " << right << ", from y " << bottom << ") on a "
            << w << "x" << h << " screen";
      }
    }
  }
}

}  // namespace
}  // namespace scenario
