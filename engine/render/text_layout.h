// Text layout: turns a string into glyph quads in the text's own plane, ready to draw.
//
// Units: characterSize is the height of a line from ascent to descent in local units (world
// units for a 3D label). Lines are split at '\n' and advance by the font's line height times
// lineSpacing. The anchor puts the block's upper/middle/lower edge and left/centre/right edge
// at the origin; each line is aligned to the anchor's side. x runs right, y up; the text faces
// -Z, towards a camera looking along +Z. Text is UTF-8; characters the atlas lacks show as '?'.
#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextStyle {
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
};

struct GlyphQuad {
  glm::vec2 min{0.0f}, max{0.0f};      // local units
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // uvMin at the glyph's top-left
};

struct TextBounds {
  glm::vec2 min{0.0f}, max{0.0f};  // the block's box: line advances by ascent..descent
};

// Replaces the contents of `quads` (keeping its capacity) and returns the block's box.
TextBounds layoutText(const FontAtlas& atlas, std::string_view text, const TextStyle& style,
                      std::vector<GlyphQuad>& quads);

}  // namespace engine
