// The World's state, shared by the files that implement it (bodies, queries, the character
// controller). Not part of the public API.
#pragma once
#include <vector>

#include "engine/physics/detail/spatial_grid.h"
#include "engine/physics/detail/world_shape.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

namespace detail {

struct Body {
  std::uint32_t generation = 1;
  bool alive = false;
  Shape shape;
  Pose pose;
  bool trigger = false;
  bool enabled = true;
  bool moving = false;
  std::uint32_t layer = 0;
  std::uint64_t user = 0;
  std::uint64_t group = 0;
  HeightRange fieldRange;
  WorldShape placed;
};

struct TriggerPair {
  BodyId trigger;
  BodyId other;
  friend auto operator<=>(const TriggerPair&, const TriggerPair&) = default;
};

}  // namespace detail

struct World::Impl {
  explicit Impl(const WorldSettings& settings)
      : grid(settings.cellSize, settings.maxCellsPerBody) {}

  detail::Body* find(BodyId id);
  const detail::Body* find(BodyId id) const;
  BodyId idOf(std::uint32_t index) const { return {index, bodies[index].generation}; }

  std::vector<detail::Body> bodies;
  std::vector<std::uint32_t> freeIndices;
  std::vector<std::uint32_t> movingBodies;
  detail::SpatialGrid grid;
  std::vector<detail::TriggerPair> previousPairs;
  std::vector<detail::TriggerPair> currentPairs;
  // Scratch for the character controller's obstacle list (the world is single-threaded).
  mutable std::vector<std::uint32_t> obstacles;
};

}  // namespace engine::physics
