// The in-level dialogs, the riding HUD plates, the joystick, and the carrots' glow, burst and
// pointer arrow.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sprites/catalogue.h"
#include "tools/sprites/icons.h"
#include "tools/sprites/widgets.h"

namespace sprites {

namespace {

// Small deterministic generator so confetti lands in the same place on every run.
class Scatter {
 public:
  // The seed must not be zero: the shifts and xors turn a zero state into zero again, so next()
  // would return 0 for good.
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Only the low 24 bits are used, because a float holds any 24-bit integer exactly. The largest
    // result is 16777215 / 16777216, so it stays below 1.
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
  }
  float between(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

// Turns a centre and a size into the top-left corner an Area is built from: "star1", centred on
// (188, 190) at 96 by 96, gets left 140 and top 142.
Area centred(const std::string& name, Vec2 centre, Vec2 size) {
  return {name, centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

void drawConfetti(Canvas& canvas, Scatter& rng, int count, Vec2 lo, Vec2 hi) {
  const palette::Candy* colours[] = {&palette::kPink,   &palette::kBlue,   &palette::kGreen,
                                     &palette::kYellow, &palette::kPurple, &palette::kOrange};
  // A piece takes four numbers from rng: two for its place, one for its angle and one for its
  // size. A disc takes an angle as well, though it doesn't use it, so both kinds advance the
  // generator equally. An extra draw in one branch would move the pieces after it.
  for (int i = 0; i < count; ++i) {
    const Vec2 p(rng.between(lo.x, hi.x), rng.between(lo.y, hi.y));
    const Color c = colours[i % 6]->face;
    const float angle = rng.between(0.0f, kPi);
    // Shape and colour both follow i, so they are tied together: discs fall on colour indices 0
    // and 3, pink and yellow, and strips get blue, green, purple or orange.
    if (i % 3 == 0) {
      canvas.fill(circle(p, rng.between(3.5f, 5.5f)), c);
    } else {
      // Turning about its own centre p keeps the strip where it was placed. Angles up to half a
      // turn are enough, since a strip looks the same after that.
      canvas.fill(turned(roundedBox(p, Vec2(rng.between(6.0f, 9.0f), 3.2f), 1.5f), p, angle), c);
    }
  }
}

void drawRowIcon(Canvas& canvas, Vec2 slotCentre, float slotHalfWidth, bool carrot) {
  // For the objective panel's slot, centred at x = 280 with half-width 226, the left edge is 54
  // and the icon's centre 88. The line areas there start at x = 130, to the right of it.
  const Vec2 at(slotCentre.x - slotHalfWidth + 34.0f, slotCentre.y);
  if (carrot) {
    icons::drawCarrot(canvas, at, 58.0f);
  } else {
    icons::drawClock(canvas, at, 54.0f);
  }
}

// The HUD plate: a translucent cream pill with the icon on a badge at the left.
enum class HudIcon { Clock, Carrot, Horseshoe };

Canvas hudPlate(int width, int height, HudIcon icon) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float margin = 8.0f;
  // At h = 72 the plate runs from y = 8 to y = 60. It sits 2 pixels above the middle so the
  // shadow, moved 4 down, has more room below than the plate needs above.
  const Shape plate = roundedBox(Vec2(w * 0.5f, h * 0.5f - 2.0f),
                                 Vec2(w * 0.5f - margin, h * 0.5f - margin - 2.0f), h * 0.5f);
  canvas.fill(moved(grow(plate, 4.0f), Vec2(0.0f, 4.0f)), palette::kShadow, 6.0f);
  canvas.fill(grow(plate, 4.0f), palette::kInk);
  canvas.fill(plate, verticalGradient(margin, withAlpha(palette::kWhite, 0.95f), h - margin,
                                      withAlpha(palette::kCreamDark, 0.95f)));
  // At h = 72 the badge is centred on (38, 34) with radius 27, so it ends at x = 65. The "text"
  // areas in addHud start at 76 and are fixed numbers, so a new plate height or badge size needs
  // new areas there.
  const Vec2 badge(margin + h * 0.5f - 6.0f, h * 0.5f - 2.0f);
  const palette::Candy& colours = icon == HudIcon::Carrot      ? palette::kGreen
                                  : icon == HudIcon::Horseshoe ? palette::kPurple
                                                               : palette::kBlue;
  canvas.fill(circle(badge, h * 0.5f - margin - 1.0f),
              verticalGradient(margin, colours.light, h - margin, colours.face));
  switch (icon) {
    case HudIcon::Carrot:
      icons::drawCarrot(canvas, badge, h * 0.56f);
      break;
    case HudIcon::Horseshoe:
      icons::drawHorseshoe(canvas, badge, h * 0.5f);
      break;
    case HudIcon::Clock:
      icons::drawClock(canvas, badge + Vec2(0.0f, 1.0f), h * 0.5f);
      break;
  }
  return canvas;
}

// A four-pointed glint.
Shape sparkle(Vec2 centre, float size) {
  return star(centre, size, size * 0.22f, 4, size * 0.04f);
}

// A disc that fades from `inner` at its centre to `outer` at its rim.
void softDisc(Canvas& c, Vec2 centre, float radius, Color inner, Color outer) {
  // The circle and the gradient share one radius, so `outer` is reached just at the rim. The glow
  // and the burst pass an `outer` with zero alpha, which keeps the disc from showing an edge.
  c.fill(circle(centre, radius), radialGradient(centre, radius, inner, outer), 2.0f);
}

// The soft light round a carrot in the world: it brightens the grass behind it and twinkles.
Canvas carrotGlow() {
  Canvas c(128, 128);
  const Vec2 o(64.0f, 64.0f);
  softDisc(c, o, 62.0f, withAlpha(palette::kGoldLight, 0.85f), withAlpha(palette::kGold, 0.0f));
  softDisc(c, o, 30.0f, withAlpha(palette::kWhite, 0.7f), withAlpha(palette::kGoldLight, 0.0f));
  const Vec2 glints[] = {{26.0f, 30.0f}, {102.0f, 40.0f}, {96.0f, 100.0f}, {30.0f, 92.0f}};
  const float sizes[] = {13.0f, 9.0f, 12.0f, 8.0f};
  for (int i = 0; i < 4; ++i) {
    // The gold copy is 1.5 pixels larger and goes down first, so it shows as a halo round the
    // white glint.
    c.fill(grow(sparkle(glints[i], sizes[i]), 1.5f), withAlpha(palette::kGold, 0.8f), 2.0f);
    c.fill(sparkle(glints[i], sizes[i]), palette::kWhite);
  }
  return c;
}

// The burst where a carrot was taken: a ring of glints in the candy colours round a flash.
Canvas carrotPop() {
  Canvas c(128, 128);
  const Vec2 o(64.0f, 64.0f);
  softDisc(c, o, 34.0f, withAlpha(palette::kWhite, 0.9f), withAlpha(palette::kGoldLight, 0.0f));
  c.fill(ring(o, 40.0f, 3.0f), withAlpha(palette::kGold, 0.9f), 1.5f);
  const Color colours[] = {palette::kOrange.face, palette::kYellow.face, palette::kGreen.face,
                           palette::kPink.face};
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 45 degrees make the full ring; the extra 0.2 radians, about 11 degrees, turns
    // it off the horizontal and vertical axes.
    const float a = static_cast<float>(i) * kPi / 4.0f + 0.2f;
    const Vec2 at = o + Vec2(std::cos(a), std::sin(a)) * (i % 2 ? 48.0f : 54.0f);
    const float size = i % 2 ? 8.0f : 11.0f;
    c.fill(grow(sparkle(at, size), 2.0f), withAlpha(palette::kInk, 0.35f), 1.5f);
    // Odd and even i also choose distance and size, so the large outer glints are orange or green
    // and the small inner ones yellow or pink. Glints i and i + 4 share a colour and sit opposite
    // each other.
    c.fill(sparkle(at, size), colours[i % 4]);
  }
  return c;
}

// The arrow at the screen's edge toward a carrot out of view, pointing right (the game turns
// it): orange candy with a thick outline, flat so it reads the same at any angle.
Canvas carrotPointer() {
  Canvas c(96, 80);
  const Vec2 o(46.0f, 40.0f);
  const palette::Candy& k = palette::kOrange;
  const Shape face = icons::arrow(o, 84.0f, 0.0f);
  // The white is grown by 8 and the outline over it by 5, so 3 pixels of white stay visible and
  // set the arrow off from a dark background.
  c.fill(grow(face, 8.0f), withAlpha(palette::kWhite, 0.9f), 1.5f);
  c.fill(grow(face, 5.0f), k.outline);
  c.fill(face, radialGradient(o + Vec2(-8.0f, -12.0f), 48.0f, k.light, k.face));
  // Intersecting the face with a copy 10 pixels lower leaves its upper edge untouched; the lip
  // colour then strengthens from nothing at y = 10 to its full 0.55 at y = 70.
  c.fill(intersect(face, moved(face, Vec2(0.0f, 10.0f))),
         verticalGradient(o.y - 30.0f, withAlpha(palette::kWhite, 0.0f), o.y + 30.0f,
                          withAlpha(k.lip, 0.55f)));
  c.fill(ellipse(o + Vec2(-10.0f, -7.0f), Vec2(16.0f, 4.0f)), withAlpha(palette::kWhite, 0.6f),
         2.0f);
  return c;
}

// The title of each panel is written by the game in the player's language, in its "title".
Area title(const PanelLayout& layout) {
  // panelTitle works from the same layout as panel(), so this area follows the ribbon when a
  // panel's width or header height changes.
  const LabelBox box = panelTitle(layout);
  return {"title", box.x, box.y, box.width, box.height};
}

}  // namespace

// An entry here pairs a painter with areas in pixels of the picture it paints. Apart from the
// title, those numbers are written by hand, so a change to a panel's size or drawing has to be
// carried over to its areas. The painters capture their layouts by value because they are stored
// in `out` and outlive these locals.
void addPanels(Catalogue& out, const Font&) {
  const PanelLayout kObjective{560, 400, 78.0f, palette::kBlue};
  const PanelLayout kPause{480, 460, 78.0f, palette::kBlue};
  const PanelLayout kComplete{600, 440, 78.0f, palette::kGreen};
  const PanelLayout kFailed{560, 420, 78.0f, palette::kRed};
  const PanelLayout kSettings{880, 590, 78.0f, palette::kPurple};
  out.push_back({"panel_objective",
                 [kObjective] {
                   Canvas c = panel(kObjective);
                   for (int row = 0; row < 2; ++row) {
                     // The slots are centred at y = 142 and y = 218, the same heights as "line1"
                     // and "line2" below. At 62 high they leave a gap of 14 between them.
                     const Vec2 slot(280.0f, 142.0f + 76.0f * static_cast<float>(row));
                     drawSlot(c, slot, Vec2(226.0f, 31.0f));
                     drawRowIcon(c, slot, 226.0f, row == 0);
                   }
                   return c;
                 },
                 {title(kObjective), centred("line1", {310.0f, 142.0f}, {360.0f, 56.0f}),
                  centred("line2", {310.0f, 218.0f}, {360.0f, 56.0f}),
                  centred("button", {280.0f, 318.0f}, {200.0f, 90.0f})}});

  // The three button areas are 90 high and 100 apart, which leaves 10 pixels between neighbours.
  out.push_back({"panel_pause",
                 [kPause] { return panel(kPause); },
                 {title(kPause), centred("settings", {426.0f, 56.0f}, {96.0f, 96.0f}),
                  centred("button1", {240.0f, 148.0f}, {220.0f, 90.0f}),
                  centred("button2", {240.0f, 248.0f}, {220.0f, 90.0f}),
                  centred("button3", {240.0f, 348.0f}, {220.0f, 90.0f})}});

  // The star areas meet edge to edge: "star1" ends at 188 + 48 = 236, just where the larger
  // "star2" begins at 300 - 64. Widening one means moving its neighbours.
  out.push_back({"panel_complete",
                 [kComplete] {
                   Canvas c = panel(kComplete);
                   // The generator is created inside the painter, so painting the panel again
                   // starts from the same seed and gives the same picture.
                   Scatter rng(20240611u);
                   // A strip reaches at most about 9.5 pixels from its centre, so these bounds
                   // keep confetti below the header's outline, which ends at y = 101, and above
                   // the button area, which starts at 305.
                   drawConfetti(c, rng, 26, {50.0f, 114.0f}, {550.0f, 290.0f});
                   return c;
                 },
                 // The stars earned are sprites of their own (star_gold, star_empty).
                 {title(kComplete), centred("star1", {188.0f, 190.0f}, {96.0f, 96.0f}),
                  centred("star2", {300.0f, 170.0f}, {128.0f, 128.0f}),
                  centred("star3", {412.0f, 190.0f}, {96.0f, 96.0f}),
                  centred("message", {300.0f, 262.0f}, {460.0f, 50.0f}),
                  centred("button", {300.0f, 350.0f}, {220.0f, 90.0f})}});

  out.push_back({"panel_failed",
                 [kFailed] {
                   Canvas c = panel(kFailed);
                   // The alarm rings: the clock leans and little shake marks fly off it.
                   for (float side : {-1.0f, 1.0f}) {
                     for (int k = 0; k < 2; ++k) {
                       const float r = 78.0f + 14.0f * static_cast<float>(k);
                       // With y pointing down, 216 and -36 degrees are mirror images: cosines of
                       // -0.81 and 0.81 with the same sine of -0.59. That puts the marks at the
                       // upper left and upper right.
                       const float mid = side < 0 ? kPi * 1.2f : -kPi * 0.2f;
                       c.fill(arc({280.0f, 184.0f}, r, 3.0f, mid - 0.28f, mid + 0.28f),
                              withAlpha(palette::kInk, 0.55f));
                     }
                   }
                   icons::drawClock(c, {280.0f, 188.0f}, 120.0f);
                   return c;
                 },
                 {title(kFailed), centred("message", {280.0f, 268.0f}, {440.0f, 40.0f}),
                  centred("button1", {160.0f, 334.0f}, {220.0f, 90.0f}),
                  centred("button2", {400.0f, 334.0f}, {220.0f, 90.0f})}});

  // Settings: two columns of four rows, each a name over its control, and the close button on
  // the header's right end.
  std::vector<Area> settingsAreas = {title(kSettings),
                                     centred("close", {826.0f, 56.0f}, {84.0f, 84.0f})};
  std::vector<Vec2> rows;
  // The column is the outer loop, so "row1" to "row4" run down the left side and "row5" to "row8"
  // down the right. Swapping the loops would give the names to other places.
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 4; ++row) {
      rows.emplace_back(230.0f + 420.0f * static_cast<float>(column),
                        158.0f + 118.0f * static_cast<float>(row));
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    settingsAreas.push_back(centred("row" + std::to_string(i + 1), rows[i], {380.0f, 108.0f}));
  }
  out.push_back({"panel_settings",
                 [kSettings, rows] {
                   Canvas c = panel(kSettings);
                   // The half-size (190, 54) is half of the 380 by 108 row areas above, so slot
                   // and area coincide. Rows are 118 apart, leaving a gap of 10.
                   for (const Vec2 row : rows) drawSlot(c, row, Vec2(190.0f, 54.0f));
                   return c;
                 },
                 settingsAreas});
}

// The text areas end 12 pixels before the picture's right edge (76 + 132 = 208 of 220, 76 + 92 =
// 168 of 180). Vertically they centre on y = 34, the middle of the plate rather than of the
// picture.
void addHud(Catalogue& out, const Font&) {
  out.push_back({"hud_time",
                 [] { return hudPlate(220, 72, HudIcon::Clock); },
                 {{"text", 76.0f, 12.0f, 132.0f, 44.0f}}});
  out.push_back({"hud_carrot",
                 [] { return hudPlate(180, 72, HudIcon::Carrot); },
                 {{"text", 76.0f, 12.0f, 92.0f, 44.0f}}});
  out.push_back({"hud_horseshoe",
                 [] { return hudPlate(180, 72, HudIcon::Horseshoe); },
                 {{"text", 76.0f, 12.0f, 92.0f, 44.0f}}});

  // Both stars use the same canvas, centre and size, so one can replace the other in place.
  out.push_back({"star_gold", [] {
                   Canvas c(128, 128);
                   icons::drawGoldStar(c, {64.0f, 64.0f}, 110.0f, 0.0f);
                   return c;
                 }});
  out.push_back({"star_empty", [] {
                   Canvas c(128, 128);
                   icons::drawEmptyStar(c, {64.0f, 64.0f}, 110.0f);
                   return c;
                 }});

  out.push_back({"carrot_glow", carrotGlow});
  out.push_back({"carrot_pop", carrotPop});
  out.push_back({"carrot_pointer", carrotPointer});

  out.push_back({"joystick_base", [] {
                   Canvas c(200, 200);
                   const Vec2 o(100.0f, 100.0f);
                   c.fill(circle(o, 92.0f), withAlpha(palette::kInk, 0.18f));
                   c.fill(circle(o, 86.0f), withAlpha(palette::kWhite, 0.16f));
                   c.fill(ring(o, 86.0f, 7.0f), withAlpha(palette::kInk, 0.35f));
                   // This narrower white ring lies on the ink ring of the same radius, leaving a
                   // thin dark edge on both sides that keeps it visible on pale ground.
                   c.fill(ring(o, 86.0f, 4.5f), withAlpha(palette::kWhite, 0.75f));
                   c.fill(ring(o, 40.0f, 2.0f), withAlpha(palette::kWhite, 0.35f));
                   for (int i = 0; i < 4; ++i) {
                     const float a = static_cast<float>(i) * kPi / 2.0f;
                     const Vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
                     // d points outwards and n is d turned by a quarter. For i = 0 the tip is
                     // (174, 100) and the back corners are (160, 113) and (160, 87).
                     const Vec2 tip = o + d * 74.0f;
                     const Shape chevron = roundedPolygon(
                         {tip, tip - d * 14.0f + n * 13.0f, tip - d * 14.0f - n * 13.0f}, 2.5f);
                     c.fill(grow(chevron, 2.0f), withAlpha(palette::kInk, 0.3f));
                     c.fill(chevron, withAlpha(palette::kWhite, 0.8f));
                   }
                   return c;
                 }});

  out.push_back({"joystick_knob", [] {
                   Canvas c(96, 96);
                   // The centre is 2 pixels above the middle, so the shadow, 4 lower than the
                   // knob, reaches y = 92 before its blur and still has room in the 96 pixel
                   // picture.
                   const Vec2 o(48.0f, 46.0f);
                   const palette::Candy& k = palette::kBlue;
                   c.fill(moved(circle(o, 42.0f), Vec2(0.0f, 4.0f)), palette::kShadow, 6.0f);
                   c.fill(circle(o, 42.0f), k.outline);
                   c.fill(circle(o, 38.0f),
                          radialGradient(o + Vec2(-10.0f, -12.0f), 50.0f, k.light, k.lip));
                   c.fill(ring(o, 24.0f, 2.5f), withAlpha(k.outline, 0.25f));
                   c.fill(ellipse(o + Vec2(-8.0f, -18.0f), Vec2(20.0f, 11.0f)),
                          withAlpha(palette::kWhite, 0.55f), 3.0f);
                   return c;
                 }});
}

}  // namespace sprites
