// AudioSource: the component that plays a clip on a scene object, and the audio system that
// keeps the device in step with the engine clock.
//
// Sources authored in a scene file with playOnAwake start in their creation step; sources
// added at run time are set up after their creation step and so only play when asked.
// Clips are assets named like "sounds/music" (the .ogg or .wav beside it is loaded once).
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

ENGINE_ASSET_KIND(engine::AudioClip, "AudioClip");

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  float volume = 1.0f;

  ~AudioSource() override;
  void onCreate() override;
  void play();
  void stop();
  bool isPlaying() const;
  void setVolume(float v);

 private:
  VoiceId voice_;
};

// Owns the device for the run; the Render phase advances it to the engine clock.
class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  void run(Engine& engine) override;
  AudioDevice& device() { return *device_; }

 private:
  std::unique_ptr<AudioDevice> device_;
};

// The device of the running AudioSystem; null when none runs (sources then stay silent).
AudioDevice* currentAudioDevice();

void registerAudio();

}  // namespace engine
