/*
 * Connects sound sources on game objects to one shared audio device. An AudioSystem owns the
 * device and publishes it through a file-wide pointer; sources play through that pointer and do
 * nothing while it is null. Each source keeps the id of its latest voice, and clips are loaded by
 * name through the registry.
 */
#include "engine/audio/audio_source.h"

#include <map>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {
AudioDevice* runningDevice = nullptr;

// Tries .ogg before .wav. Only successes are cached, so a failed name is looked up again on the
// next request.
std::shared_ptr<const void> loadClipAsset(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string path;
  for (const char* extension : {".ogg", ".wav"}) {
    const std::string candidate = assetPath(name + extension);
    if (fileExists(candidate)) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    logError(assetPath(name) + ".ogg: sound not found (nor a .wav beside it)");
    return nullptr;
  }
  auto clip = loadAudioClip(path);
  if (!clip) {
    logError(clip.error());
    return nullptr;
  }
  std::shared_ptr<const AudioClip> shared = *clip;
  cache[name] = shared;
  return shared;
}
}  // namespace

AudioDevice* currentAudioDevice() {
  return runningDevice;
}

AudioSource::~AudioSource() {
  // Without this a looping clip would play on after its source is gone.
  if (runningDevice) runningDevice->stop(voice_);
}

void AudioSource::onCreate() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  if (!runningDevice || !clip) return;
  // Restarts rather than overlaps: the old voice must stop before its id is overwritten.
  runningDevice->stop(voice_);
  voice_ = runningDevice->play(clip, volume, loop);
}

void AudioSource::stop() {
  if (runningDevice) runningDevice->stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  return runningDevice && runningDevice->isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
  // Kept for the next play(), even when no voice is sounding now.
  volume = v;
  if (runningDevice) runningDevice->setVolume(voice_, v);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  runningDevice = device_.get();
}

AudioSystem::~AudioSystem() {
  // Cleared before device_ is destroyed, so sources that outlive the system find null. If a newer
  // system has taken over, its device stays.
  if (runningDevice == device_.get()) runningDevice = nullptr;
}

void AudioSystem::run(Engine& engine) {
  device_->update(engine.time().now);
}

void registerAudio() {
  registerType<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("volume", &AudioSource::volume);
  Registry::global().addAssetKind("AudioClip", loadClipAsset);
}

}  // namespace engine
