/*
 * Builds pictograms from distance shapes whose proportions are fractions of the icon size s,
 * measured from the centre c with y pointing down, so they scale with s. The one-colour functions
 * only return a Shape and paint nothing. The draw functions paint straight onto the canvas from
 * back to front: parts that need an ink rim go through inked, and details are filled directly on
 * top. Later fills cover earlier ones, so the order of calls is part of each picture.
 */
#include "tools/sprites/icons.h"

#include <algorithm>
#include <cmath>

#include "tools/sprites/palette.h"

namespace sprites::icons {

namespace {

// Points given in a unit box around the centre, scaled to the icon size.
std::vector<Vec2> place(Vec2 c, float s, std::initializer_list<Vec2> unit) {
  std::vector<Vec2> out;
  for (Vec2 u : unit) out.push_back(c + u * s);
  return out;
}

// Six percent of the size, but at least 2 pixels: 100 gives 6, while 20 gives 2 instead of 1.2, so
// small icons keep a visible rim.
float outlineFor(float s) {
  return std::max(2.0f, s * 0.06f);
}

// Paints a shape in its colour over a thick outline of ink.
void inked(Canvas& canvas, const Shape& shape, const Paint& paint, float outline, float dim) {
  // The grown ink shape also lies under the whole interior, so it must be painted first. Only the
  // rim outside the shape stays visible, and a translucent paint would let ink show through.
  canvas.fill(grow(shape, outline), shade(palette::kInk, dim));
  canvas.fill(shape, [&](Vec2 p) { return shade(paint(p), dim); });
}

}  // namespace

// The corners average x = -0.04, which keeps the visual weight near c although the point reaches
// 0.4 and the back only -0.26.
Shape playTriangle(Vec2 c, float s) {
  return roundedPolygon(place(c, s, {{-0.26f, -0.38f}, {0.4f, 0.0f}, {-0.26f, 0.38f}}), s * 0.07f);
}

// A five-pointed star reaches its full radius upward but only about 0.81 of it downward. Moving
// the centre down by 0.04 evens this out: before rounding it spans about -0.48 to 0.46.
Shape star(Vec2 c, float s) {
  return sprites::star(c + Vec2(0, s * 0.04f), s * 0.52f, s * 0.24f, 5, s * 0.05f);
}

Shape check(Vec2 c, float s) {
  const float r = s * 0.11f;
  // Both strokes share the point (-0.1, 0.26) and the same radius, so their round ends merge into
  // a smooth elbow.
  return unite(capsule(c + s * Vec2(-0.32f, 0.02f), c + s * Vec2(-0.1f, 0.26f), r),
               capsule(c + s * Vec2(-0.1f, 0.26f), c + s * Vec2(0.34f, -0.28f), r));
}

Shape house(Vec2 c, float s) {
  const Shape roof =
      roundedPolygon(place(c, s, {{-0.5f, 0.02f}, {0.0f, -0.44f}, {0.5f, 0.02f}}), s * 0.06f);
  const Shape body = roundedBox(c + s * Vec2(0.0f, 0.16f), s * Vec2(0.32f, 0.28f), s * 0.05f);
  // The door reaches y = 0.46, past the bottom of the body at 0.44, so the cut opens through the
  // lower edge instead of leaving a sill.
  const Shape door = roundedBox(c + s * Vec2(0.0f, 0.3f), s * Vec2(0.09f, 0.16f), s * 0.05f);
  return cut(unite(roof, body), door);
}

Shape speaker(Vec2 c, float s) {
  const Shape box = roundedBox(c + s * Vec2(-0.3f, 0.0f), s * Vec2(0.12f, 0.15f), s * 0.04f);
  const Shape cone = roundedPolygon(
      place(c, s, {{-0.24f, -0.15f}, {0.04f, -0.38f}, {0.04f, 0.38f}, {-0.24f, 0.15f}}), s * 0.04f);
  return unite(box, cone);
}

// Arcs centred on the mouth of the speaker's cone, reaching 0.85 radians either side of straight
// right. They are a separate shape, so the speaker can be painted without them.
Shape speakerWaves(Vec2 c, float s) {
  const Vec2 o = c + s * Vec2(0.04f, 0.0f);
  return unite(arc(o, s * 0.2f, s * 0.055f, -0.85f, 0.85f),
               arc(o, s * 0.37f, s * 0.055f, -0.85f, 0.85f));
}

Shape cross(Vec2 c, float s) {
  const float r = s * 0.12f, k = s * 0.34f;
  return unite(capsule(c + Vec2(-k, -k), c + Vec2(k, k), r),
               capsule(c + Vec2(-k, k), c + Vec2(k, -k), r));
}

Shape pauseBars(Vec2 c, float s) {
  return unite(roundedBox(c + s * Vec2(-0.17f, 0.0f), s * Vec2(0.11f, 0.36f), s * 0.06f),
               roundedBox(c + s * Vec2(0.17f, 0.0f), s * Vec2(0.11f, 0.36f), s * 0.06f));
}

Shape arrow(Vec2 c, float s, float angle) {
  const Shape right = roundedPolygon(place(c, s,
                                           {{-0.42f, -0.14f},
                                            {0.0f, -0.14f},
                                            {0.0f, -0.4f},
                                            {0.44f, 0.0f},
                                            {0.0f, 0.4f},
                                            {0.0f, 0.14f},
                                            {-0.42f, 0.14f}}),
                                     s * 0.05f);
  // The outline is modelled pointing right, so the angle is the turn from that direction, about c.
  return turned(right, c, angle);
}

Shape circularArrow(Vec2 c, float s) {
  const float r = s * 0.3f, t = s * 0.09f;
  const float a0 = -kPi / 2.0f + 0.55f;
  // Starts just right of the top and sweeps about 292 degrees clockwise, ending at the upper left.
  // The rest of the circle is left open for the head.
  const float a1 = a0 + 1.62f * kPi;
  const Vec2 radial(std::cos(a1), std::sin(a1));
  // The radial direction turned a quarter in the sense of increasing angle, so the head points
  // onward along the sweep. Swapping the signs would make it point back into the arc.
  const Vec2 tangent(-radial.y, radial.x);
  const Vec2 tip = c + radial * r;
  const Shape head = roundedPolygon(
      {tip + tangent * (s * 0.22f), tip + radial * (s * 0.22f), tip - radial * (s * 0.22f)},
      s * 0.03f);
  return unite(arc(c, r, t, a0, a1), head);
}

Shape trophy(Vec2 c, float s) {
  const Shape cup = roundedPolygon(place(c, s,
                                         {{-0.34f, -0.44f},
                                          {0.34f, -0.44f},
                                          {0.28f, -0.12f},
                                          {0.1f, 0.04f},
                                          {-0.1f, 0.04f},
                                          {-0.28f, -0.12f}}),
                                   s * 0.07f);
  // Each handle is the outer half of a ring: angles from pi/2 to 3pi/2 face left, and -pi/2 to
  // pi/2 face right. Their ends run into the sides of the cup.
  const Shape handles =
      unite(arc(c + s * Vec2(-0.32f, -0.26f), s * 0.13f, s * 0.05f, kPi * 0.5f, kPi * 1.5f),
            arc(c + s * Vec2(0.32f, -0.26f), s * 0.13f, s * 0.05f, -kPi * 0.5f, kPi * 0.5f));
  // The stem spans y = 0.02 to 0.22, overlapping the cup (down to 0.04) and the base (from 0.21),
  // so an outline drawn around the union has no seams between them.
  const Shape stem = roundedBox(c + s * Vec2(0.0f, 0.12f), s * Vec2(0.06f, 0.1f), s * 0.02f);
  const Shape base = roundedBox(c + s * Vec2(0.0f, 0.3f), s * Vec2(0.24f, 0.09f), s * 0.04f);
  return unite({cup, handles, stem, base});
}

void drawClock(Canvas& canvas, Vec2 c, float s, float dim) {
  const float o = outlineFor(s);
  // Two little alarm bells make it read as a clock even at small sizes.
  for (float side : {-1.0f, 1.0f}) {
    const Shape bell = intersect(circle(c + s * Vec2(side * 0.3f, -0.34f), s * 0.15f),
                                 halfPlaneY(c.y - s * 0.3f, true));
    inked(canvas, turned(bell, c + s * Vec2(side * 0.3f, -0.34f), side * 0.5f),
          solid(palette::kRed.face), o, dim);
  }
  const Shape face = circle(c + s * Vec2(0.0f, 0.04f), s * 0.42f);
  // Painted after the bells so that the face covers their inner ends. The smaller white disc that
  // follows leaves a red rim 0.1 s wide.
  inked(canvas, face, solid(palette::kRed.face), o, dim);
  const Vec2 fc = c + s * Vec2(0.0f, 0.04f);
  canvas.fill(circle(fc, s * 0.32f), shade(palette::kWhite, dim));
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi / 2.0f;
    const Vec2 d(std::cos(a), std::sin(a));
    canvas.fill(capsule(fc + d * (s * 0.24f), fc + d * (s * 0.28f), s * 0.025f),
                shade(palette::kInk, dim));
  }
  canvas.fill(capsule(fc, fc + s * Vec2(0.0f, -0.2f), s * 0.04f), shade(palette::kInk, dim));
  canvas.fill(capsule(fc, fc + s * Vec2(0.14f, 0.05f), s * 0.04f), shade(palette::kInk, dim));
  canvas.fill(circle(fc, s * 0.05f), shade(palette::kRed.lip, dim));
}

void drawCarrot(Canvas& canvas, Vec2 c, float s, float dim) {
  const float o = outlineFor(s);
  const float tilt = -0.6f;
  const Vec2 pivot = c;
  // Maps upright unit coordinates to the tilted carrot on the canvas. It moves points only, so the
  // axis-aligned leaf ellipses must also be turned about their own centres.
  auto local = [&](Vec2 u) { return pivot + rotate(u * s, tilt); };
  const Shape leaves = unite(
      {turned(ellipse(local({0.0f, -0.4f}), s * Vec2(0.07f, 0.16f)), local({0.0f, -0.4f}), tilt),
       turned(ellipse(local({-0.1f, -0.36f}), s * Vec2(0.06f, 0.14f)), local({-0.1f, -0.36f}),
              tilt - 0.6f),
       turned(ellipse(local({0.1f, -0.36f}), s * Vec2(0.06f, 0.14f)), local({0.1f, -0.36f}),
              tilt + 0.6f)});
  inked(canvas, leaves, solid(palette::kLeaf), o, dim);
  const Shape body = roundedPolygon({local({-0.2f, -0.26f}), local({0.2f, -0.26f}),
                                     local({0.03f, 0.48f}), local({-0.03f, 0.48f})},
                                    s * 0.09f);
  inked(
      canvas, body,
      [&](Vec2 p) {
        // Undoes the tilt and the scale, so the shading runs across the carrot rather than across
        // the canvas. The blend is 1 at x = -1/6, 0.5 on the axis and 0 at x = 1/6.
        const Vec2 q = rotate(p - pivot, -tilt) / s;
        return mix(palette::kCarrot, tint(palette::kCarrot, 0.35f),
                   std::clamp(0.5f - q.x * 3.0f, 0.0f, 1.0f));
      },
      o, dim);
  // The left end of each crease moves inward as the body narrows: x is -0.14 for y = -0.1 and
  // -0.07 for y = 0.25.
  for (float y : {-0.1f, 0.08f, 0.25f}) {
    canvas.fill(capsule(local({-0.12f + y * 0.2f, y}), local({0.0f, y + 0.02f}), s * 0.022f),
                shade(palette::kCarrotDark, dim));
  }
}

void drawPadlock(Canvas& canvas, Vec2 c, float s, float dim) {
  const float o = outlineFor(s);
  const Vec2 sc = c + s * Vec2(0.0f, -0.12f);
  // With y down, angles pi to 2pi form the upper half ring. The legs end at 0.04 below c, inside
  // the body that starts at -0.07, so the body must be painted afterwards to hide them.
  const Shape shackle =
      unite({arc(sc, s * 0.2f, s * 0.075f, kPi, 2.0f * kPi),
             capsule(sc + s * Vec2(-0.2f, 0.0f), sc + s * Vec2(-0.2f, 0.16f), s * 0.075f),
             capsule(sc + s * Vec2(0.2f, 0.0f), sc + s * Vec2(0.2f, 0.16f), s * 0.075f)});
  inked(canvas, shackle, verticalGradient(sc.y - s * 0.3f, rgb(0xe6eaf0), sc.y, rgb(0x9aa3ad)), o,
        dim);
  const Shape body = roundedBox(c + s * Vec2(0.0f, 0.18f), s * Vec2(0.32f, 0.25f), s * 0.08f);
  inked(canvas, body,
        verticalGradient(c.y - s * 0.07f, palette::kGoldLight, c.y + s * 0.43f, palette::kGoldDark),
        o, dim);
  const Shape hole = unite(circle(c + s * Vec2(0.0f, 0.13f), s * 0.07f),
                           roundedPolygon({c + s * Vec2(-0.05f, 0.14f), c + s * Vec2(0.05f, 0.14f),
                                           c + s * Vec2(0.07f, 0.3f), c + s * Vec2(-0.07f, 0.3f)},
                                          s * 0.015f));
  canvas.fill(hole, shade(palette::kInk, dim));
}

void drawHorseshoe(Canvas& canvas, Vec2 c, float s, float dim, float angle) {
  // Parts are modelled upright and turned about c together. Any new part must pass through this
  // too, or it will stay behind when angle is not zero.
  auto place = [&](const Shape& shape) { return turned(shape, c, angle); };
  const float o = outlineFor(s);
  // A U: the round toe at the bottom and two straight branches rising to the heels.
  const Vec2 toe = c + s * Vec2(0.0f, 0.08f);
  const float r = s * 0.3f, t = s * 0.095f;
  const Shape shoe = place(unite({arc(toe, r, t, 0.0f, kPi),
                                  capsule(toe + Vec2(-r, 0.0f), c + s * Vec2(-0.27f, -0.36f), t),
                                  capsule(toe + Vec2(r, 0.0f), c + s * Vec2(0.27f, -0.36f), t)}));
  // A paint receives canvas positions, so the gradient's end points are turned by hand to keep the
  // shading fixed to the shoe.
  const Vec2 light = c + rotate(Vec2(0.0f, -s * 0.4f), angle);
  const Vec2 dark = c + rotate(Vec2(0.0f, s * 0.45f), angle);
  inked(
      canvas, shoe,
      [=](Vec2 p) {
        // Projects p onto the line from light to dark: 0 at light, 0.5 halfway, 1 at dark. The
        // clamp holds the end colours beyond it.
        const float k = glm::dot(p - light, dark - light) / glm::dot(dark - light, dark - light);
        return mix(palette::kGoldLight, palette::kGoldDark, std::clamp(k, 0.0f, 1.0f));
      },
      o, dim);
  // A light band along the toe gives it a metal sheen; nail holes sit on the middle line.
  canvas.fill(place(arc(toe, s * 0.34f, s * 0.02f, 0.15f * kPi, 0.85f * kPi)),
              shade(withAlpha(palette::kWhite, 0.55f), dim));
  const Color nail = shade(palette::kGoldDark, dim * 0.7f);
  for (float side : {-1.0f, 1.0f}) {
    for (float a : {0.12f * kPi, 0.36f * kPi}) {
      // Mirrors the angle for the left side: 0.12 pi becomes 0.88 pi. The holes lie along the
      // radius, at the same 0.3 s as the toe's middle line.
      const float at = side > 0 ? a : kPi - a;
      const Vec2 d(std::cos(at), std::sin(at));
      const Vec2 p = toe + d * (s * 0.3f);
      canvas.fill(place(capsule(p - d * (s * 0.025f), p + d * (s * 0.025f), s * 0.022f)), nail);
    }
    const Vec2 top = c + s * Vec2(side * 0.285f, -0.2f);
    canvas.fill(place(capsule(top - Vec2(0, s * 0.025f), top + Vec2(0, s * 0.025f), s * 0.022f)),
                nail);
  }
}

void drawGoldStar(Canvas& canvas, Vec2 c, float s, float angle) {
  const float o = outlineFor(s);
  const Shape shape = turned(star(c, s), c, angle);
  // Unlike the horseshoe's, this gradient is not turned, so a tilted star is still lit from the
  // top of the picture.
  inked(canvas, shape,
        verticalGradient(c.y - s * 0.5f, palette::kGoldLight, c.y + s * 0.45f, palette::kGold), o,
        1.0f);
  // The inner star turns with the outer one, but the clipping line is applied after turning, so
  // the shine always ends on a horizontal edge.
  const Shape shine = intersect(
      turned(sprites::star(c + Vec2(0, s * 0.04f), s * 0.38f, s * 0.16f, 5, s * 0.04f), c, angle),
      halfPlaneY(c.y - s * 0.02f, true));
  canvas.fill(shine, withAlpha(palette::kWhite, 0.45f));
}

void drawEmptyStar(Canvas& canvas, Vec2 c, float s) {
  const Shape shape = star(c, s);
  // Uses the same shape and outline width as the untilted gold star, so one can replace the other
  // in place. This translucent ink also lies under the pale fill, giving the interior a combined
  // opacity of about 0.55.
  canvas.fill(grow(shape, outlineFor(s)), withAlpha(palette::kInk, 0.3f));
  canvas.fill(shape, withAlpha(palette::kWhite, 0.35f));
}

}  // namespace sprites::icons
