// SimulatedAudioDevice: the silent device for headless runs, tests and machines without a sound
// card. It plays nothing, but keeps every voice by the engine clock exactly as a real device
// would: a voice started at time t plays until t + clip length (for ever when looping), as seen
// through update(now). Headless runs step the clock by a fixed amount, so they are exactly
// repeatable. It also keeps the list of every sound started, for tests and state dumps.
#pragma once
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_slots.h"

namespace engine {

class SimulatedAudioDevice final : public AudioDevice {
 public:
  SimulatedAudioDevice();

  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void stop(VoiceId id) override;
  bool isPlaying(VoiceId id) const override;
  void setVolume(VoiceId id, float volume) override;
  void update(double nowSeconds) override;
  std::vector<PlayingSound> playing() const override;
  bool silent() const override { return true; }
  void resume() override {}
  // Voices are held by the engine clock: no frames run while the game is out of sight.
  void setPaused(bool paused) override { paused_ = paused; }
  void setMasterMute(bool muted) override { muted_ = muted; }
  bool masterMuted() const override { return muted_; }

  // Every sound play() started, oldest first, with the volume it started at.
  const std::vector<PlayingSound>& startedSounds() const { return started_; }
  void clearStartedSounds() { started_.clear(); }

 private:
  bool finished(const audio_detail::Voice& voice) const;

  audio_detail::VoiceSlots voices_;
  double now_ = 0.0;
  bool muted_ = false;
  bool paused_ = false;
  std::vector<PlayingSound> started_;
};

}  // namespace engine
