// VoiceSlots: the fixed table of voices behind every AudioDevice (internal to engine/audio).
// Each slot counts its generation up when freed, so a VoiceId from before is recognised as
// stale. A device keeps whatever backend state it needs per slot index (OpenAL: one source).
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::audio_detail {

struct Voice {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  double startTime = 0.0;

  PlayingSound describe() const;
};

class VoiceSlots {
 public:
  explicit VoiceSlots(std::size_t capacity);

  std::size_t capacity() const { return slots_.size(); }

  // Takes a free slot; returns an invalid id when all are in use.
  VoiceId acquire(Voice voice);
  void release(VoiceId id);

  // The voice an id names, or null when the id is stale, default or out of range.
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;

  // Calls f(VoiceId, Voice&) for every voice in use, in slot order.
  template <class F>
  void forEachVoice(F&& f) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].inUse) f(idOf(i), slots_[i].voice);
    }
  }

 private:
  struct Slot {
    Voice voice;
    std::uint32_t generation = 1;
    bool inUse = false;
  };
  VoiceId idOf(std::size_t index) const;

  std::vector<Slot> slots_;
};

// Volumes reach devices through here: clamped to 0..1, NaN as 0.
float clampVolume(float volume);

// The one warning for a play() that found every voice busy.
void warnNoFreeVoice(const std::string& clipName, std::size_t voiceCount);

}  // namespace engine::audio_detail
