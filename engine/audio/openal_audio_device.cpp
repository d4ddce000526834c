#include "engine/audio/openal_audio_device.h"

#include <climits>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// Emscripten's OpenAL implements the ALC_SOFT_pause_device calls under these names.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);

// Whether a Web Audio context behind OpenAL is not running. Browsers create it suspended until
// a user gesture, which OpenAL's own paused flag does not reflect. Unknown counts as suspended.
// clang-format off
EM_JS(int, webAudioSuspended, (), {
  if (typeof AL === 'undefined' || !AL.contexts) return 1;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    if (context && context.audioCtx && context.audioCtx.state !== 'running') return 1;
  }
  return 0;
});
// clang-format on
#endif

namespace engine {

using audio_detail::Voice;

namespace {

void closeDevice(ALCdevice* device, ALCcontext* context) {
  if (context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  alcCloseDevice(device);
}

}  // namespace

Expected<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return Error{"no sound device"};
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    closeDevice(device, context);
    return Error{"cannot start OpenAL on the sound device"};
  }
  alGetError();  // start from a clean error state
  std::vector<ALuint> sources;
  while (sources.size() < kMaxVoices) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // the device may offer fewer sources
    sources.push_back(source);
  }
  if (sources.empty()) {
    closeDevice(device, context);
    return Error{"the sound device has no OpenAL sources"};
  }
  return std::unique_ptr<OpenAlAudioDevice>(
      new OpenAlAudioDevice(device, context, std::move(sources)));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context,
                                     std::vector<ALuint> sources)
    : device_(device), context_(context), sources_(std::move(sources)), voices_(sources_.size()) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  // Sources hold buffers, so they go first; then buffers, context and device.
  for (ALuint source : sources_) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  }
  alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  closeDevice(device_, context_);
}

ALuint OpenAlAudioDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) {
    // The address of a clip that is gone may be reused by a new one; its buffer is not ours.
    if (!found->second.clip.expired()) return found->second.buffer;
    alDeleteBuffers(1, &found->second.buffer);
    buffers_.erase(found);
  }
  std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
  if (bytes > static_cast<std::size_t>(INT_MAX)) {
    logOnce(LogLevel::Warning, "audio.too-long." + clip->name,
            "audio: clip '" + clip->name + "' is too long to play");
    return 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip->samples.data(), static_cast<ALsizei>(bytes), clip->sampleRate);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    logOnce(
        LogLevel::Warning, "audio.upload." + clip->name,
        "audio: OpenAL refused clip '" + clip->name + "' (error " + std::to_string(error) + ")");
    return 0;
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

VoiceId OpenAlAudioDevice::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->frameCount() == 0) return {};
  ALuint buffer = bufferFor(clip);
  if (buffer == 0) return {};
  Voice voice{std::move(clip), audio_detail::clampVolume(volume), loop, now_};
  VoiceId id = voices_.acquire(voice);
  if (!id.valid()) {
    releaseFinishedVoices();
    id = voices_.acquire(voice);
  }
  if (!id.valid()) {
    audio_detail::warnNoFreeVoice(voice.clip->name, voices_.capacity());
    return {};
  }
  ALuint source = sources_[id.index];
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, voice.volume);
  alSourcePlay(source);
  if (paused_) alSourcePause(source);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    logOnce(LogLevel::Warning, "audio.play",
            "audio: OpenAL could not play '" + voice.clip->name + "' (error " +
                std::to_string(error) + ")");
    releaseVoice(id);
    return {};
  }
  return id;
}

void OpenAlAudioDevice::stop(VoiceId id) {
  releaseVoice(id);
}

bool OpenAlAudioDevice::isPlaying(VoiceId id) const {
  return voices_.find(id) && sourcePlaying(id);
}

void OpenAlAudioDevice::setVolume(VoiceId id, float volume) {
  Voice* voice = voices_.find(id);
  if (!voice) return;
  voice->volume = audio_detail::clampVolume(volume);
  alSourcef(sources_[id.index], AL_GAIN, voice->volume);
}

void OpenAlAudioDevice::update(double nowSeconds) {
  now_ = nowSeconds;
  releaseFinishedVoices();
  freeBuffersOfGoneClips();
}

std::vector<PlayingSound> OpenAlAudioDevice::playing() const {
  std::vector<PlayingSound> sounds;
  voices_.forEachVoice([&](VoiceId id, const Voice& voice) {
    if (sourcePlaying(id)) sounds.push_back(voice.describe());
  });
  return sounds;
}

void OpenAlAudioDevice::resume() {
#ifdef __EMSCRIPTEN__
  // Pausing first makes OpenAL's resume act (it ignores a device it did not pause itself) and
  // restarts its scheduling; resuming the context succeeds only inside a user gesture.
  if (webAudioSuspended()) {
    emscripten_alcDevicePauseSOFT(device_);
    emscripten_alcDeviceResumeSOFT(device_);
  }
#endif
}

void OpenAlAudioDevice::setMasterMute(bool muted) {
  muted_ = muted;
  alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

void OpenAlAudioDevice::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Only this device pauses sources, so every paused one is one to go on with.
  voices_.forEachVoice([&](VoiceId id, const Voice&) {
    const ALint state = sourceState(id);
    if (paused && state == AL_PLAYING) alSourcePause(sources_[id.index]);
    if (!paused && state == AL_PAUSED) alSourcePlay(sources_[id.index]);
  });
#ifdef __EMSCRIPTEN__
  if (paused) {
    emscripten_alcDevicePauseSOFT(device_);
  } else {
    emscripten_alcDeviceResumeSOFT(device_);
  }
#endif
}

ALint OpenAlAudioDevice::sourceState(VoiceId id) const {
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[id.index], AL_SOURCE_STATE, &state);
  return state;
}

void OpenAlAudioDevice::releaseVoice(VoiceId id) {
  if (!voices_.find(id)) return;
  ALuint source = sources_[id.index];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // detached before the clip can go, so its buffer can be freed
  voices_.release(id);
}

void OpenAlAudioDevice::releaseFinishedVoices() {
  std::vector<VoiceId> done;
  voices_.forEachVoice([&](VoiceId id, const Voice&) {
    const ALint state = sourceState(id);
    if (state != AL_PLAYING && state != AL_PAUSED) done.push_back(id);
  });
  for (VoiceId id : done) releaseVoice(id);
}

void OpenAlAudioDevice::freeBuffersOfGoneClips() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
