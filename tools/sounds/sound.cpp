/*
 * Builds silent clips, mixes other sounds into them and encodes the result as 16-bit PCM WAV. The
 * float buffer may run past full scale while parts pile up, so scaling belongs after the last mix:
 * normalise sets the peak, and writeWav clips whatever still lies beyond -1 to 1. The WAV bytes
 * are assembled in memory first and then go to disk in one write.
 */
#include "tools/sounds/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sounds {

Sound Sound::mono(float seconds) {
  Sound s;
  s.samples.assign(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f);
  return s;
}

Sound Sound::stereo(float seconds) {
  Sound s;
  s.channels = 2;
  // Rounding to whole frames before doubling keeps the count even, so each left sample has its
  // right partner.
  s.samples.assign(static_cast<std::size_t>(std::lround(seconds * kSampleRate)) * 2, 0.0f);
  return s;
}

void Sound::add(const Sound& other, float at, float gain, float pan) {
  const std::size_t start = static_cast<std::size_t>(std::max(0L, std::lround(at * sampleRate)));
  // Maps pan to a quarter turn: 0 gives pi/4, where cosine and sine are both 0.7071, and the
  // 1.4142 factor brings each side back to 1. Full left gives 1.4142 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  const float left = channels == 2 ? std::cos(angle) * 1.41421356f : 1.0f;
  const float right = channels == 2 ? std::sin(angle) * 1.41421356f : 1.0f;
  for (std::size_t i = 0; i < other.frames() && start + i < frames(); ++i) {
    // Reads just the first channel of the other sound, and steps frame for frame, so both need the
    // same sample rate.
    const float v = other.samples[i * static_cast<std::size_t>(other.channels)] * gain;
    if (channels == 1) {
      samples[start + i] += v;
    } else {
      samples[(start + i) * 2] += v * left;
      samples[(start + i) * 2 + 1] += v * right;
    }
  }
}

void Sound::normalise(float peak) {
  float loudest = 0.0f;
  for (float v : samples) loudest = std::max(loudest, std::abs(v));
  // Silence has no peak to scale by; leaving here avoids dividing by zero.
  if (loudest <= 0.0f) return;
  for (float& v : samples) v *= peak / loudest;
}

void Sound::softenEdges(float fadeInSeconds, float fadeOutSeconds) {
  const std::size_t n = frames();
  const auto in = static_cast<std::size_t>(fadeInSeconds * sampleRate);
  const auto out = static_cast<std::size_t>(fadeOutSeconds * sampleRate);
  for (std::size_t i = 0; i < n; ++i) {
    float g = 1.0f;
    if (i < in) g = static_cast<float>(i) / static_cast<float>(in);
    // Where the two fades overlap the smaller gain wins. The last frame gets 1/out, not quite
    // zero, and a zero-length fade never reaches its division.
    if (i + out > n) g = std::min(g, static_cast<float>(n - i) / static_cast<float>(out));
    for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + c] *= g;
  }
}

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

}  // namespace

engine::Expected<bool> writeWav(const std::string& path, const Sound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
  put32(out, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint32_t>(sound.channels));
  put32(out, static_cast<std::uint32_t>(sound.sampleRate));
  put32(out, static_cast<std::uint32_t>(sound.sampleRate * sound.channels * 2));
  put16(out, static_cast<std::uint32_t>(sound.channels * 2));
  put16(out, 16);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, dataBytes);
  for (float v : sound.samples) {
    const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    put16(out, static_cast<std::uint16_t>(q));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return engine::Error{path + ": cannot open for writing"};
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // The close comes first in the test so it runs even after a failed write; buffered data can also
  // fail at this point.
  if (std::fclose(f) != 0 || !ok) return engine::Error{path + ": cannot write the WAV file"};
  return true;
}

}  // namespace sounds
