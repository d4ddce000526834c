// Settings and languages as a player meets them: every language shows its own words from the
// first frame, and settings chosen in the main menu's dialog are stored, apply at once (the
// music plays quieter) and survive a restart (the stick on the right and bigger, more time).
#include <string>

#include "game/text/text.h"
#include "scenario_support.h"

namespace scenario {
namespace {

std::string textOf(const json& dump, const std::string& path) {
  const json value = field(dump, path, "TextLabel", "text");
  return value.is_string() ? value.get<std::string>() : "(no label at " + path + ")";
}

std::string fill(std::string text, const std::string& mark, const std::string& value) {
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

TEST(Languages, EachCodeShowsItsLanguageOnEveryScreen) {
  Workspace ws;
  for (int i = 0; i < static_cast<int>(game::kLanguageCodes.size()); ++i) {
    const std::string code(game::kLanguageCodes[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(code);
    auto table = game::readStringsTable(game::stringsTablePath(i));
    ASSERT_TRUE(table) << table.error();
    const Result menu =
        ws.run({"--language", code, "--scene", "MainMenuScene", "--frames", "3", "--ads", "off"});
    ASSERT_EQ(menu.exitCode, 0) << menu.output;
    const json& shown = menu.dumps.back();
    EXPECT_EQ(textOf(shown, "Play/Label"), table->at("play"));

    // The other screens before riding, each with its own words.
    const struct {
      const char* scene;
      const char* label;
      const char* key;
    } screens[] = {
        {"Loading", "Loading", "loading"},
        {"HorseSelection", "Select/Label", "select"},
        {"ModeSelection", "Heading", "how_to_ride"},
        {"ModeSelection", "FreeMode/Label", "free_ride"},
        {"LevelSelection", "Heading", "choose_level"},
    };
    for (const auto& screen : screens) {
      const Result r =
          ws.run({"--language", code, "--scene", screen.scene, "--frames", "2", "--ads", "off"});
      ASSERT_EQ(r.exitCode, 0) << r.output;
      EXPECT_EQ(textOf(r.dumps.back(), screen.label), table->at(screen.key)) << screen.scene;
    }

    const Result level =
        ws.run({"--language", code, "--scene", "Level1", "--frames", "3", "--ads", "off"});
    ASSERT_EQ(level.exitCode, 0) << level.output;
    const json& objective = level.dumps.back();
    EXPECT_EQ(textOf(objective, "Objective/Label"), table->at("objective"));
    EXPECT_EQ(textOf(objective, "Objective/Goal"), fill(table->at("goal"), "{count}", "5"));
    EXPECT_EQ(textOf(objective, "Objective/Time"), fill(table->at("within"), "{time}", "00:30"));
    EXPECT_EQ(textOf(objective, "Objective/OK/Label"), table->at("ok"));
    EXPECT_EQ(menu.output.find("strings:"), std::string::npos) << menu.output;
  }
  const Result wrong = ws.run({"--language", "xx", "--frames", "1"});
  EXPECT_NE(wrong.exitCode, 0);
  EXPECT_NE(wrong.output.find("--language takes one of en es"), std::string::npos) << wrong.output;
}

float musicVolume(const json& dump) {
  for (const json& s : dump["sounds"]) {
    if (s.value("clip", "").find("music") != std::string::npos) return s["volume"].get<float>();
  }
  return -1.0f;
}

TEST(Settings, ChosenInTheMenuTheyApplyAtOnceAndSurviveARestart) {
  Workspace ws;
  // From launch, so the menu has its music: the loading screen gives way after 1.5 s. Where
  // everything is: the dialog sits at the reference screen's own scale.
  const Result look = ws.run({"--frames", "110", "--ads", "off"});
  ASSERT_EQ(look.exitCode, 0) << look.output;
  const json& menu = look.dumps.back();
  const auto at = [&](const std::string& path) { return pixelOf(menu, "SettingsDialog/" + path); };
  json events = json::array();
  addTap(events, 120, pixelOf(menu, "Settings"), false);
  addTap(events, 140, at("Row1/Minus"), false);  // music 100 -> 90 -> 80 -> 70
  addTap(events, 150, at("Row1/Minus"), false);
  addTap(events, 160, at("Row1/Minus"), false);
  addTap(events, 170, at("Row3/Options/Option3"), false);  // the big stick
  addTap(events, 180, at("Row5/Switch"), false);           // left-handed
  addTap(events, 190, at("Row6/Switch"), false);           // more time
  // The sounds' knob dragged right off the track's left end: no sound effects at all.
  const auto track = at("Row2/Track");
  events.push_back({{"frame", 200}, {"mouse", "down"}, {"x", track.first}, {"y", track.second}});
  events.push_back(
      {{"frame", 203}, {"mouse", "move"}, {"x", track.first - 60}, {"y", track.second}});
  events.push_back(
      {{"frame", 206}, {"mouse", "move"}, {"x", track.first - 200}, {"y", track.second}});
  events.push_back({{"frame", 209}, {"mouse", "up"}});
  addTap(events, 215, at("Row4/Following"), false);  // English -> Spanish
  addTap(events, 230, at("Close"), false);
  ws.writeScript("settings.json", events);
  const Result chosen = ws.run({"--input", ws.path("settings.json"), "--frames", "250", "--dump-at",
                                "130,204,249", "--ads", "off"});
  ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
  const json& before = dumpAfter(chosen, 130);
  const json& dragging = dumpAfter(chosen, 204);
  const json& after = dumpAfter(chosen, 249);
  EXPECT_EQ(dragging["store"].value("EffectsVolume", -1), 13) << "the knob follows the finger";
  EXPECT_TRUE(active(before, "SettingsDialog"));
  EXPECT_FALSE(active(after, "SettingsDialog")) << "closed again";
  EXPECT_NEAR(musicVolume(before), 0.5f, 1e-4f);
  EXPECT_NEAR(musicVolume(after), 0.35f, 1e-4f) << "the music plays quieter at once";
  const json& store = after["store"];
  EXPECT_EQ(store.value("MusicVolume", -1), 70);
  EXPECT_EQ(store.value("StickSize", -1), 2);
  EXPECT_EQ(store.value("LeftHanded", -1), 1);
  EXPECT_EQ(store.value("RelaxedTimer", -1), 1);
  EXPECT_EQ(store.value("EffectsVolume", -1), 0);
  EXPECT_EQ(store.value("Language", -1), game::languageIndex("es"));
  EXPECT_FALSE(store.contains("ReduceMotion")) << "a setting left alone is not written";
  EXPECT_EQ(textOf(after, "Play/Label"), "Jugar") << "the language changes at once";

  // A new launch on the same store: the level starts with the choices made.
  const Result level = ws.run({"--scene", "Level1", "--frames", "3", "--ads", "off"});
  ASSERT_EQ(level.exitCode, 0) << level.output;
  const json& riding = level.dumps.back();
  for (const char* knob : {"Buttons/Controls/TouchKnob", "Buttons/Controls/MouseKnob",
                           "Buttons/Controls/JoystickBase"}) {
    const json* o = find(riding, knob);
    ASSERT_NE(o, nullptr) << knob;
    // On the right, moved in just enough for the whole big ring to be on the screen.
    EXPECT_NEAR((*o)["position"][0].get<float>(), 1.0f - 312.0f / 2.0f / 960.0f, 1e-3f)
        << knob << " on the right";
  }
  const json inset = field(riding, "Buttons/Controls/JoystickBase", "ScreenImage", "pixelInset");
  // The big stick: its geometry scaled from the authored one, the ring drawn at that size.
  const float ring = field(riding, "Buttons/Controls/TouchKnob", "PlayerJoyStick", "ringSize");
  const float reach = field(riding, "Buttons/Controls/TouchKnob", "PlayerJoyStick", "maxJoyDelta");
  EXPECT_NEAR(ring, 240.0f * 1.3f, 1e-3f);
  EXPECT_NEAR(reach, 0.09f * 1.3f, 1e-4f) << "the knob goes as far round the bigger ring";
  EXPECT_NEAR(inset[2].get<float>(), ring, 1e-3f) << "the big ring";
  EXPECT_LT(pixelOf(riding, "Buttons/JumpButton").first, 480.0f) << "jump on the left";
  EXPECT_LT(pixelOf(riding, "Buttons/PauseButton").first, 480.0f) << "pause on the left";
  EXPECT_GT(pixelOf(riding, "Bars/TimePlate").first, 480.0f) << "the clock out of their way";
  EXPECT_EQ(textOf(riding, "Objective/Time"), "en 00:45") << "half as much time again";
  EXPECT_EQ(textOf(riding, "Bars/TimePlate/Text"), "00:45");
}

}  // namespace
}  // namespace scenario
