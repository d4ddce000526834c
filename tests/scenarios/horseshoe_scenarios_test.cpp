// Horseshoes across restarts: the shoes a player found stay found when the game starts again,
// the free-mode plate counts them from the first frame, and horse selection offers the golden
// horse only once all ten are found.
#include <filesystem>
#include <fstream>

#include "game/state/horseshoes.h"
#include "scenario_support.h"

namespace scenario {
namespace {

void storeShoes(const Workspace& ws, int found) {
  json values = json::object();
  for (int n = 1; n <= found; ++n) values[game::horseshoeKey(n)] = 1;
  std::filesystem::create_directories(ws.storeDir());
  std::ofstream(ws.storeDir() + "/progress.json") << values.dump();
}

TEST(Horseshoes, FoundOnesStayFoundWhenTheGameStartsAgain) {
  Workspace ws;
  storeShoes(ws, 9);
  const Result r = ws.run({"--scene", "FreeModeScene", "--frames", "3", "--ads", "off"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json& d = r.dumps.back();
  for (int n = 1; n <= game::kHorseshoeCount; ++n) {
    EXPECT_EQ(find(d, "Horseshoe" + std::to_string(n)) != nullptr, n == game::kHorseshoeCount) << n;
  }
  EXPECT_EQ(field(d, "Bars/HorseshoePlate/Text", "TextLabel", "text"), "9/10");
}

// From launch into horse selection (the screens need the ad manager the loading scene starts),
// the forward arrow as often as it is shown, then on to ride that horse in free mode. The
// dumps: horse selection at its last horse, and the ride.
Result toTheLastHorseAndRide(const Workspace& ws) {
  auto button = [&](const std::string& scene, const std::string& path) {
    return pixelOf(ws.run({"--scene", scene, "--frames", "1", "--ads", "off"}).dumps.at(0), path);
  };
  json events = json::array();
  addTap(events, 120, button("MainMenuScene", "Play"), false);
  const auto forward = button("HorseSelection", "Forward");
  for (int i = 0; i < 5; ++i) addTap(events, 180 + 20 * i, forward, false);
  addTap(events, 330, button("HorseSelection", "Select"), false);
  addTap(events, 390, button("ModeSelection", "FreeMode"), false);
  ws.writeScript("horses.json", events);
  const Result r = ws.run({"--input", ws.path("horses.json"), "--frames", "450", "--ads", "off",
                           "--dump-at", "320,449"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r;
}

std::string riddenCoat(const Result& r) {
  return field(dumpAfter(r, 449), "Horse/Body", "SkinnedMeshRenderer", "mainTexture");
}

TEST(Horseshoes, TheGoldenHorseComesWithTheTenthShoe) {
  Workspace nine;
  storeShoes(nine, 9);
  const Result nineShoes = toTheLastHorseAndRide(nine);
  const json& before = dumpAfter(nineShoes, 320);
  ASSERT_EQ(before["scene"], "HorseSelection");
  EXPECT_EQ(field(before, "CoatName", "TextLabel", "text"), "Pinto");
  EXPECT_FALSE(active(before, "Forward"));
  EXPECT_TRUE(active(before, "LockedHint"));
  EXPECT_EQ(riddenCoat(nineShoes), "ponyTexture_04");

  Workspace ten;
  storeShoes(ten, 10);
  const Result tenShoes = toTheLastHorseAndRide(ten);
  const json& after = dumpAfter(tenShoes, 320);
  EXPECT_EQ(field(after, "CoatName", "TextLabel", "text"), "Golden");
  EXPECT_FALSE(active(after, "Forward"));
  EXPECT_FALSE(active(after, "LockedHint"));
  ASSERT_EQ(dumpAfter(tenShoes, 449)["scene"], "FreeModeScene");
  EXPECT_EQ(riddenCoat(tenShoes), "ponyTexture_05") << "the golden horse is ridden";
}

}  // namespace
}  // namespace scenario
