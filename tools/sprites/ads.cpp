// Art for the simulated ad networks: made-up products, each clearly tagged "AD".
#include <cmath>

#include "tools/sprites/catalogue.h"
#include "tools/sprites/icons.h"
#include "tools/sprites/widgets.h"

namespace sprites {

namespace {

// The tag is sized from `height` alone: the half extents are 0.85 and 0.5 of it, so a height of 14
// gives a box 23.8 by 14 with `topLeft` as its corner. The ink copy grown by 1.5 is filled first
// and leaves a rim just outside that box, so leave a little room between `topLeft` and the edge of
// the canvas.
void drawAdTag(Canvas& c, const Font& font, Vec2 topLeft, float height) {
  const Vec2 half(height * 0.85f, height * 0.5f);
  const Shape tag = roundedBox(topLeft + half, half, height * 0.22f);
  c.fill(grow(tag, 1.5f), palette::kInk);
  c.fill(tag, palette::kYellow.face);
  c.fill(font.line("AD", height * 0.78f, topLeft + half, 1.0f), palette::kInk);
}

// `size` is a request: the text is set at whatever `fitSize` returns for `maxWidth`, so long
// wording needs a wider limit rather than a bigger size.
void drawText(Canvas& c, const Font& font, const std::string& text, float size, Vec2 centre,
              Color fill, float maxWidth) {
  c.fill(font.line(text, font.fitSize(text, size, maxWidth), centre, 1.0f), fill);
}

// Lip and outline scale with the pill's height but have floors, so small pills keep a visible
// edge. With `half.y` at 15 the outline would be 1.8 and is raised to 2; at 30 it is 3.6.
void drawPill(Canvas& c, const Font& font, const std::string& text, Vec2 centre, Vec2 half,
              const palette::Candy& colours) {
  CandyLook look{colours};
  look.lip = std::max(3.0f, half.y * 0.2f);
  look.outline = std::max(2.0f, half.y * 0.12f);
  look.shadow = false;
  // A corner radius equal to `half.y` turns both ends into half circles. The label gets 1.6 of
  // `half.x`, which is 80% of the full width, and so stays clear of those round ends.
  drawCandy(c, roundedBox(centre, half, half.y), look);
  drawLabel(c, font, text, centre, half.y * 1.1f, half.x * 1.6f, colours.outline);
}

// Everything is a fraction of `s`, the width of the bowl at its rim. The circle's centre lies on
// the cutting line, 0.1 s above `at`, so the part kept is exactly the lower half and the rim is at
// its widest.
void drawBowl(Canvas& c, Vec2 at, float s) {
  const Shape bowl =
      intersect(circle(at + Vec2(0, -s * 0.1f), s * 0.5f), halfPlaneY(at.y - s * 0.1f, false));
  const Shape oats = unite({circle(at + s * Vec2(-0.25f, -0.14f), s * 0.14f),
                            circle(at + s * Vec2(0.0f, -0.2f), s * 0.16f),
                            circle(at + s * Vec2(0.24f, -0.14f), s * 0.14f),
                            circle(at + s * Vec2(-0.1f, -0.28f), s * 0.1f),
                            circle(at + s * Vec2(0.13f, -0.3f), s * 0.1f)});
  // The oats go down before the bowl, whose ink and face then cover their lower parts and make
  // them look heaped inside. Filling the bowl first would leave them floating in front of it.
  c.fill(grow(oats, 2.0f), palette::kInk);
  c.fill(oats, rgb(0xf3c66b));
  c.fill(grow(bowl, 2.5f), palette::kInk);
  c.fill(bowl, verticalGradient(at.y - s * 0.1f, rgb(0x7fd0ff), at.y + s * 0.4f, rgb(0x2f8ad8)));
  c.fill(circle(at + s * Vec2(0.0f, 0.12f), s * 0.1f), palette::kWhite);
}

Canvas banner(const Font& font) {
  Canvas c(320, 50);
  // Shapes give a signed distance, negative inside, so a constant -1 counts as inside at every
  // point and the gradient floods the whole canvas.
  c.fill([](Vec2) { return -1.0f; }, verticalGradient(0, rgb(0xffe8a3), 50, rgb(0xffbf5e)));
  c.fill(roundedBox({160, 25}, {158, 23}, 6), rgb(0xfff3cf));
  drawBowl(c, {58, 30}, 34);
  drawText(c, font, "Sunny Oats", 21, {150, 18}, rgb(0xc2410c), 150);
  drawText(c, font, "Crunchy breakfast fun!", 12, {150, 36}, palette::kInk, 150);
  drawPill(c, font, "Yum!", {272, 25}, {34, 15}, palette::kGreen);
  drawAdTag(c, font, {4, 4}, 14);
  return c;
}

// The card's half size of 202 by 292 leaves 8 px on each side of the 420 by 600 canvas. The 5 px
// outline takes part of that, so 3 px stay empty around it. The gradient ends at 8 and 592 are the
// card's top and bottom edges; move them if the box changes.
Canvas cardBase(Color top, Color bottom) {
  Canvas c(420, 600);
  const Shape card = roundedBox({210, 300}, {202, 292}, 28);
  c.fill(grow(card, 5.0f), palette::kInk);
  c.fill(card, verticalGradient(8, top, 592, bottom));
  return c;
}

Canvas interstitial(const Font& font) {
  Canvas c = cardBase(rgb(0x7fd7ff), rgb(0xc7a6ff));
  // `balls`, `at` and `r` are read by the same index, so they must stay the same length as the
  // loop count of 5. The positions also keep the balls apart: the closest two, at {310, 250} and
  // {270, 340}, are about 98 px apart, against 90 for their radii plus two 4 px outlines.
  const palette::Candy* balls[] = {&palette::kPink, &palette::kYellow, &palette::kGreen,
                                   &palette::kOrange, &palette::kBlue};
  const Vec2 at[] = {{120, 200}, {230, 150}, {310, 250}, {170, 300}, {270, 340}};
  const float r[] = {48, 40, 52, 36, 30};
  for (int i = 0; i < 5; ++i) {
    const Shape ball = circle(at[i], r[i]);
    c.fill(grow(ball, 4.0f), balls[i]->outline);
    // The gradient's centre and the white glint both shift up and to the left in proportion to the
    // radius, so balls of different sizes seem lit from one side.
    c.fill(ball, radialGradient(at[i] + Vec2(-r[i] * 0.3f, -r[i] * 0.35f), r[i] * 1.3f,
                                balls[i]->light, balls[i]->lip));
    c.fill(ellipse(at[i] + Vec2(-r[i] * 0.3f, -r[i] * 0.45f), Vec2(r[i] * 0.35f, r[i] * 0.2f)),
           withAlpha(palette::kWhite, 0.6f), 2.0f);
  }
  drawLabel(c, font, "Bouncy Ball", {210, 420}, 56, 360, palette::kPurple.outline);
  drawLabel(c, font, "BLAST!", {210, 470}, 44, 360, palette::kPink.outline, palette::kYellow.face);
  drawPill(c, font, "Play Free", {210, 540}, {110, 30}, palette::kGreen);
  drawAdTag(c, font, {22, 22}, 26);
  return c;
}

Canvas fallbackCard(const Font& font) {
  Canvas c = cardBase(rgb(0xfff1a8), rgb(0xffa5c8));
  // A juice box with a straw and a smile.
  const Shape box = roundedBox({210, 250}, {90, 120}, 18);
  // The straw starts at y 140, inside the box whose top is at 130, and is painted first. The box
  // then hides its lower end, so the straw seems to come out of the top.
  c.fill(capsule({250, 140}, {280, 60}, 7), palette::kInk);
  c.fill(capsule({250, 140}, {280, 60}, 4.5f), rgb(0xff5d9e));
  c.fill(grow(box, 5.0f), palette::kInk);
  c.fill(box, verticalGradient(130, rgb(0xffb347), 370, rgb(0xff7a1a)));
  const Shape label = roundedBox({210, 270}, {70, 60}, 30);
  c.fill(label, rgb(0xfff7e3));
  c.fill(circle({185, 255}, 7), palette::kInk);
  c.fill(circle({235, 255}, 7), palette::kInk);
  // With y running down the canvas, angles from 0.2 to 0.8 pi lie below the centre, which makes
  // the arc a smile rather than a frown.
  c.fill(arc({210, 268}, 22, 4, 0.2f * kPi, 0.8f * kPi), palette::kInk);
  drawLabel(c, font, "Fruit Pop", {210, 430}, 60, 360, palette::kOrange.outline);
  drawText(c, font, "Juice for happy days", 26, {210, 480}, palette::kInk, 340);
  drawPill(c, font, "Learn More", {210, 540}, {116, 30}, palette::kBlue);
  drawAdTag(c, font, {22, 22}, 26);
  return c;
}

Canvas cacheCard(const Font& font) {
  Canvas c = cardBase(rgb(0xb6f0c2), rgb(0x7cc7ff));
  // A little tower of toy blocks.
  const palette::Candy* colours[] = {&palette::kRed,   &palette::kBlue,   &palette::kYellow,
                                     &palette::kGreen, &palette::kPurple, &palette::kOrange};
  // Rows of three, two and one, listed from the bottom up because later blocks paint over earlier
  // ones. Centres 100 px apart make neighbouring outlines just touch (92 wide plus 4 on each
  // side). Rows are 82 px apart for 80 px blocks, so an upper outline and shadow overlap the block
  // beneath and the tower looks stacked.
  const Vec2 at[] = {{110, 330}, {210, 330}, {310, 330}, {160, 248}, {260, 248}, {210, 166}};
  const char* letters[] = {"A", "B", "C", "1", "2", "3"};
  for (int i = 0; i < 6; ++i) {
    const Shape block = roundedBox(at[i], {46, 40}, 10);
    c.fill(moved(grow(block, 4.0f), Vec2(0, 5)), palette::kShadow, 5.0f);
    c.fill(grow(block, 4.0f), colours[i]->outline);
    c.fill(block,
           verticalGradient(at[i].y - 40, colours[i]->light, at[i].y + 40, colours[i]->face));
    drawLabel(c, font, letters[i], at[i], 52, 70, colours[i]->outline);
  }
  drawLabel(c, font, "Block Town", {210, 430}, 60, 360, palette::kBlue.outline);
  drawText(c, font, "Build, stack and smile", 26, {210, 480}, palette::kInk, 340);
  drawPill(c, font, "Get It", {210, 540}, {100, 30}, palette::kOrange);
  drawAdTag(c, font, {22, 22}, 26);
  return c;
}

constexpr int kVideoFrames = 4;
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 180;

// Returns one strip of 1280 by 180 with the frames side by side. Each frame is painted on a canvas
// of its own, so the drawing code can use plain 0 to 320 coordinates whichever frame it is.
Canvas videoFrames(const Font& font) {
  Canvas strip(kVideoWidth * kVideoFrames, kVideoHeight);
  for (int f = 0; f < kVideoFrames; ++f) {
    Canvas c(kVideoWidth, kVideoHeight);
    // `t` runs 0, 1/3, 2/3, 1, so the last frame reaches the end of the climb. The divisor means
    // `kVideoFrames` must be at least 2.
    const float t = static_cast<float>(f) / static_cast<float>(kVideoFrames - 1);
    c.fill([](Vec2) { return -1.0f; },
           verticalGradient(0, mix(rgb(0x2b2f7a), rgb(0x5a4fcf), t), 180, rgb(0xff9ecb)));
    for (int s = 0; s < 14; ++s) {
      // Star positions depend on `s` and not on the frame, so the stars hold still while the
      // rocket moves. Star 9, for example, has 344 and 484 before wrapping and lands at (24, 4).
      const Vec2 p(std::fmod(37.0f * s + 11.0f, 320.0f), std::fmod(53.0f * s + 7.0f, 120.0f));
      c.fill(circle(p, 1.5f + static_cast<float>(s % 3)), withAlpha(palette::kWhite, 0.8f));
    }
    // The rocket climbs across the frames, its flame flickering.
    const Vec2 rocket(212.0f + 60.0f * t, 116.0f - 50.0f * t);
    const float tilt = 0.6f;
    // Drawn pointing up, then leaned toward the top right.
    auto place = [&](const Shape& shape) { return turned(shape, rocket, tilt); };
    const Shape hull = place(ellipse(rocket, {15, 36}));
    const Shape fins = place(unite(
        roundedPolygon({rocket + Vec2(-12, 8), rocket + Vec2(-30, 38), rocket + Vec2(-8, 30)},
                       2.0f),
        roundedPolygon({rocket + Vec2(12, 8), rocket + Vec2(30, 38), rocket + Vec2(8, 30)}, 2.0f)));
    // The hull's lower tip is 36 below its centre before the lean; rotating that offset by the
    // same tilt finds where the tip ends up, so the flame can be attached there.
    const Vec2 tail = rocket + rotate(Vec2(0, 36), tilt);
    // Flame lengths alternate 16, 23, 16, 23. The ellipse's centre is 0.7 of that length beyond
    // the tail, so its near end reaches back into the hull, which is painted later and hides the
    // join.
    const float flame = 16.0f + 7.0f * static_cast<float>(f % 2);
    const Shape fire = turned(ellipse(tail + Vec2(0, flame * 0.7f), {10, flame}), tail, tilt);
    c.fill(grow(fire, 3.0f), withAlpha(rgb(0xff7a12), 0.8f), 3.0f);
    c.fill(fire, rgb(0xffd23f));
    // One ink shape is grown from hull and fins together, giving a single outline round the rocket
    // with no ink line where they meet.
    c.fill(grow(unite(hull, fins), 3.0f), palette::kInk);
    c.fill(fins, palette::kRed.face);
    c.fill(hull, radialGradient(rocket + Vec2(-6, -12), 40.0f, rgb(0xffffff), rgb(0xb8c4d4)));
    const Vec2 window = rocket + rotate(Vec2(0, -8), tilt);
    c.fill(circle(window, 9.5f), palette::kInk);
    c.fill(circle(window, 7.0f),
           radialGradient(window + Vec2(-2, -2), 9.0f, palette::kBlue.light, palette::kBlue.face));
    drawLabel(c, font, "Rocket Rex", {92, 136}, 34, 160, palette::kPurple.outline);
    // No progress bar of its own: the ad's player draws the one bar, along the screen's foot.
    drawAdTag(c, font, {8, 8}, 18);
    strip.draw(c, f * kVideoWidth, 0);
  }
  return strip;
}

}  // namespace

// Nothing is painted here: each entry holds a function that paints when called. Those functions
// keep a reference to `font`, so it must outlive the catalogue entries.
void addAds(Catalogue& out, const Font& font) {
  out.push_back({"ad_banner_320x50", [&font] { return banner(font); }});
  out.push_back({"ad_interstitial", [&font] { return interstitial(font); }});
  SpriteDef video{"ad_video_frames", [&font] { return videoFrames(font); }};
  // Has to match the number of frames `videoFrames` lays in its strip, which is why both use the
  // same constant.
  video.frames = kVideoFrames;
  out.push_back(video);
  out.push_back({"ad_fallback_card", [&font] { return fallbackCard(font); }});
  out.push_back({"ad_cache_card", [&font] { return cacheCard(font); }});
}

}  // namespace sprites
