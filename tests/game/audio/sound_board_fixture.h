// A running engine with the game's sound board in the scene and a simulated audio device to
// see what it plays. Every clip is a short silent WAV written into a temporary asset root, so
// the tests need none of the game's own sound files.
#pragma once
#include <string>
#include <vector>

#include "../../engine/core/core_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/simulated_audio_device.h"
#include "game/audio/audio_script.h"

namespace game::testing {

// Seconds every test clip lasts.
inline constexpr double kClipSeconds = 1.0;

class SoundBoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The "HudCamera" object with an AudioScript whose fields name every test clip, as JSON.
  static std::string hudCameraObject();
  // A scene of just the board, loaded; returns the board.
  AudioScript& loadBoardScene();

  engine::SimulatedAudioDevice& device() { return *device_; }
  // Names of the clips started since the last clearStarted(), oldest first.
  std::vector<std::string> started() const;
  void clearStarted() { device_->clearStartedSounds(); }
  // Names of the clips playing now.
  std::vector<std::string> playing() const;
  bool isPlaying(const std::string& clip) const;

 private:
  std::string savedAssetRoot_;
  engine::AudioSystem audio_{engine::createAudioDevice(engine::AudioMode::Simulated)};
  engine::SimulatedAudioDevice* device_ = nullptr;
};

}  // namespace game::testing
