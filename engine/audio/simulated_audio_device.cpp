/*
 * Times voices by arithmetic on the clock value last given to update(): play() stamps it into a
 * slot as the start time, and finished() compares it with the clip's length. Because now_ moves
 * only in update(), which frees ended voices in the same call, a voice ends between updates only
 * through stop().
 */
#include "engine/audio/simulated_audio_device.h"

namespace engine {

using audio_detail::Voice;

SimulatedAudioDevice::SimulatedAudioDevice() : voices_(kMaxVoices) {}

VoiceId SimulatedAudioDevice::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->frameCount() == 0) return {};
  Voice voice{std::move(clip), audio_detail::clampVolume(volume), loop, now_};
  // Taken before the voice is moved into its slot, since both the warning and the started list
  // need it afterwards.
  PlayingSound description = voice.describe();
  VoiceId id = voices_.acquire(std::move(voice));
  if (!id.valid()) {
    audio_detail::warnNoFreeVoice(description.clip, voices_.capacity());
    return {};
  }
  started_.push_back(std::move(description));
  return id;
}

void SimulatedAudioDevice::stop(VoiceId id) {
  voices_.release(id);
}

bool SimulatedAudioDevice::isPlaying(VoiceId id) const {
  const Voice* voice = voices_.find(id);
  return voice && !finished(*voice);
}

void SimulatedAudioDevice::setVolume(VoiceId id, float volume) {
  if (Voice* voice = voices_.find(id)) voice->volume = audio_detail::clampVolume(volume);
}

void SimulatedAudioDevice::update(double nowSeconds) {
  if (paused_) return;
  now_ = nowSeconds;
  // Ids are gathered first so that no slot is released while the table is being walked.
  std::vector<VoiceId> done;
  voices_.forEachVoice([&](VoiceId id, const Voice& voice) {
    if (finished(voice)) done.push_back(id);
  });
  for (VoiceId id : done) voices_.release(id);
}

std::vector<PlayingSound> SimulatedAudioDevice::playing() const {
  std::vector<PlayingSound> sounds;
  if (paused_) return sounds;
  voices_.forEachVoice([&](VoiceId, const Voice& voice) {
    if (!finished(voice)) sounds.push_back(voice.describe());
  });
  return sounds;
}

bool SimulatedAudioDevice::finished(const Voice& voice) const {
  // The end is exclusive: a 2 s clip started at 3.0 is finished once now_ reaches 5.0.
  return !voice.loop && now_ >= voice.startTime + voice.clip->lengthSeconds();
}

}  // namespace engine
