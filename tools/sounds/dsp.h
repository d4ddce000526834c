// DSP: the building blocks the clips are made of: a seeded noise source (every run gives the
// same bytes), RBJ biquad filters that can be retuned per sample, envelopes, and a few
// ready-made strikes (a plucked string, a falling-pitch thump, a filtered noise burst).
#pragma once
#include <cstdint>
#include <functional>

#include "tools/sounds/sound.h"

namespace sounds {

constexpr float kPi = 3.14159265358979f;

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  // Uniform in [-1, 1].
  float white();
  // Uniform in [lo, hi].
  float between(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

class Biquad {
 public:
  void lowpass(float hz, float q);
  void highpass(float hz, float q);
  // Peak gain 0 dB at the centre.
  void bandpass(float hz, float q);
  float process(float x);

 private:
  void set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One value per sample: f(t) for t in seconds from the start.
Sound render(float seconds, const std::function<float(float)>& f);

// Rises linearly over `attack`, then decays exponentially with time constant `decay`.
float attackDecay(float t, float attack, float decay);
// 0 before `start`, 1 after `end`, smooth in between.
float smoothStep(float start, float end, float t);

// A plucked string (Karplus-Strong); brightness 0..1 shapes the pick, decay is the time the
// note takes to fall by 60 dB.
Sound pluck(float hz, float seconds, float brightness, float decay, std::uint32_t seed);
// A sine whose pitch falls from `from` to `to` Hz, for thuds and kicks.
Sound thump(float from, float to, float seconds, float decay);
// A band of noise: bandpass at `hz` with quality `q`, shaped by attack and decay.
Sound noiseBurst(float seconds, float hz, float q, float attack, float decay, std::uint32_t seed);

}  // namespace sounds
