// Manifest: sprites.json, the list of sprites beside their PNG files. For each sprite it gives
// the file, the size in pixels, pixels per unit (100: a 250 px wide button is 2.5 world units
// wide), the pivot as a fraction of the size from the bottom-left corner, and optional named
// areas (where the game writes text or places buttons on a panel) in pixels from the
// bottom-left corner with y up, like screen pixels. A strip of animation frames gives its
// frame count; frames lie side by side, left to right.
#pragma once
#include <string>
#include <vector>

#include "engine/core/expected.h"
#include "tools/sprites/catalogue.h"

namespace sprites {

constexpr int kPixelsPerUnit = 100;

struct ManifestEntry {
  const SpriteDef* def = nullptr;
  int width = 0, height = 0;
};

std::string manifestJson(const std::vector<ManifestEntry>& entries);
// The sprite names listed in a manifest file, in order.
engine::Expected<std::vector<std::string>> readManifestNames(const std::string& path);

}  // namespace sprites
