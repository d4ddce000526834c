// AudioDevice: where clips are played. The engine's audio sources call it; it knows nothing of
// scene objects. Create one with createAudioDevice():
//
//   auto device = createAudioDevice(AudioMode::Real);   // OpenAL, or silent if no sound card
//   VoiceId id = device->play(clip, 0.5f, /*loop=*/true);
//   device->update(clock.now());                        // once per frame, from the engine clock
//   if (device->isPlaying(id)) device->setVolume(id, 0.2f);
//   device->stop(id);
//
// A voice is addressed by a VoiceId (slot index + generation): once a voice ends or is stopped
// its id goes stale, and a stale or default id is ignored by every call (isPlaying is false).
// Volumes are clamped to 0..1. When every voice is busy, play() returns an invalid id and
// logs a warning once. There is no error to handle: a device that cannot output sound is
// replaced by the simulated one with one notice, and the game runs silent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a voice

  bool valid() const { return generation != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

// A voice as tests and state dumps list it.
struct PlayingSound {
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  double startTime = 0.0;  // engine clock time of the last update() before play()

  friend bool operator==(const PlayingSound&, const PlayingSound&) = default;
};

// How many voices can play at once, on every device, so headless runs drop the same sounds a
// real device would.
inline constexpr std::size_t kMaxVoices = 32;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the clip from its beginning. Returns an invalid id for a null or empty clip and
  // when every voice is busy.
  virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId id) = 0;
  virtual bool isPlaying(VoiceId id) const = 0;
  virtual void setVolume(VoiceId id, float volume) = 0;

  // Advances to the engine clock's time; finished voices are released here.
  virtual void update(double nowSeconds) = 0;

  // The voices still playing, in slot order.
  virtual std::vector<PlayingSound> playing() const = 0;

  // True when nothing reaches a speaker (the simulated device).
  virtual bool silent() const = 0;

  // Browsers keep audio suspended until a user gesture: call this from a touch-end or click
  // handler. Does nothing where audio is never suspended.
  virtual void resume() = 0;

  // Holds every voice where it is while the game is out of sight (the page hidden or covered):
  // nothing sounds and playing() lists nothing, yet the voices stay, and unpausing goes on
  // from where each one was. On the web the audio context is suspended too.
  virtual void setPaused(bool paused) = 0;

  // Silences every voice without stopping them; voices keep their own volumes.
  virtual void setMasterMute(bool muted) = 0;
  virtual bool masterMuted() const = 0;
};

enum class AudioMode {
  Real,       // the system's default sound device, or the simulated one if it cannot be opened
  Simulated,  // silent, driven by the engine clock: for headless runs and tests
};

std::unique_ptr<AudioDevice> createAudioDevice(AudioMode mode);

}  // namespace engine
