// Voice: a source-filter model of a horse's voice for whinnies and nickers. A buzzing source
// (harmonics of the pitch, plus an optional second, lower pitch, as horses voice two at once)
// and breath noise pass through a bank of resonances, the formants of the horse's long nasal
// tract. Pitch, loudness and breath are curves over time, so one model makes a squealing
// whinny or a soft low nicker.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/sounds/sound.h"

namespace sounds {

struct Formant {
  float hz, q, gain;
};

struct VoiceShape {
  float seconds = 1.0f;
  std::function<float(float)> pitch;     // Hz at time t
  std::function<float(float)> loudness;  // 0..1 at time t
  std::function<float(float)> breath;    // share of noise in the source, 0..1
  std::function<float(float)> lowPitch;  // the second, lower pitch; empty for none
  float lowLevel = 0.0f;
  // Share of period doubling (a subharmonic at half the pitch): the harsh edge of a loud call.
  std::function<float(float)> roughness;
  float tilt = 1.4f;     // harmonic k has amplitude 1 / k^tilt
  float jitter = 0.01f;  // random pitch wobble, as a fraction
  std::vector<Formant> formants;
  std::uint32_t seed = 1;
};

Sound voice(const VoiceShape& shape);

}  // namespace sounds
