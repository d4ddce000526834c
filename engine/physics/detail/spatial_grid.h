// Broad phase: a uniform grid over the ground plane (X and Z), hashed so that only occupied
// cells cost memory. Each body is listed in every cell its bounds cover; a body covering more
// than maxCellsPerBody cells (terrain, a big floor) goes to a short list that every query
// visits instead. Moving a body within the same cells costs nothing.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/aabb.h"

namespace engine::physics::detail {

class SpatialGrid {
 public:
  SpatialGrid(float cellSize, int maxCellsPerBody);

  void insert(std::uint32_t id, const Aabb& bounds);
  void move(std::uint32_t id, const Aabb& bounds);
  void remove(std::uint32_t id);

  // Calls visit(id) once for each body listed in a cell that `bounds` touches, and for each
  // oversized body. Candidates only: callers test the bounds themselves.
  template <class Visit>
  void query(const Aabb& bounds, Visit&& visit) const;

  // Visits the bodies along the ray (unit direction) cell by cell, nearest cells first, oversized
  // bodies before all. visit(id) returns the nearest hit distance found so far; the walk stops
  // once the next cell begins beyond it.
  template <class Visit>
  void walkRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, Visit&& visit) const;

 private:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };
  struct Slot {
    CellRange range;
    bool present = false;
    bool oversized = false;
  };
  struct KeyHash {
    size_t operator()(std::uint64_t key) const {
      return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 17);
    }
  };

  static std::uint64_t key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
  }
  int cellOf(float coordinate) const;
  CellRange rangeOf(const Aabb& bounds) const;
  bool isOversized(const CellRange& range) const;
  void addToCells(std::uint32_t id, const CellRange& range);
  void removeFromCells(std::uint32_t id, const CellRange& range);
  void addOversized(std::uint32_t id);
  void removeOversized(std::uint32_t id);
  // Visit stamps: a body spanning several cells is handed out once per query.
  void beginVisit() const;
  bool firstVisit(std::uint32_t id) const;
  template <class Visit>
  void visitCell(int x, int z, Visit& visit) const;

  float cellSize_;
  float inverseCellSize_;
  int maxCellsPerBody_;
  std::vector<Slot> slots_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>, KeyHash> cells_;
  std::vector<std::uint32_t> oversized_;
  // Cells ever occupied, so a long ray walks only where bodies can be.
  CellRange occupied_;
  mutable std::vector<std::uint32_t> stamps_;
  mutable std::uint32_t stamp_ = 0;
};

template <class Visit>
void SpatialGrid::visitCell(int x, int z, Visit& visit) const {
  auto found = cells_.find(key(x, z));
  if (found == cells_.end()) return;
  for (std::uint32_t id : found->second) {
    if (firstVisit(id)) visit(id);
  }
}

template <class Visit>
void SpatialGrid::query(const Aabb& bounds, Visit&& visit) const {
  beginVisit();
  for (std::uint32_t id : oversized_) visit(id);
  CellRange range = rangeOf(bounds);
  range.x0 = std::max(range.x0, occupied_.x0);
  range.z0 = std::max(range.z0, occupied_.z0);
  range.x1 = std::min(range.x1, occupied_.x1);
  range.z1 = std::min(range.z1, occupied_.z1);
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int z = range.z0; z <= range.z1; ++z) visitCell(x, z, visit);
  }
}

template <class Visit>
void SpatialGrid::walkRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                          Visit&& visit) const {
  beginVisit();
  float best = maxDistance;
  for (std::uint32_t id : oversized_) best = visit(id);
  if (occupied_.x1 < occupied_.x0) return;

  // Clip the ray to the occupied cells, seen from above.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float lowX = static_cast<float>(occupied_.x0) * cellSize_;
  float highX = static_cast<float>(occupied_.x1 + 1) * cellSize_;
  float lowZ = static_cast<float>(occupied_.z0) * cellSize_;
  float highZ = static_cast<float>(occupied_.z1 + 1) * cellSize_;
  float t0 = 0.0f, t1 = best;
  auto clip = [&](float o, float d, float low, float high) {
    if (std::abs(d) < 1e-12f) return o >= low && o <= high;
    float near = (low - o) / d, far = (high - o) / d;
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    return t0 <= t1;
  };
  if (!clip(origin.x, direction.x, lowX, highX) || !clip(origin.z, direction.z, lowZ, highZ)) {
    return;
  }

  int x = std::clamp(cellOf(origin.x + direction.x * t0), occupied_.x0, occupied_.x1);
  int z = std::clamp(cellOf(origin.z + direction.z * t0), occupied_.z0, occupied_.z1);
  int stepX = direction.x > 0.0f ? 1 : -1, stepZ = direction.z > 0.0f ? 1 : -1;
  auto firstBoundary = [&](float o, float d, int cell) {
    if (std::abs(d) < 1e-12f) return kInfinity;
    return (static_cast<float>(d > 0.0f ? cell + 1 : cell) * cellSize_ - o) / d;
  };
  float nextX = firstBoundary(origin.x, direction.x, x);
  float nextZ = firstBoundary(origin.z, direction.z, z);
  float deltaX = std::abs(direction.x) < 1e-12f ? kInfinity : cellSize_ / std::abs(direction.x);
  float deltaZ = std::abs(direction.z) < 1e-12f ? kInfinity : cellSize_ / std::abs(direction.z);
  float cellEntry = t0;
  while (cellEntry <= std::min(best, t1)) {
    auto found = cells_.find(key(x, z));
    if (found != cells_.end()) {
      for (std::uint32_t id : found->second) {
        if (firstVisit(id)) best = visit(id);
      }
    }
    if (nextX < nextZ) {
      cellEntry = nextX;
      nextX += deltaX;
      x += stepX;
    } else {
      cellEntry = nextZ;
      nextZ += deltaZ;
      z += stepZ;
    }
    if (x < occupied_.x0 || x > occupied_.x1 || z < occupied_.z0 || z > occupied_.z1) return;
  }
}

}  // namespace engine::physics::detail
