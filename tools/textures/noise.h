// Deterministic noise for the painters: integer hashing (no library random engines, whose
// sequences differ between standard libraries), value noise and fractal sums that can repeat
// over a chosen period so textures tile and coats meet themselves around a limb, and cellular
// noise for dapples and pebbles.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace tools::textures {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);  // [0, 1)

// Smooth value noise in [0, 1]. The lattice repeats every `period` cells in x and y (0 = no
// repeat), so noise(x + period, y) == noise(x, y).
float valueNoise(glm::vec2 p, std::uint32_t seed, glm::ivec2 period = {0, 0});

// Sum of octaves, each at twice the frequency and half the weight; normalised to [0, 1].
float fbm(glm::vec2 p, std::uint32_t seed, int octaves, glm::ivec2 period = {0, 0});

// Distance from p to the nearest of one random point per unit cell (cells repeat with period).
// Also gives that point's cell hash, to vary each feature.
struct CellHit {
  float distance;
  std::uint32_t id;
};
CellHit cellular(glm::vec2 p, std::uint32_t seed, glm::ivec2 period = {0, 0});

float smoothstep(float edge0, float edge1, float x);

}  // namespace tools::textures
