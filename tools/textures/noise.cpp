/*
 * Turns integer lattice coordinates and a seed into repeatable noise. The integer mixer feeds a
 * float version in [0, 1), which supplies the corner values for smooth noise and the point
 * positions for cellular noise, and octaves of the smooth noise add up to a fractal sum. No state
 * is kept, so equal arguments give equal results.
 */
#include "tools/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace tools::textures {
namespace {

// C++ remainders keep the dividend's sign, so negatives need lifting: wrap(-1, 4) gets -1, then 3.
int wrap(int i, int period) {
  if (period <= 0) return i;
  const int m = i % period;
  return m < 0 ? m + period : m;
}

}  // namespace

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Keeping 24 bits lets the float hold the integer exactly, so the quotient cannot round up to 1.
  return static_cast<float>(hash(x, y, seed) >> 8) / 16777216.0f;
}

float valueNoise(glm::vec2 p, std::uint32_t seed, glm::ivec2 period) {
  const glm::vec2 f = glm::floor(p);
  const glm::vec2 t = p - f;
  const glm::vec2 s = t * t * (3.0f - 2.0f * t);
  const int x0 = static_cast<int>(f.x), y0 = static_cast<int>(f.y);
  auto at = [&](int x, int y) {
    return hash01(static_cast<std::uint32_t>(wrap(x, period.x)),
                  static_cast<std::uint32_t>(wrap(y, period.y)), seed);
  };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return glm::mix(glm::mix(a, b, s.x), glm::mix(c, d, s.x), s.y);
}

float fbm(glm::vec2 p, std::uint32_t seed, int octaves, glm::ivec2 period) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += valueNoise(p, seed + static_cast<std::uint32_t>(o) * 101u, period) * weight;
    total += weight;
    weight *= 0.5f;
    p *= 2.0f;
    // Frequency doubles, so the period must too, or higher octaves would repeat early.
    period *= 2;
  }
  return sum / total;
}

CellHit cellular(glm::vec2 p, std::uint32_t seed, glm::ivec2 period) {
  const glm::ivec2 cell(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
  CellHit best{1e9f, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const glm::ivec2 c = cell + glm::ivec2(dx, dy);
      const auto hx = static_cast<std::uint32_t>(wrap(c.x, period.x));
      const auto hy = static_cast<std::uint32_t>(wrap(c.y, period.y));
      // Only the hash inputs are wrapped; the unwrapped cell keeps distances right across the
      // seam.
      const glm::vec2 point =
          glm::vec2(c) + glm::vec2(hash01(hx, hy, seed), hash01(hx, hy, seed + 7u));
      const float d = glm::distance(p, point);
      if (d < best.distance) best = {d, hash(hx, hy, seed + 13u)};
    }
  }
  return best;
}

// Edges must differ; passing the larger first gives a falling ramp.
float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace tools::textures
