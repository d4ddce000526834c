/*
 * Stores voices in a fixed array and names each by slot index plus generation. acquire() takes the
 * lowest free slot, and release() changes that slot's generation. Access by id goes through
 * find(), so an old id cannot reach a voice that reused its slot.
 */
#include "engine/audio/voice_slots.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::audio_detail {

PlayingSound Voice::describe() const {
  return {clip ? clip->name : "", volume, loop, startTime};
}

VoiceSlots::VoiceSlots(std::size_t capacity) : slots_(capacity) {}

VoiceId VoiceSlots::acquire(Voice voice) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].inUse) {
      slots_[i].voice = std::move(voice);
      slots_[i].inUse = true;
      return idOf(i);
    }
  }
  return {};
}

void VoiceSlots::release(VoiceId id) {
  if (!find(id)) return;
  Slot& slot = slots_[id.index];
  // Drops the slot's share of the clip, so a free slot does not keep it alive.
  slot.voice = {};
  slot.inUse = false;
  // Freeing slot 3 at generation 1 makes it 2, so id {3, 1} stops matching. The wrap skips 0.
  slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
}

Voice* VoiceSlots::find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const VoiceSlots*>(this)->find(id));
}

const Voice* VoiceSlots::find(VoiceId id) const {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.inUse && slot.generation == id.generation ? &slot.voice : nullptr;
}

VoiceId VoiceSlots::idOf(std::size_t index) const {
  return {static_cast<std::uint32_t>(index), slots_[index].generation};
}

float clampVolume(float volume) {
  // NaN fails the comparison and becomes 0.
  return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

void warnNoFreeVoice(const std::string& clipName, std::size_t voiceCount) {
  logOnce(LogLevel::Warning, "audio.no-free-voice",
          "audio: all " + std::to_string(voiceCount) + " voices are busy; '" + clipName +
              "' and later sounds beyond the limit are dropped");
}

}  // namespace engine::audio_detail
