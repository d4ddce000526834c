/*
 * Paints buttons, level tiles, panels and slots, and works out the rectangles where their text
 * belongs. Shapes are functions from a point to a distance, negative inside, so outlines, lips and
 * highlights are made by growing, moving and combining one face shape. A button or tile derives
 * its resting face from the look and the picture size, has drawCandy paint it, and then adds its
 * content, lowered by pressDepth. Later fills cover earlier ones, so the order of calls is the
 * order of layers. The rectangle functions share or repeat the painters' geometry and must change
 * with them.
 */
#include "tools/sprites/widgets.h"

#include <algorithm>
#include <cmath>

#include "tools/sprites/icons.h"

namespace sprites {

namespace {

constexpr float kPressedDim = 0.86f;

struct Box {
  float top = 0, bottom = 0;
};

// Vertical extent of a shape inside the canvas, found on a coarse grid.
Box verticalExtent(const Shape& shape, const Canvas& canvas) {
  // The box starts inside out. If no sample lies inside the shape it stays that way, and
  // drawCandy's lower limit of 1 turns the negative height into a usable one.
  Box box{1e9f, -1e9f};
  // Testing every second pixel can miss the true edge by a pixel or two, which is fine for placing
  // gradients and highlights but not for exact layout.
  for (int y = 0; y < canvas.height(); y += 2) {
    for (int x = 0; x < canvas.width(); x += 2) {
      if (shape(Vec2(x, y)) < 0.0f) {
        box.top = std::min(box.top, static_cast<float>(y));
        box.bottom = std::max(box.bottom, static_cast<float>(y));
      }
    }
  }
  return box;
}

// The face dragged straight down from offset `from` to offset `to`: the body under the face.
Shape sweptDown(const Shape& face, float from, float to) {
  // Copies lie at most 2 pixels apart: a sweep from 0 to 8 uses five, at 0, 2, 4, 6 and 8. The
  // minimum of two keeps steps - 1 from being zero when both offsets are equal.
  const int steps = std::max(2, static_cast<int>(std::ceil((to - from) / 2.0f)) + 1);
  return [=](Vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < steps; ++i) {
      const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps - 1);
      // The smallest distance to any copy is the distance to their union, so the copies merge into
      // one solid body.
      d = std::min(d, face(p - Vec2(0.0f, t)));
    }
    return d;
  };
}

}  // namespace

// A lip of 8 gives a sink of 5.6, so 2.4 pixels of lip still show under a pressed face.
float pressDepth(const CandyLook& look) {
  return look.pressed ? look.lip * 0.7f : 0.0f;
}

void drawCandy(Canvas& canvas, const Shape& face, const CandyLook& look) {
  const float depth = pressDepth(look);
  const float dim = look.pressed ? kPressedDim : 1.0f;
  const palette::Candy& c = look.colours;
  // The sweep ends at look.lip whether pressed or not. Only the top edge moves, so the bottom of
  // the button stays put.
  const Shape body = sweptDown(face, depth, look.lip);
  const Shape top = moved(face, Vec2(0.0f, depth));

  if (look.shadow) {
    const float drop = look.pressed ? 2.0f : 5.0f;
    canvas.fill(moved(grow(body, look.outline), Vec2(0.0f, drop)), palette::kShadow, 7.0f);
  }
  canvas.fill(grow(body, look.outline), shade(c.outline, dim));
  canvas.fill(body, shade(c.lip, dim));

  const Box box = verticalExtent(top, canvas);
  const float h = std::max(1.0f, box.bottom - box.top);
  canvas.fill(
      top, verticalGradient(box.top, shade(c.light, dim), box.top + h * 0.85f, shade(c.face, dim)));
  // A darker crescent along the bottom of the face rounds it off.
  canvas.fill(cut(top, moved(top, Vec2(0.0f, -h * 0.09f))), withAlpha(shade(c.lip, dim), 0.45f),
              2.0f);
  // Gloss: the inset face intersected with itself lifted up gives a lens in the top half.
  const float inset = std::max(3.0f, h * 0.08f);
  // For a face 50 high the inset is 4, leaving 42 pixels from 4 to 46. Lifted by 25, it overlaps
  // itself from 4 to 21, which ends just before the gloss gradient does at 22.5.
  const Shape inner = grow(top, -inset);
  const Shape gloss = intersect(inner, moved(inner, Vec2(0.0f, -h * 0.5f)));
  canvas.fill(gloss,
              verticalGradient(box.top, withAlpha(palette::kWhite, 0.6f), box.top + h * 0.45f,
                               withAlpha(palette::kWhite, 0.08f)),
              1.5f);
}

void drawInked(Canvas& canvas, const Shape& shape, Color fill, Color outline, float outlineWidth,
               float shadowAlpha) {
  if (shadowAlpha > 0.0f) {
    canvas.fill(moved(grow(shape, outlineWidth), Vec2(0.0f, outlineWidth * 0.7f + 1.0f)),
                withAlpha(palette::kShadow, shadowAlpha), 3.0f);
  }
  // The outline colour is laid under the whole shape, not just round it, so a translucent fill
  // would let it show through.
  canvas.fill(grow(shape, outlineWidth), outline);
  canvas.fill(shape, fill);
}

void drawLabel(Canvas& canvas, const Font& font, const std::string& text, Vec2 centre, float size,
               float maxWidth, Color outline, Color fill) {
  // The size is fitted before the outline is chosen, so a label that had to shrink gets a thinner
  // outline too, down to 2.5. The outline is not counted in maxWidth.
  const float fitted = font.fitSize(text, size, maxWidth);
  const float outlineWidth = std::max(2.5f, fitted * 0.1f);
  // Font::line keeps distances exact only up to the width passed here; the extra 4 pixels cover
  // the soft edge of the shadow beyond the outline.
  drawInked(canvas, font.line(text, fitted, centre, outlineWidth + 4.0f), fill, outline,
            outlineWidth);
}

// The shape function is kept and called at each painting. It must not be empty: calling an empty
// std::function throws, and that would happen when the icon is painted, not here.
IconPainter inkIcon(std::function<Shape(Vec2, float)> shape) {
  return [shape = std::move(shape)](Canvas& canvas, Vec2 c, float s, const CandyLook& look) {
    const float dim = look.pressed ? kPressedDim : 1.0f;
    drawInked(canvas, shape(c, s), shade(palette::kWhite, dim), shade(look.colours.outline, dim),
              std::max(2.5f, s * 0.09f));
  };
}

IconPainter colourIcon(std::function<void(Canvas&, Vec2, float, float)> draw) {
  // A multi-coloured icon picks its own colours, so it gets the dimming factor as its last
  // argument instead of the look.
  return [draw = std::move(draw)](Canvas& canvas, Vec2 c, float s, const CandyLook& look) {
    draw(canvas, c, s, look.pressed ? kPressedDim : 1.0f);
  };
}

namespace {

struct PillGeometry {
  float margin, faceH;
  Vec2 centre;
};

// The lip is subtracted once because it lies only below the face. A 300 by 100 button with outline
// 5 and lip 8 has margin 9, a face 74 high and its centre at (150, 46). The height must exceed two
// margins plus the lip, or no face is left.
PillGeometry pillGeometry(const CandyLook& look, int width, int height) {
  const float margin = look.outline + 4.0f;
  const float faceH = static_cast<float>(height) - 2.0f * margin - look.lip;
  return {margin, faceH, Vec2(static_cast<float>(width) * 0.5f, margin + faceH * 0.5f)};
}

}  // namespace

Canvas textButton(const CandyLook& look, int width, int height, const IconPainter& icon) {
  Canvas canvas(width, height);
  const PillGeometry g = pillGeometry(look, width, height);
  const float w = static_cast<float>(width);
  const Shape face =
      roundedBox(g.centre, Vec2(w * 0.5f - g.margin, g.faceH * 0.5f), g.faceH * 0.5f);
  drawCandy(canvas, face, look);
  if (icon) {
    const Vec2 iconCentre(g.margin + g.faceH * 0.62f, g.centre.y);
    icon(canvas, iconCentre + Vec2(0.0f, pressDepth(look)), g.faceH * 0.62f, look);
  }
  return canvas;
}

// Ignores look.pressed, so a pressed button reports the same rectangle. For a 300 by 100 button
// with the default look, the label runs from about x = 86 with an icon, or 35 without, to 265.
LabelBox textButtonLabel(const CandyLook& look, int width, int height, bool hasIcon) {
  const PillGeometry g = pillGeometry(look, width, height);
  const float iconSize = g.faceH * 0.62f;
  const float left =
      hasIcon ? g.margin + g.faceH * 0.62f + iconSize * 0.68f : g.margin + g.faceH * 0.35f;
  const float right = static_cast<float>(width) - g.margin - g.faceH * 0.35f;
  return {left, g.centre.y - g.faceH * 0.5f, right - left, g.faceH};
}

Canvas roundButton(const CandyLook& look, int diameter, const IconPainter& icon) {
  Canvas canvas(diameter, diameter);
  const float margin = look.outline + 4.0f;
  const float r = (static_cast<float>(diameter) - 2.0f * margin - look.lip) * 0.5f;
  const Vec2 centre(static_cast<float>(diameter) * 0.5f, margin + r);
  drawCandy(canvas, circle(centre, r), look);
  // Unlike in textButton, the icon is called without a test, so a painter must be given.
  icon(canvas, centre + Vec2(0.0f, pressDepth(look)), r * 1.15f, look);
  return canvas;
}

namespace {

// Both tiles get their face from here, so they line up when outline and lip agree. lockedTile
// keeps the CandyLook defaults, which an open tile beneath it must share. Both output pointers are
// written and must not be null.
Shape tileFace(int size, const CandyLook& look, Vec2* centreOut, float* sideOut) {
  const float margin = look.outline + 4.0f;
  const float side = static_cast<float>(size) - 2.0f * margin - look.lip;
  const Vec2 centre(static_cast<float>(size) * 0.5f, margin + side * 0.5f);
  *centreOut = centre;
  *sideOut = side;
  return roundedBox(centre, Vec2(side * 0.5f), side * 0.26f);
}

}  // namespace

Canvas levelTile(const Font& font, int level, const CandyLook& look, int size) {
  Canvas canvas(size, size);
  Vec2 centre;
  float side = 0;
  // tileFace also sets centre and side, which the label below needs, so this call has to come
  // first.
  drawCandy(canvas, tileFace(size, look, &centre, &side), look);
  const float dim = look.pressed ? kPressedDim : 1.0f;
  drawLabel(canvas, font, std::to_string(level), centre + Vec2(0.0f, pressDepth(look)), side * 0.8f,
            side * 0.8f, shade(look.colours.outline, dim), shade(palette::kWhite, dim));
  return canvas;
}

Canvas lockedTile(const Font& font, int level, bool pressed, int size) {
  Canvas canvas(size, size);
  // No shadow: the open tile underneath already casts it.
  CandyLook look{palette::kGrey, pressed};
  look.shadow = false;
  Vec2 centre;
  float side = 0;
  drawCandy(canvas, tileFace(size, look, &centre, &side), look);
  const float dim = pressed ? kPressedDim : 1.0f;
  const Vec2 face = centre + Vec2(0.0f, pressDepth(look));
  // The number stays readable but faded, pressed into the grey.
  const std::string number = std::to_string(level);
  const float textSize = font.fitSize(number, side * 0.7f, side * 0.7f);
  const Shape digits = font.line(number, textSize, face + Vec2(-side * 0.1f, -side * 0.08f), 4.0f);
  // The pale copy lies 2 pixels lower and goes down first, so only a light lower edge shows under
  // the digits, as if they were engraved.
  canvas.fill(moved(digits, Vec2(0.0f, 2.0f)), withAlpha(shade(palette::kWhite, dim), 0.7f));
  canvas.fill(digits, shade(palette::kGrey.lip, dim * 0.9f));
  icons::drawPadlock(canvas, face + Vec2(side * 0.2f, side * 0.14f), side * 0.5f, dim);
  return canvas;
}

namespace {

constexpr float kPanelMargin = 12.0f;

CandyLook headerLook(const PanelLayout& layout) {
  CandyLook look{layout.header};
  look.lip = 6.0f;
  look.outline = 5.0f;
  look.shadow = false;
  return look;
}

}  // namespace

// Repeats the header geometry of panel(), then takes half the header's height off each end to stay
// clear of the rounded parts. At 560 wide with a 78 header this gives x = 66, y = 26 and 428 by
// 64.
LabelBox panelTitle(const PanelLayout& layout) {
  const float w = static_cast<float>(layout.width);
  const float headerTop = kPanelMargin + 14.0f;
  const float headerH = layout.headerHeight - headerLook(layout).lip - 8.0f;
  const float halfWidth = w * 0.5f - kPanelMargin - 22.0f - headerH * 0.5f;
  return {w * 0.5f - halfWidth, headerTop, 2.0f * halfWidth, headerH};
}

Canvas panel(const PanelLayout& layout) {
  Canvas canvas(layout.width, layout.height);
  const float margin = kPanelMargin;
  const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  // The body ends 16 pixels above the bottom edge but starts 12 below the top, which leaves extra
  // room for the shadow.
  const Shape body = roundedBox(Vec2(w * 0.5f, (h - 4.0f) * 0.5f),
                                Vec2(w * 0.5f - margin, (h - 4.0f) * 0.5f - margin), 36.0f);
  canvas.fill(moved(grow(body, 6.0f), Vec2(0.0f, 6.0f)), palette::kShadow, 10.0f);
  canvas.fill(grow(body, 6.0f), palette::kInk);
  canvas.fill(body, verticalGradient(margin, palette::kCream, h - margin, palette::kCreamDark));
  // A thin light rim just inside the outline, like a card's bevel, and a stitched border.
  canvas.fill(shell(grow(body, -5.0f), 1.5f), withAlpha(palette::kWhite, 0.8f));
  const Shape seam = shell(grow(body, -15.0f), 1.5f);
  canvas.fill(intersect(seam,
                        [](Vec2 p) {
                          // Dashes: a stripe pattern at 45 degrees cut along the border line.
                          const float u = std::fmod(p.x + p.y + 1000.0f, 14.0f);
                          // Negative, so painted, for u between 3.5 and 10.5: along a straight
                          // edge that is 7 pixels of dash and 7 of gap. Adding 1000 keeps the fmod
                          // argument positive, since fmod returns the sign of its first argument.
                          return std::abs(u - 7.0f) - 3.5f;
                        }),
              withAlpha(palette::kInk, 0.18f));

  const CandyLook look = headerLook(layout);
  const float headerTop = margin + 14.0f;
  const float headerH = layout.headerHeight - look.lip - 8.0f;
  const Vec2 headerCentre(w * 0.5f, headerTop + headerH * 0.5f);
  const Shape header =
      roundedBox(headerCentre, Vec2(w * 0.5f - margin - 22.0f, headerH * 0.5f), headerH * 0.5f);
  drawCandy(canvas, header, look);
  return canvas;
}

void drawSlot(Canvas& canvas, Vec2 centre, Vec2 halfSize) {
  // The corner radius never exceeds half the height: a slot of half-height 31 gets 18, and one of
  // 10 gets fully round ends.
  const Shape slot = roundedBox(centre, halfSize, std::min(halfSize.y, 18.0f));
  canvas.fill(grow(slot, 2.0f), withAlpha(palette::kInk, 0.25f));
  canvas.fill(slot, rgb(0xf6e7c4));
  // Cutting away a copy moved 4 pixels down leaves a sliver along the top edge, which reads as
  // shade falling into a recess.
  canvas.fill(cut(slot, moved(slot, Vec2(0.0f, 4.0f))), withAlpha(palette::kInk, 0.12f), 2.0f);
}

}  // namespace sprites
