/*
 * Sounds start either as a function of time, which render samples in order from zero, or as a
 * noise-filled delay line fed back on itself in pluck. The noise generator, filters and phase
 * accumulators carry state from one sample to the next, so a closure given to render relies on
 * being called once per sample in rising order. Envelopes are plain functions of time and hold no
 * state.
 */
#include "tools/sounds/dsp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sounds {

float Noise::white() {
  // Xorshift never turns a nonzero state into zero, and the constructor replaces seed 0 with 1, so
  // the sequence cannot get stuck.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x800000) - 1.0f;
}

void Biquad::set(float b0, float b1, float b2, float a0, float a1, float a2) {
  // Dividing by a0 here spares process a division per sample. The history is left alone, so
  // retuning in mid-sound carries on from the past samples.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::lowpass(float hz, float q) {
  const float w = 2.0f * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
  const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(float hz, float q) {
  const float w = 2.0f * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
  const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(float hz, float q) {
  const float w = 2.0f * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
  const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Sound render(float seconds, const std::function<float(float)>& f) {
  Sound s = Sound::mono(seconds);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    s.samples[i] = f(static_cast<float>(i) / kSampleRate);
  }
  return s;
}

float attackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float smoothStep(float start, float end, float t) {
  const float x = std::clamp((t - start) / (end - start), 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

Sound pluck(float hz, float seconds, float brightness, float decay, std::uint32_t seed) {
  // At 440 Hz and 22050 samples per second, period is 49.61, so whole is 49, frac 0.61 and the
  // ring holds 51 cells. Blending two neighbouring cells gives the fractional delay that keeps the
  // note in tune.
  Sound s = Sound::mono(seconds);
  // The averaging filter in the loop adds half a sample of delay.
  const float period = std::max(2.0f, kSampleRate / hz - 0.5f);
  const auto whole = static_cast<std::size_t>(period);
  const float frac = period - static_cast<float>(whole);
  const std::size_t size = whole + 2;
  std::vector<float> ring(size);
  Noise noise(seed);
  // The pick: noise smoothed more for a darker tone.
  float smooth = 0.0f;
  for (float& v : ring) {
    smooth += (noise.white() - smooth) * (0.15f + 0.85f * brightness);
    v = smooth;
  }
  // Loss per trip round the loop so the note falls 60 dB in `decay` seconds.
  const float loss = std::pow(0.001f, period / (decay * kSampleRate));
  std::size_t write = 0;
  float previous = 0.0f;
  for (float& out : s.samples) {
    const float a = ring[(write + size - whole) % size];
    // The furthest read is whole + 1 cells back, one less than size, so it never lands on the cell
    // about to be written.
    const float b = ring[(write + size - whole - 1) % size];
    const float delayed = a * (1.0f - frac) + b * frac;
    const float y = loss * 0.5f * (delayed + previous);
    previous = delayed;
    ring[write] = y;
    write = (write + 1) % size;
    out = y;
  }
  return s;
}

Sound thump(float from, float to, float seconds, float decay) {
  float phase = 0.0f;
  return render(seconds, [&](float t) {
    const float hz = to + (from - to) * std::exp(-t / (decay * 0.5f));
    // Phase is summed step by step because the pitch changes; sin(2 * pi * hz * t) would bend it
    // wrongly.
    phase += 2.0f * kPi * hz / kSampleRate;
    return std::sin(phase) * attackDecay(t, 0.002f, decay);
  });
}

Sound noiseBurst(float seconds, float hz, float q, float attack, float decay, std::uint32_t seed) {
  Noise noise(seed);
  Biquad band;
  band.bandpass(hz, q);
  return render(seconds, [&](float t) {
    return band.process(noise.white()) * attackDecay(t, attack, decay);
  });
}

}  // namespace sounds
