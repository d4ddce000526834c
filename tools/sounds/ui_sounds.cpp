#include "tools/sounds/ui_sounds.h"

#include <cmath>

#include "tools/sounds/dsp.h"
#include "tools/sounds/horse_sounds.h"

namespace sounds {

namespace {

// A small bell: a few inharmonic partials, the higher ones dying sooner, none above the
// Nyquist limit; it fades out to silence by the end of its length.
Sound bell(float hz, float seconds) {
  const float partials[][2] = {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.01f, 0.15f}, {4.2f, 0.08f}};
  return render(seconds, [&](float t) {
    float v = 0.0f;
    for (const auto& [ratio, level] : partials) {
      if (hz * ratio > kSampleRate * 0.45f) continue;
      v += level * std::sin(2.0f * kPi * hz * ratio * t) * attackDecay(t, 0.001f, 0.28f / ratio);
    }
    return v * (1.0f - smoothStep(seconds * 0.6f, seconds, t));
  });
}

// A brass note: a buzz whose brightness opens with the attack, with a late gentle vibrato.
Sound brass(float hz, float seconds) {
  Biquad tone;
  float phase = 0.0f;
  Sound s = render(seconds, [&](float t) {
    const float vibrato =
        1.0f + 0.006f * smoothStep(0.15f, 0.35f, t) * std::sin(2.0f * kPi * 5.5f * t);
    phase = std::fmod(phase + 2.0f * kPi * hz * vibrato / kSampleRate, 2.0f * kPi);
    float buzz = 0.0f;
    const int harmonics = std::max(1, static_cast<int>(kSampleRate * 0.45f / hz));
    for (int k = 1; k <= harmonics; ++k)
      buzz += std::sin(phase * static_cast<float>(k)) / static_cast<float>(k);
    const float attack = smoothStep(0.0f, 0.03f, t);
    const float release = 1.0f - smoothStep(seconds - 0.06f, seconds, t);
    tone.lowpass(700.0f + 2600.0f * attack * (0.7f + 0.3f * std::exp(-t / 0.2f)), 0.9f);
    return tone.process(buzz) * attack * release;
  });
  return s;
}

}  // namespace

Sound buttonClick() {
  // A soft wooden "bloop": a falling sine with a faint woody overtone.
  float phase = 0.0f, overtone = 0.0f;
  Sound s = render(0.12f, [&](float t) {
    const float hz = 620.0f + 520.0f * std::exp(-t / 0.012f);
    phase += 2.0f * kPi * hz / kSampleRate;
    overtone += 2.0f * kPi * hz * 2.7f / kSampleRate;
    return std::sin(phase) * attackDecay(t, 0.0015f, 0.03f) +
           0.2f * std::sin(overtone) * attackDecay(t, 0.0008f, 0.01f);
  });
  s.normalise(0.7f);
  s.softenEdges(0.001f, 0.02f);
  return s;
}

Sound carrotPickup() {
  Sound s = Sound::mono(1.0f);
  // The crunch of a bite...
  Noise rng(400u);
  for (int k = 0; k < 18; ++k) {
    s.add(noiseBurst(0.012f, rng.between(2000.0f, 5000.0f), 2.5f, 0.0003f, 0.002f, 401u + k),
          std::pow(rng.between(0.0f, 1.0f), 2.0f) * 0.07f, rng.between(0.3f, 0.7f));
  }
  // ...and a bright rising chime over it.
  s.add(bell(1318.5f, 0.85f), 0.01f, 0.55f);
  s.add(bell(1975.5f, 0.8f), 0.085f, 0.5f);
  s.add(bell(2637.0f, 0.7f), 0.16f, 0.3f);
  s.normalise(0.85f);
  s.softenEdges();
  return s;
}

Sound winWhinny() {
  Sound s = Sound::mono(3.0f);
  const float g4 = 392.0f, c5 = 523.25f, e5 = 659.26f, g5 = 783.99f, c6 = 1046.5f;
  s.add(brass(g4, 0.12f), 0.0f, 0.8f);
  s.add(brass(c5, 0.12f), 0.12f, 0.8f);
  s.add(brass(e5, 0.12f), 0.24f, 0.8f);
  s.add(brass(g5, 0.3f), 0.36f, 0.9f);
  s.add(brass(e5, 0.12f), 0.68f, 0.8f);
  s.add(brass(g5, 0.12f), 0.8f, 0.8f);
  for (float hz : {c5, e5, g5, c6}) s.add(brass(hz, 1.5f), 0.92f, 0.55f);
  // A cymbal swell under the last chord, and sparkles.
  Noise noise(500u);
  Biquad air;
  air.highpass(5500.0f, 0.7f);
  s.add(render(1.6f,
               [&](float t) { return air.process(noise.white()) * attackDecay(t, 0.01f, 0.5f); }),
        0.92f, 0.25f);
  Sound horse = whinny(true);
  s.add(horse, 1.3f, 0.7f);
  s.normalise(0.9f);
  s.softenEdges();
  return s;
}

}  // namespace sounds
