// Widgets: the house style of the interface, shared by every sprite. A candy surface is a
// glossy coloured face with a darker lip under it, a thick outline and a soft shadow; pressing
// sinks the face onto its lip and darkens it, inside the same picture size so a pressed sprite
// swaps in place. Labels and icons on candy are white with the candy's outline colour.
#pragma once
#include <functional>
#include <string>

#include "tools/sprites/canvas.h"
#include "tools/sprites/palette.h"
#include "tools/sprites/text.h"

namespace sprites {

struct CandyLook {
  palette::Candy colours;
  bool pressed = false;
  float lip = 8.0f;      // height of the 3D edge at rest
  float outline = 5.0f;  // thickness of the dark outline
  bool shadow = true;
};

// How far the face moves down when pressed; content on the face moves with it.
float pressDepth(const CandyLook& look);

// Draws the surface for a face shape given at rest (its top position).
void drawCandy(Canvas& canvas, const Shape& face, const CandyLook& look);

// A shape painted in fill over an outline, with a soft drop shadow (labels, icons).
void drawInked(Canvas& canvas, const Shape& shape, Color fill, Color outline, float outlineWidth,
               float shadowAlpha = 0.3f);

// A white label with an outline, fitted into maxWidth.
void drawLabel(Canvas& canvas, const Font& font, const std::string& text, Vec2 centre, float size,
               float maxWidth, Color outline, Color fill = palette::kWhite);

// Icon content placed on a button: drawn at a centre and size, in the button's look (its
// outline colour, and dimmed when pressed).
using IconPainter = std::function<void(Canvas&, Vec2 centre, float size, const CandyLook& look)>;
// Paints a one-colour icon shape white with the look's outline colour.
IconPainter inkIcon(std::function<Shape(Vec2, float)> shape);
// Wraps a multi-coloured icon of icons.h.
IconPainter colourIcon(std::function<void(Canvas&, Vec2, float, float)> draw);

// A pill-shaped button with an optional icon on the left and room for a label, which the game
// writes over it in the player's language.
Canvas textButton(const CandyLook& look, int width, int height, const IconPainter& icon = nullptr);
// Where a textButton's label goes ("label": the face right of the icon, at rest), in pixels
// from the top-left corner.
struct LabelBox {
  float x = 0, y = 0, width = 0, height = 0;
};
LabelBox textButtonLabel(const CandyLook& look, int width, int height, bool hasIcon);
// A round icon button.
Canvas roundButton(const CandyLook& look, int diameter, const IconPainter& icon);

// Level tiles; the locked tile has the same outline and size, so it covers the open one, and
// shows its number greyed under a padlock.
Canvas levelTile(const Font& font, int level, const CandyLook& look, int size);
Canvas lockedTile(const Font& font, int level, bool pressed, int size);

// A cream panel with a coloured header ribbon, where the game writes the title.
struct PanelLayout {
  int width = 0, height = 0;
  float headerHeight = 78.0f;
  palette::Candy header;
};
Canvas panel(const PanelLayout& layout);
// The header ribbon's face, where the title goes.
LabelBox panelTitle(const PanelLayout& layout);
// A lighter inset strip inside a panel, where the game writes a line of text.
void drawSlot(Canvas& canvas, Vec2 centre, Vec2 halfSize);

}  // namespace sprites
