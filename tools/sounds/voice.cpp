/*
 * Synthesises a call one sample at a time: a pitch curve drives a harmonic buzz, breath noise is
 * blended in, and parallel band-pass filters shape the sum before the loudness curve scales it.
 * Phases, wobble and filter memory carry over between samples, so time must run forward in order.
 * The pitch and loudness curves must be set, while breath, roughness and the low voice are
 * optional.
 */
#include "tools/sounds/voice.h"

#include <cmath>

#include "tools/sounds/dsp.h"

namespace sounds {

namespace {

// Band-limited buzz: the harmonics of the phase below the Nyquist limit.
float buzz(float phase, float hz, float tilt) {
  // Stops at 45% of the sample rate to avoid aliasing: at 500 Hz, 9922.5 / 500 gives 19 harmonics.
  // A very high pitch still keeps its fundamental.
  const int harmonics = std::max(1, static_cast<int>(kSampleRate * 0.45f / hz));
  float v = 0.0f;
  for (int k = 1; k <= harmonics; ++k)
    v += std::sin(phase * static_cast<float>(k)) / std::pow(static_cast<float>(k), tilt);
  return v;
}

}  // namespace

Sound voice(const VoiceShape& shape) {
  Noise noise(shape.seed);
  std::vector<Biquad> bank(shape.formants.size());
  for (std::size_t i = 0; i < bank.size(); ++i)
    bank[i].bandpass(shape.formants[i].hz, shape.formants[i].q);
  Biquad breathColour;
  breathColour.bandpass(1800.0f, 0.6f);
  float phase = 0.0f, halfPhase = 0.0f, lowPhase = 0.0f, wobble = 0.0f;
  return render(shape.seconds, [&](float t) {
    // Slow random wobble rather than white jitter: real voices drift, they do not hiss.
    wobble += (noise.white() - wobble) * 0.02f;
    const float hz = shape.pitch(t) * (1.0f + shape.jitter * wobble * 4.0f);
    // Wrapping keeps the float precise and is inaudible, since whole-number harmonics repeat every
    // 2 pi.
    phase = std::fmod(phase + 2.0f * kPi * hz / kSampleRate, 2.0f * kPi);
    // Needs its own accumulator: halving the wrapped phase would jump by pi at each wrap.
    halfPhase = std::fmod(halfPhase + kPi * hz / kSampleRate, 2.0f * kPi);
    float source = buzz(phase, hz, shape.tilt);
    if (shape.roughness) source *= 1.0f + shape.roughness(t) * std::sin(halfPhase);
    if (shape.lowPitch && shape.lowLevel > 0.0f) {
      const float low = shape.lowPitch(t);
      lowPhase = std::fmod(lowPhase + 2.0f * kPi * low / kSampleRate, 2.0f * kPi);
      source += shape.lowLevel * buzz(lowPhase, low, shape.tilt + 0.3f);
    }
    const float b = shape.breath ? shape.breath(t) : 0.0f;
    source = source * (1.0f - b) + breathColour.process(noise.white()) * b * 2.5f;
    float out = 0.0f;
    for (std::size_t i = 0; i < bank.size(); ++i)
      out += bank[i].process(source) * shape.formants[i].gain;
    return out * shape.loudness(t);
  });
}

}  // namespace sounds
