// Reading glTF accessors into plain arrays, every offset checked against its buffer view and
// buffer first. Components of any type glTF allows are converted the way glTF defines:
// normalised integers to [0, 1] or [-1, 1], other integers by value. Sparse accessors are
// applied over their base values; an accessor with no buffer view reads as zeros.
// `what` names the use ("mesh 0 'Body' primitive 0 POSITION") for the LoadError message.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/gltf/document.h"
#include "engine/animation/gltf/load_error.h"

namespace engine::gltf {

template <class T>
struct AccessorData {
  int components = 0;  // per element: 1 for SCALAR up to 16 for MAT4
  std::size_t count = 0;
  std::vector<T> values;  // count * components
};

AccessorData<float> readFloats(const Document& model, int accessor, const std::string& what);

// Unsigned integer component types only (indices, joints).
AccessorData<std::uint32_t> readUnsigned(const Document& model, int accessor,
                                         const std::string& what);

// Fails unless each element has `expected` components.
void requireComponents(int actual, int expected, int accessor, const std::string& what);

// An accessor of N-component elements as glm vectors.
template <int N>
std::vector<glm::vec<N, float>> readVectors(const Document& model, int accessor,
                                            const std::string& what) {
  const AccessorData<float> data = readFloats(model, accessor, what);
  requireComponents(data.components, N, accessor, what);
  std::vector<glm::vec<N, float>> out(data.count);
  for (std::size_t i = 0; i < data.count; ++i) {
    for (int c = 0; c < N; ++c) out[i][c] = data.values[i * N + static_cast<std::size_t>(c)];
  }
  return out;
}

}  // namespace engine::gltf
