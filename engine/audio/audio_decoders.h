// The file-format decoders behind loadAudioClip (internal to engine/audio). Each fills the
// channels, sample rate and samples of a clip, or returns an error that starts with `path`.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/expected.h"

namespace engine::audio_detail {

// What every decoder requires of a stream: mono or stereo, and a sample rate a device can play.
// Returns the reason a layout is refused, or nothing when it is fine.
std::optional<std::string> findLayoutProblem(long long channels, long long sampleRate);

// RIFF/WAVE with PCM samples of 8 or 16 bits, mono or stereo.
Expected<AudioClip> decodeWav(const std::string& path, std::span<const std::uint8_t> bytes);

// Ogg Vorbis, mono or stereo, decoded whole with stb_vorbis.
Expected<AudioClip> decodeVorbis(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace engine::audio_detail
