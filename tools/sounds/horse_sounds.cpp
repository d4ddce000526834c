#include "tools/sounds/horse_sounds.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "tools/sounds/dsp.h"
#include "tools/sounds/voice.h"

namespace sounds {

namespace {

// A decaying sine: the ring of a struck hard surface.
Sound ring(float hz, float seconds, float decay) {
  return render(seconds, [=](float t) {
    return std::sin(2.0f * kPi * hz * t) * attackDecay(t, 0.0008f, decay);
  });
}

// One hoof on firm ground: a low thud, the hollow "clop" of the hoof wall (two damped
// resonances, the coconut sound), and a little grit. `tone` shifts the pitch per hoof.
Sound hoof(float strength, float tone, std::uint32_t seed) {
  // The longest layer, the thump, fills the whole 0.18 s. A longer layer needs a longer buffer
  // here, and the gaits would then need checking for room after their last beat.
  Sound s = Sound::mono(0.18f);
  s.add(thump(170.0f * tone, 75.0f * tone, 0.18f, 0.03f), 0.0f, 0.8f);
  s.add(ring(560.0f * tone, 0.12f, 0.016f), 0.0f, 0.6f);
  s.add(ring(1320.0f * tone, 0.08f, 0.008f), 0.0005f, 0.35f);
  s.add(noiseBurst(0.05f, 2600.0f, 0.8f, 0.0005f, 0.006f, seed), 0.0f, 0.5f);
  s.add(noiseBurst(0.12f, 900.0f, 0.7f, 0.002f, 0.025f, seed + 7), 0.002f, 0.25f);
  Biquad dull;
  dull.lowpass(3200.0f, 0.7f);
  // The lowpass runs over the finished mix, so it dulls thud, clop and grit alike. Strength scales
  // its output and changes loudness only, not timbre.
  for (float& v : s.samples) v = dull.process(v) * strength;
  return s;
}

Sound gaitCycle(float seconds, std::initializer_list<std::array<float, 3>> beats,
                std::uint32_t seed) {
  Sound s = Sound::mono(seconds);
  std::uint32_t n = seed;
  for (const auto& [at, strength, tone] : beats) s.add(hoof(strength, tone, n++ * 31u), at);
  s.normalise(1.0f);
  // Driven into a soft limit: the clop's body comes up to its peak, so the hooves carry over
  // the music without being turned up past full volume.
  for (float& v : s.samples) v = std::tanh(3.0f * v);
  s.normalise(0.9f);
  s.softenEdges(0.0005f, 0.01f);
  return s;
}

// Breath through the nostrils: noise shaped by the nasal passages.
Sound breath(float seconds, float hz, float q, const std::function<float(float)>& envelope,
             std::uint32_t seed) {
  Noise noise(seed);
  Biquad band, low;
  band.bandpass(hz, q);
  // The lowpass follows the band's centre at three times its frequency, 3900 Hz for a 1300 Hz
  // breath, to trim the hiss left above the band.
  low.lowpass(hz * 3.0f, 0.7f);
  return render(seconds,
                [&](float t) { return low.process(band.process(noise.white())) * envelope(t); });
}

// A snort: air blown hard through fluttering nostrils. The flutter slows as the air runs out.
Sound snort(float seconds, float strength, std::uint32_t seed) {
  // One stream of fluttering air feeds four bandpass filters side by side, and their weighted sum
  // is shaped by a single envelope. The filters keep their history across the render, so they must
  // live outside the closure.
  Noise noise(seed);
  Biquad f1, f2, f3, body, soft;
  f1.bandpass(520.0f, 0.9f);
  f2.bandpass(1400.0f, 1.3f);
  f3.bandpass(3000.0f, 1.6f);
  body.bandpass(170.0f, 2.5f);
  soft.lowpass(3500.0f, 0.7f);
  float phase = 0.0f;
  Sound s = render(seconds, [&](float t) {
    // The flutter starts at 50 Hz and falls towards 28; at the end of the snort it is 28 + 22 *
    // exp(-2.5), about 29.8 Hz.
    const float rate = 28.0f + 22.0f * std::exp(-t / (seconds * 0.4f));
    phase += 2.0f * kPi * rate / kSampleRate;
    // Squaring the raised cosine narrows the open part of each flutter. The 0.3 floor in the next
    // step keeps some air flowing when flutter reaches 0.
    const float flutter = std::pow(0.5f + 0.5f * std::cos(phase), 2.0f);
    const float air = noise.white() * (0.3f + 0.7f * flutter);
    const float env = attackDecay(t, 0.025f, seconds * 0.3f);
    return (f1.process(air) + 0.6f * f2.process(air) + 0.25f * f3.process(air) +
            0.9f * body.process(air)) *
           env;
  });
  for (float& v : s.samples) v *= strength;
  return s;
}

}  // namespace

Sound breathing() {
  Sound s = Sound::mono(1.9f);
  // The in-breath is a squared sine arch that peaks at 0.35 halfway through. Its 0.75 s divisor
  // must match the rendered length, or the arch is cut off before it closes.
  s.add(breath(
            0.75f, 1300.0f, 0.8f,
            [](float t) { return std::pow(std::sin(kPi * t / 0.75f), 2.0f) * 0.35f; }, 3u),
        0.0f);
  // The out-breath starts at 0.85 s, leaving a 0.1 s pause after the in-breath, and ends at 1.85
  // s, just inside the 1.9 s clip. It is lower and louder than the in-breath.
  s.add(breath(
            1.0f, 650.0f, 0.7f,
            [](float t) {
              const float flutter = 1.0f + 0.15f * std::sin(2.0f * kPi * 17.0f * t);
              return attackDecay(t, 0.12f, 0.3f) * flutter;
            },
            5u),
        0.85f);
  s.normalise(0.8f);
  s.softenEdges();
  return s;
}

Sound standingSnort() {
  Sound s = Sound::mono(1.0f);
  s.add(snort(0.95f, 1.0f, 11u), 0.0f);
  s.normalise(0.9f);
  s.softenEdges();
  return s;
}

Sound sniff() {
  Sound s = Sound::mono(0.55f);
  // Three sniffs start at 0.02, 0.17 and 0.32 s, with gains 1, 0.85 and 0.7 and bands centred on
  // 2400, 2700 and 3000 Hz. Filters are rebuilt for each one, so no ringing carries over from the
  // sniff before.
  for (int i = 0; i < 3; ++i) {
    Noise noise(20u + static_cast<std::uint32_t>(i));
    Biquad high, band, soft;
    high.highpass(900.0f, 0.7f);
    soft.lowpass(6500.0f, 0.7f);
    band.bandpass(2400.0f + 300.0f * static_cast<float>(i), 1.0f);
    const Sound in = render(0.12f, [&](float t) {
      return soft.process(band.process(high.process(noise.white()))) *
             attackDecay(t, 0.025f, 0.035f);
    });
    s.add(in, 0.02f + 0.15f * static_cast<float>(i), 1.0f - 0.15f * static_cast<float>(i));
  }
  s.normalise(0.8f);
  s.softenEdges();
  return s;
}

Sound kickGround() {
  Sound s = Sound::mono(1.0f);
  for (int i = 0; i < 2; ++i) {
    // The kicks start at 0.02 and 0.44 s. The longest layers of the second end at 0.74 s, which
    // leaves the rest of the 1 s clip clear.
    const float at = 0.02f + 0.42f * static_cast<float>(i);
    const auto seed = 40u + static_cast<std::uint32_t>(i) * 5u;
    s.add(thump(130.0f, 48.0f, 0.3f, 0.06f), at, 0.9f);
    Noise noise(seed);
    Biquad dirt;
    dirt.lowpass(1300.0f, 0.7f);
    s.add(render(
              0.2f,
              [&](float t) { return dirt.process(noise.white()) * attackDecay(t, 0.004f, 0.05f); }),
          at, 0.9f);
    // The hoof drags back through the soil, throwing a little gravel.
    Biquad scrape;
    // The scrape goes on drawing from the noise the dirt layer has already used, so it gets fresh
    // samples and is not a filtered copy of the thud.
    scrape.bandpass(850.0f, 1.1f);
    s.add(render(0.25f,
                 [&](float t) {
                   return scrape.process(noise.white()) * std::pow(std::sin(kPi * t / 0.25f), 2.0f);
                 }),
          at + 0.05f, 0.45f);
    Noise grit(seed + 1u);
    for (int k = 0; k < 9; ++k) {
      // Each grain gets its own pitch, time and gain, scattered over the 0.2 s that begins 0.06 s
      // after the kick.
      s.add(
          noiseBurst(0.02f, grit.between(2000.0f, 4200.0f), 3.0f, 0.0005f, 0.003f, seed + 10u + k),
          at + 0.06f + grit.between(0.0f, 0.2f), grit.between(0.3f, 0.8f));
    }
  }
  s.normalise(0.9f);
  s.softenEdges();
  return s;
}

Sound lookAround() {
  VoiceShape nicker;
  nicker.seconds = 0.75f;
  nicker.pitch = [](float t) { return 112.0f - 20.0f * t; };
  nicker.loudness = [](float t) {
    // The positive halves of a 6.5 Hz sine make about five pulses in 0.75 s. Clamping at zero must
    // come before the power, because a negative base with exponent 1.5 gives NaN.
    const float pulses = std::pow(std::max(0.0f, std::sin(2.0f * kPi * 6.5f * t + 0.3f)), 1.5f);
    return pulses * attackDecay(t, 0.05f, 0.35f);
  };
  nicker.breath = [](float) { return 0.35f; };
  nicker.tilt = 1.7f;
  nicker.jitter = 0.02f;
  nicker.formants = {{460.0f, 2.5f, 1.0f}, {1150.0f, 3.0f, 0.55f}, {2300.0f, 4.0f, 0.25f}};
  nicker.seed = 60u;
  Sound s = Sound::mono(1.45f);
  s.add(voice(nicker), 0.0f, 1.0f);
  s.normalise(0.9f);
  Sound blow = snort(0.5f, 1.0f, 61u);
  // The snort is levelled alone to 0.45, after the nicker was set to 0.9, so their balance is
  // fixed before the mix. It enters at 0.85 s, 0.1 s after the nicker ends.
  blow.normalise(0.45f);
  s.add(blow, 0.85f);
  s.normalise(0.85f);
  s.softenEdges();
  return s;
}

Sound eating() {
  Sound s = Sound::mono(2.4f);
  Noise rng(70u);
  for (int chew = 0; chew < 6; ++chew) {
    // Chews come every 0.37 s, moved by up to 20 ms either way so the rhythm isn't mechanical. The
    // earliest possible start is 0.04 s, so the time can't go negative.
    const float at = 0.06f + 0.37f * static_cast<float>(chew) + rng.between(-0.02f, 0.02f);
    const float strength = rng.between(0.7f, 1.0f);
    // Crunch: a quick crowd of tiny cracks, densest as the teeth meet.
    for (int k = 0; k < 26; ++k) {
      // Squaring a uniform draw crowds the cracks towards the start: a draw of 0.5 becomes 0.25,
      // or 27.5 ms, so about half of them fall in the first quarter of the 110 ms.
      const float when = std::pow(rng.between(0.0f, 1.0f), 2.0f) * 0.11f;
      s.add(noiseBurst(0.012f, rng.between(1800.0f, 4500.0f), 2.5f, 0.0003f, 0.0025f,
                       100u + chew * 40u + k),
            at + when, strength * rng.between(0.4f, 1.0f));
    }
    // The wet munch and the jaw closing.
    Noise noise(200u + static_cast<std::uint32_t>(chew));
    Biquad munch;
    munch.lowpass(900.0f, 0.8f);
    s.add(render(0.2f,
                 [&](float t) {
                   return munch.process(noise.white()) * attackDecay(t, 0.015f, 0.05f);
                 }),
          at, strength * 1.2f);
    s.add(thump(95.0f, 60.0f, 0.12f, 0.03f), at + 0.01f, strength * 0.35f);
  }
  s.normalise(0.85f);
  s.softenEdges();
  return s;
}

// Each gait sound is what one footfall event of its clip sounds like, short enough to be over
// before the next event at the fastest pace the game plays that gait.
Sound walk() {
  return gaitCycle(0.16f, {{0.004f, 0.8f, 1.0f}}, 11u);  // one hoof, four a cycle
}

Sound trot() {
  // A diagonal pair landing almost together: a slightly split double clop.
  return gaitCycle(0.14f, {{0.004f, 1.0f, 1.0f}, {0.016f, 0.7f, 1.08f}}, 1u);
}

Sound gallop() {
  // The whole stride, played once a cycle: ba-da-da-dum, the leading fore hardest.
  return gaitCycle(
      0.27f,
      {{0.004f, 0.7f, 1.06f}, {0.047f, 0.8f, 0.98f}, {0.142f, 0.9f, 1.02f}, {0.185f, 1.0f, 0.9f}},
      21u);
}

Sound whinny(bool happy) {
  VoiceShape v;
  const float length = happy ? 1.25f : 1.55f;
  const float top = happy ? 1250.0f : 1120.0f;
  v.seconds = length;
  // A quick rise to a squeal that never sits still, a long fall that wavers ever more widely
  // (the "hee-hee-hee"), and a low breathy "ho-ho" at the end.
  const float peak = 0.12f, fall = length * 0.78f;
  // The wavering runs at around 11 Hz, wandering a little so the pulses are never
  // machine-regular; its phase is integrated ahead so rate changes stay smooth.
  auto wave =
      std::make_shared<std::vector<float>>(static_cast<std::size_t>(length * kSampleRate) + 1);
  {
    Noise drift(happy ? 82u : 83u);
    float phase = 0.0f, jitter = 0.0f, target = 0.0f;
    for (std::size_t i = 0; i < wave->size(); ++i) {
      // A new target is drawn every 2000 samples, about 91 ms, and jitter glides towards it, so
      // the rate drifts without steps.
      if (i % 2000 == 0) target = drift.between(-1.0f, 1.0f);
      jitter += (target - jitter) * 0.002f;
      const float k = static_cast<float>(i) / static_cast<float>(wave->size());
      phase += 2.0f * kPi * (11.5f - 3.5f * k + 1.5f * jitter) / kSampleRate;
      (*wave)[i] = std::sin(phase);
    }
  }
  auto wavering = [wave](float t) {
    // Loudness reads 20 ms ahead, which can pass the end of the table, so the index is held at the
    // last entry.
    return (*wave)[std::min(wave->size() - 1,
                            static_cast<std::size_t>(std::max(0.0f, t) * kSampleRate))];
  };
  // Each curve blends from the fall into the ending over a short stretch, so nothing jumps.
  auto ending = [=](float t) { return smoothStep(fall - 0.05f, fall + 0.08f, t); };
  v.pitch = [=](float t) {
    if (t < peak) return 650.0f + (top - 650.0f) * smoothStep(0.0f, peak, t);
    const float k = std::min(1.0f, (t - peak) / (fall - peak));
    // At k = 1 the exponent is 0.8 + 0.2 = 1, so the fall ends at exactly half of top, 625 Hz for
    // the happy whinny. The settling curve starts from that same value, which is why the two can
    // be blended.
    const float falling = top * std::pow(0.5f, k * k * 0.8f + k * 0.2f);
    const float settling = top * 0.5f * (1.0f - 0.45f * smoothStep(fall, length, t));
    const float base = falling + (settling - falling) * ending(t);
    return base * (1.0f + (0.035f + 0.085f * k + 0.03f * ending(t)) * wavering(t));
  };
  v.loudness = [=](float t) {
    const float k = std::clamp((t - peak) / (fall - peak), 0.0f, 1.0f);
    // The trill gets quieter as the wave rises, by up to 15% at the peak and 40% by the end of the
    // fall. The ending does the reverse and swells with the wave.
    const float trill = 1.0f - (0.15f + 0.25f * k) * (0.5f + 0.5f * wavering(t + 0.02f));
    const float hoho = 0.65f * (0.55f + 0.45f * wavering(t + 0.02f));
    const float shape = t < peak ? 1.0f : trill + (hoho - trill) * ending(t);
    return shape * smoothStep(0.0f, 0.03f, t) * (1.0f - smoothStep(length - 0.22f, length, t));
  };
  v.breath = [=](float t) {
    // Breath starts at 0.66, drops to 0.06 within 30 ms, and climbs to 0.3 in the ending.
    return 0.6f * (1.0f - smoothStep(0.0f, 0.03f, t)) + 0.06f + 0.24f * ending(t);
  };
  v.roughness = [=](float t) {
    return 0.1f + 0.15f * smoothStep(0.05f, peak + 0.1f, t) + 0.2f * ending(t);
  };
  v.lowPitch = [=](float t) { return 230.0f + 25.0f * std::sin(2.0f * kPi * 2.0f * t); };
  v.lowLevel = 0.3f;
  v.tilt = 1.3f;
  v.jitter = 0.012f;
  v.formants = {
      {720.0f, 3.0f, 1.0f}, {1650.0f, 4.0f, 0.8f}, {2700.0f, 5.0f, 0.45f}, {3700.0f, 6.0f, 0.25f}};
  v.seed = happy ? 81u : 80u;
  Sound s = voice(v);
  s.normalise(0.9f);
  s.softenEdges(0.005f, 0.05f);
  return s;
}

Sound crash() {
  Sound s = Sound::mono(1.3f);
  s.add(thump(95.0f, 38.0f, 0.9f, 0.18f), 0.0f, 1.0f);
  Noise noise(90u);
  Biquad low;
  low.lowpass(650.0f, 0.7f);
  s.add(render(0.6f,
               [&](float t) { return low.process(noise.white()) * attackDecay(t, 0.002f, 0.1f); }),
        0.0f, 1.2f);
  // Wooden rails clattering down, then settling dust.
  Noise rng(91u);
  for (int k = 0; k < 12; ++k) {
    // The product of two draws favours early hits and stays below 0.45 s. Later hits are also
    // quieter, through the factor 1 - when.
    const float when = rng.between(0.0f, 0.45f) * rng.between(0.3f, 1.0f);
    const float hz = rng.between(320.0f, 1700.0f);
    s.add(ring(hz, 0.12f, rng.between(0.015f, 0.05f)), when,
          rng.between(0.2f, 0.5f) * (1.0f - when));
    s.add(noiseBurst(0.03f, hz * 2.0f, 2.0f, 0.0005f, 0.004f, 300u + k), when, 0.4f);
  }
  Biquad dust;
  dust.bandpass(2800.0f, 0.8f);
  // The dust continues the noise stream left by the low rumble, and its slower 50 ms attack lets
  // it rise behind the impact.
  s.add(render(0.9f,
               [&](float t) { return dust.process(noise.white()) * attackDecay(t, 0.05f, 0.25f); }),
        0.05f, 0.25f);
  s.normalise(0.95f);
  s.softenEdges();
  return s;
}

}  // namespace sounds
