// AudioClip: a decoded sound held in memory as 16-bit interleaved samples, ready for any
// audio device. Load one with loadAudioClip("…/sounds/click.wav"); WAV (PCM 8 or 16 bit) and
// Ogg Vorbis files are read, mono or stereo. The clip's name is the file name without folder
// and extension ("click"), which is what state dumps and tests show.
//
// Errors: a missing, malformed, truncated or unsupported file gives an Expected holding one
// message that starts with the path and says what is wrong
// ("sounds/x.wav: unsupported format 3 (float)"). Decoding never crashes on bad bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/expected.h"

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 1;  // 1 (mono) or 2 (stereo)
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // interleaved: left, right, left, right… for stereo

  std::size_t frameCount() const;
  double lengthSeconds() const;
};

// Reads and decodes a sound file. The decoder is chosen by the extension (.wav or .ogg, any
// case).
Expected<std::shared_ptr<AudioClip>> loadAudioClip(const std::string& path);

// Decodes bytes already in memory; `path` picks the decoder and names the file in errors.
Expected<std::shared_ptr<AudioClip>> decodeAudioClip(const std::string& path,
                                                     std::span<const std::uint8_t> bytes);

}  // namespace engine
