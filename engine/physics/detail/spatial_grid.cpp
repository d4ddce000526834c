/*
 * Maintains the record of which cells each body is filed under, for the header's query and ray
 * walk to read. A body's slot remembers its cell range and whether it went to the oversized list.
 * Removal works from that stored range, not from new bounds, so the slot and the lists must change
 * together.
 */
#include "engine/physics/detail/spatial_grid.h"

#include <algorithm>

namespace engine::physics::detail {

// A cell size that is zero, negative or NaN falls back to 4, so the inverse below is never a
// division by zero.
SpatialGrid::SpatialGrid(float cellSize, int maxCellsPerBody)
    : cellSize_(cellSize > 0.0f ? cellSize : 4.0f),
      inverseCellSize_(1.0f / cellSize_),
      maxCellsPerBody_(std::max(1, maxCellsPerBody)) {}

int SpatialGrid::cellOf(float coordinate) const {
  // Clamped so that absurd coordinates cannot overflow; such bodies simply share edge cells.
  constexpr float kLimit = 1 << 30;
  return static_cast<int>(std::clamp(std::floor(coordinate * inverseCellSize_), -kLimit, kLimit));
}

// Both ends are inclusive: with cells of 4, bounds from 3 to 8 give cells 0 to 2.
SpatialGrid::CellRange SpatialGrid::rangeOf(const Aabb& bounds) const {
  return {cellOf(bounds.min.x), cellOf(bounds.min.z), cellOf(bounds.max.x), cellOf(bounds.max.z)};
}

// Counted in 64 bits, since clamped ranges can be over two billion cells wide.
bool SpatialGrid::isOversized(const CellRange& range) const {
  auto width = static_cast<std::int64_t>(range.x1) - range.x0 + 1;
  auto depth = static_cast<std::int64_t>(range.z1) - range.z0 + 1;
  return width * depth > maxCellsPerBody_;
}

void SpatialGrid::insert(std::uint32_t id, const Aabb& bounds) {
  if (id >= slots_.size()) {
    slots_.resize(id + 1);
    stamps_.resize(id + 1, 0);
  }
  Slot& slot = slots_[id];
  // Inserting a present id files it afresh instead of listing it twice.
  if (slot.present) remove(id);
  slot.present = true;
  slot.range = rangeOf(bounds);
  slot.oversized = isOversized(slot.range);
  if (slot.oversized) {
    addOversized(id);
  } else {
    addToCells(id, slot.range);
  }
}

void SpatialGrid::move(std::uint32_t id, const Aabb& bounds) {
  if (id >= slots_.size() || !slots_[id].present) {
    insert(id, bounds);
    return;
  }
  Slot& slot = slots_[id];
  CellRange range = rangeOf(bounds);
  if (range == slot.range) return;
  bool oversized = isOversized(range);
  // The old listing is undone with the old range before the new one is made; a body that stays
  // oversized keeps its entry and only its range changes.
  if (slot.oversized) {
    if (!oversized) removeOversized(id);
  } else {
    removeFromCells(id, slot.range);
  }
  if (oversized) {
    if (!slot.oversized) addOversized(id);
  } else {
    addToCells(id, range);
  }
  slot.range = range;
  slot.oversized = oversized;
}

void SpatialGrid::remove(std::uint32_t id) {
  if (id >= slots_.size() || !slots_[id].present) return;
  Slot& slot = slots_[id];
  if (slot.oversized) {
    removeOversized(id);
  } else {
    removeFromCells(id, slot.range);
  }
  slot = Slot{};
}

void SpatialGrid::addToCells(std::uint32_t id, const CellRange& range) {
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int z = range.z0; z <= range.z1; ++z) cells_[key(x, z)].push_back(id);
  }
  // x1 below x0 marks that no cell has been used yet. Removal does not shrink this range, so it
  // may be larger than needed but still covers each listed cell.
  if (occupied_.x1 < occupied_.x0) {
    occupied_ = range;
  } else {
    occupied_.x0 = std::min(occupied_.x0, range.x0);
    occupied_.z0 = std::min(occupied_.z0, range.z0);
    occupied_.x1 = std::max(occupied_.x1, range.x1);
    occupied_.z1 = std::max(occupied_.z1, range.z1);
  }
}

void SpatialGrid::removeFromCells(std::uint32_t id, const CellRange& range) {
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int z = range.z0; z <= range.z1; ++z) {
      auto found = cells_.find(key(x, z));
      if (found == cells_.end()) continue;
      std::vector<std::uint32_t>& ids = found->second;
      auto at = std::find(ids.begin(), ids.end(), id);
      // Order within a cell does not matter, so the last id fills the gap.
      if (at != ids.end()) {
        *at = ids.back();
        ids.pop_back();
      }
      if (ids.empty()) cells_.erase(found);
    }
  }
}

void SpatialGrid::addOversized(std::uint32_t id) {
  oversized_.push_back(id);
}

void SpatialGrid::removeOversized(std::uint32_t id) {
  auto at = std::find(oversized_.begin(), oversized_.end(), id);
  if (at != oversized_.end()) oversized_.erase(at);
}

// Raising the stamp makes old marks stale without clearing them. On wrap to 0 they are cleared, or
// old marks could match again. Visits share this state, so one must end before another begins.
void SpatialGrid::beginVisit() const {
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
}

// The id must have been inserted at some time, which is what sizes stamps_.
bool SpatialGrid::firstVisit(std::uint32_t id) const {
  if (stamps_[id] == stamp_) return false;
  stamps_[id] = stamp_;
  return true;
}

}  // namespace engine::physics::detail
