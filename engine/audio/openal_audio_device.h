// OpenAlAudioDevice: plays voices through OpenAL (internal to engine/audio; the game gets it
// from createAudioDevice). OpenAL Soft natively, Emscripten's Web Audio version on the web.
// Each clip is uploaded once into a buffer, cached by clip and freed after the clip is gone; a
// fixed pool of sources plays the voices, and a source whose sound ended is reused. Only one
// can exist at a time: it owns the process's current OpenAL context.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_slots.h"
#include "engine/core/expected.h"

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output device. The error says why there is no device ("no sound
  // device" when OpenAL finds none, as on a machine without a sound card).
  static Expected<std::unique_ptr<OpenAlAudioDevice>> open();
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void stop(VoiceId id) override;
  bool isPlaying(VoiceId id) const override;
  void setVolume(VoiceId id, float volume) override;
  void update(double nowSeconds) override;
  std::vector<PlayingSound> playing() const override;
  bool silent() const override { return false; }
  void resume() override;
  void setPaused(bool paused) override;
  void setMasterMute(bool muted) override;
  bool masterMuted() const override { return muted_; }

  std::size_t voiceCapacity() const { return voices_.capacity(); }
  std::size_t cachedBufferCount() const { return buffers_.size(); }

 private:
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources);
  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);
  ALint sourceState(VoiceId id) const;
  bool sourcePlaying(VoiceId id) const { return sourceState(id) == AL_PLAYING; }
  void releaseVoice(VoiceId id);
  void releaseFinishedVoices();
  void freeBuffersOfGoneClips();

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<ALuint> sources_;  // sources_[i] plays the voice in slot i
  audio_detail::VoiceSlots voices_;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
  double now_ = 0.0;
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace engine
