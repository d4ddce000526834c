// Icons: the pictograms on buttons, plates and panels. Each is placed by its centre and the
// size of the square it fills. One-colour icons are Shapes (painted white with an outline by
// the widgets); the few that need several colours draw themselves.
#pragma once
#include "tools/sprites/canvas.h"

namespace sprites::icons {

Shape playTriangle(Vec2 c, float s);
Shape star(Vec2 c, float s);
Shape check(Vec2 c, float s);
Shape house(Vec2 c, float s);
Shape speaker(Vec2 c, float s);
Shape speakerWaves(Vec2 c, float s);
Shape cross(Vec2 c, float s);
Shape pauseBars(Vec2 c, float s);
// Chunky arrow pointing along the angle (0 = right, pi/2 = down, -pi/2 = up).
Shape arrow(Vec2 c, float s, float angle);
Shape circularArrow(Vec2 c, float s);
Shape trophy(Vec2 c, float s);

// Multi-coloured icons. `dim` below 1 darkens them (pressed buttons).
void drawClock(Canvas& canvas, Vec2 c, float s, float dim = 1.0f);
void drawCarrot(Canvas& canvas, Vec2 c, float s, float dim = 1.0f);
void drawPadlock(Canvas& canvas, Vec2 c, float s, float dim = 1.0f);
void drawHorseshoe(Canvas& canvas, Vec2 c, float s, float dim = 1.0f, float angle = 0.0f);
void drawGoldStar(Canvas& canvas, Vec2 c, float s, float angle = 0.0f);
// A star not earned: a pale shape with a soft outline, the same size as the gold one.
void drawEmptyStar(Canvas& canvas, Vec2 c, float s);

}  // namespace sprites::icons
