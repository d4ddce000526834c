/*
 * Builds the world the sound board tests run in. One table pairs the board's fields with clip
 * names, and it feeds both the silent WAV files written to disk and the JSON that refers to them,
 * so the two can't drift apart. SetUp points the engine at those files and hooks the audio system
 * into the frame loop; after that loadBoardScene can bring up the board, and the remaining helpers
 * turn the device's records into plain clip names.
 */
#include "sound_board_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/platform/runtime/runtime.h"
#include "game/state/static_variables.h"

#include "../silent_wav.h"

namespace game::testing {
namespace {

// Board field and the test clip it is given.
const std::vector<std::pair<std::string, std::string>>& boardClips() {
  static const std::vector<std::pair<std::string, std::string>> clips = {
      {"ElementGetClip", "carrot_pickup"},
      {"breathingClip", "breathing"},
      {"bgMusic", "music"},
      {"horseStandClip", "horse_stand"},
      {"SniffClip", "sniff"},
      {"kickGroundClip", "kick_ground"},
      {"lookAroundClip", "look_around"},
      {"eatingClip", "eating"},
      {"buttonClick", "button_click"},
      {"trotClip", "trot"},
      {"walkClip", "walk"},
      {"runClip", "gallop"},
      {"singleWheenClip", "whinny"},
      {"crashClip", "crash"}};
  return clips;
}

// The asset root holding "board_sounds/<clip>.wav"; one per process, since test processes run
// in parallel.
const std::string& testAssetRoot() {
  // The lambda runs on the first call only, so the files are written once and reused by later
  // tests in the process.
  static const std::string root = [] {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hr_game_sounds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "board_sounds");
    for (const auto& [field, clip] : boardClips()) {
      writeSilentWav(dir / "board_sounds" / (clip + ".wav"), kClipSeconds);
    }
    return dir.string();
  }();
  return root;
}

// Keeps order and duplicates, which lets tests count repeated starts of one clip.
std::vector<std::string> names(const std::vector<engine::PlayingSound>& sounds) {
  std::vector<std::string> result;
  for (const auto& s : sounds) result.push_back(s.clip);
  return result;
}

}  // namespace

// Types have to be registered before a scene naming them is loaded, and the old asset root has to
// be read before it is replaced.
void SoundBoardTest::SetUp() {
  EngineTest::SetUp();
  engine::registerEngineTypes();
  registerAudioTypes();
  StaticVariables::restoreLaunchValues();
  savedAssetRoot_ = engine::assetRoot();
  engine::setAssetRoot(testAssetRoot());
  device_ = dynamic_cast<engine::SimulatedAudioDevice*>(&audio_.device());
  ASSERT_NE(device_, nullptr);
  // The engine gets a pointer; the audio system itself stays a member of the fixture.
  engine.addSystem(engine::System::Phase::Render, &audio_);
}

void SoundBoardTest::TearDown() {
  // The asset root is global, so it is handed back for whatever runs next in this process.
  engine::setAssetRoot(savedAssetRoot_);
  EngineTest::TearDown();
}

std::string SoundBoardTest::hudCameraObject() {
  std::string fields;
  for (const auto& [field, clip] : boardClips()) {
    // Each piece begins with a comma because it follows the "type" entry, as in , "trotClip":
    // "board_sounds/trot". The path leaves out the .wav ending.
    fields += ", \"" + field + "\": \"board_sounds/" + clip + "\"";
  }
  return R"({"name": "HudCamera", "components": [{"type": "AudioScript")" + fields + "}]}";
}

AudioScript& SoundBoardTest::loadBoardScene() {
  addScene("Board", R"({"objects": [)" + hudCameraObject() + "]}");
  // EXPECT, since ASSERT works only in functions returning void.
  EXPECT_TRUE(engine.loadSceneNow("Board")) << lastError;
  frames(1);
  return *engine.scene().find("HudCamera")->findComponent<AudioScript>();
}

std::vector<std::string> SoundBoardTest::started() const {
  return names(device_->startedSounds());
}

std::vector<std::string> SoundBoardTest::playing() const {
  return names(device_->playing());
}

bool SoundBoardTest::isPlaying(const std::string& clip) const {
  // playing() returns a new vector at each call, so one copy is kept for begin and end to belong
  // together.
  const auto now = playing();
  return std::find(now.begin(), now.end(), clip) != now.end();
}

}  // namespace game::testing
