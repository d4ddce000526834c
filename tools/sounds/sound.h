// Sound: a clip of float samples (interleaved when stereo), the helpers that lay sounds
// together, and writing 16-bit PCM WAV files for the encoder.
//
//   Sound s = Sound::mono(0.5f);          // half a second of silence at 22050 Hz
//   s.add(other, 0.1f, 0.8f);             // mix `other` in at 0.1 s, gain 0.8
//   s.normalise(0.9f);
//   auto written = writeWav("out/x.wav", s);   // !written: written.error() names the file
#pragma once
#include <string>
#include <vector>

#include "engine/core/expected.h"

namespace sounds {

constexpr int kSampleRate = 22050;

struct Sound {
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<float> samples;

  static Sound mono(float seconds);
  static Sound stereo(float seconds);

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  float seconds() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate); }

  // Mixes a mono sound in, starting at `at` seconds, cut at the end of this sound. In stereo
  // the pan runs from -1 (left) to 1 (right) with constant power.
  void add(const Sound& other, float at, float gain = 1.0f, float pan = 0.0f);
  // Scales so the loudest sample is at `peak`.
  void normalise(float peak);
  // Short fades at both ends so a one-shot never starts or stops with a click.
  void softenEdges(float fadeInSeconds = 0.002f, float fadeOutSeconds = 0.02f);
};

engine::Expected<bool> writeWav(const std::string& path, const Sound& sound);

}  // namespace sounds
