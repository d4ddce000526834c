// Backgrounds, the title logo and the loading spinner.
#include <cmath>
#include <vector>

#include "tools/sprites/catalogue.h"
#include "tools/sprites/icons.h"
#include "tools/sprites/widgets.h"

namespace sprites {

namespace {

constexpr int kBgWidth = 1024;
constexpr int kBgHeight = 683;

// Amplitude is in pixels, frequency in radians per pixel and phase in radians. A frequency of
// 0.006 repeats about every 2 * pi / 0.006 = 1047 px, roughly once across a background.
struct Wave {
  float amplitude, frequency, phase;
};

// A rolling skyline: a base height with a few sines laid over it.
std::function<float(float)> rolling(float base, std::vector<Wave> waves) {
  // The returned function owns its waves, so it stays usable after the argument list is gone.
  // Since y grows downward, a larger base means lower ground.
  return [base, waves = std::move(waves)](float x) {
    float y = base;
    for (const Wave& w : waves) y += w.amplitude * std::sin(x * w.frequency + w.phase);
    return y;
  };
}

void drawSky(Canvas& c, Color top, Color horizon, float horizonY) {
  // Shapes are distance functions that are negative inside, so a constant -1 covers the whole
  // canvas. The sky therefore has to be painted before anything else.
  c.fill([](Vec2) { return -1.0f; }, verticalGradient(0.0f, top, horizonY, horizon));
}

void drawSun(Canvas& c, Vec2 at, float r) {
  c.fill(circle(at, r * 2.6f), [at, r](Vec2 p) {
    // The glow fades with the square of the remaining distance: alpha is 0.55 at the centre, about
    // 0.14 halfway out and 0 at the rim, so its edge can't be seen.
    const float t = std::clamp(glm::length(p - at) / (r * 2.6f), 0.0f, 1.0f);
    return withAlpha(rgb(0xfff6b0), 0.55f * (1.0f - t) * (1.0f - t));
  });
  c.fill(circle(at, r + 4.0f), rgb(0xffb938));
  c.fill(circle(at, r),
         radialGradient(at + Vec2(-r * 0.3f, -r * 0.3f), r * 1.4f, rgb(0xfff7a8), rgb(0xffd23f)));
}

// The numbers describe a cloud at s = 1 around `at`; everything but the drop shadow's offset and
// softness scales with `s`. The circles make the bumps and the box gives the flat base at 34 * s
// below `at`.
void drawCloud(Canvas& c, Vec2 at, float s) {
  const Shape puff = intersect(
      unite({circle(at + s * Vec2(-60, 0), s * 34), circle(at + s * Vec2(-20, -22), s * 44),
             circle(at + s * Vec2(28, -14), s * 38), circle(at + s * Vec2(64, 4), s * 28),
             roundedBox(at + s * Vec2(2, 14), s * Vec2(84, 20), s * 20)}),
      halfPlaneY(at.y + s * 34, true));
  c.fill(moved(puff, Vec2(0, 5)), withAlpha(rgb(0x5aa7d6), 0.25f), 6.0f);
  c.fill(puff, rgb(0xe3f2fc));
  // White covers only where the cloud overlaps a copy of itself raised by 10 * s, which leaves the
  // bluish colour as a shaded band along the underside.
  c.fill(intersect(puff, moved(puff, Vec2(0, -s * 10))), palette::kWhite);
}

// Fills everything under the curve, shading from `top` at topY to `bottom` at the canvas edge.
// topY should lie near the highest crest: the far hill in loadingBackground has base 400 and
// amplitudes 28 and 14, so it peaks no higher than 358, and it passes 360. An outline width of 0
// skips the outline, and then its colour is ignored.
void drawHill(Canvas& c, const std::function<float(float)>& height, Color top, Color bottom,
              float topY, float outlineWidth, Color outline) {
  const Shape hill = below(height);
  if (outlineWidth > 0.0f) c.fill(grow(hill, outlineWidth), outline);
  c.fill(hill, verticalGradient(topY, top, static_cast<float>(kBgHeight), bottom));
}

// `foot` is where the trunk meets the ground, and the trunk reaches 2 * s below it. The crown is
// painted second to hide the trunk's top. Outlines stay 3 px wide at every scale, so small and
// large trees match.
void drawTree(Canvas& c, Vec2 foot, float s) {
  const Color ink = rgb(0x2f5a1c);
  const Shape trunk = roundedBox(foot + s * Vec2(0, -22), s * Vec2(9, 24), s * 4);
  c.fill(grow(trunk, 3.0f), palette::kInk);
  c.fill(trunk, rgb(0x9a6233));
  const Shape crown =
      unite({circle(foot + s * Vec2(0, -70), s * 34), circle(foot + s * Vec2(-26, -52), s * 26),
             circle(foot + s * Vec2(26, -52), s * 26), circle(foot + s * Vec2(0, -44), s * 26)});
  c.fill(grow(crown, 3.0f), ink);
  c.fill(crown, verticalGradient(foot.y - s * 104, rgb(0x7fd653), foot.y - s * 24, rgb(0x3f9e2e)));
  c.fill(circle(foot + s * Vec2(-10, -82), s * 10), withAlpha(palette::kWhite, 0.3f), 4.0f);
}

// A wooden fence along a line of ground, posts every `spacing` pixels.
void drawFence(Canvas& c, float x0, float x1, const std::function<float(float)>& ground,
               float spacing, float postHeight) {
  const Color wood = rgb(0xd39a5c), woodLight = rgb(0xeec08a), ink = rgb(0x5a3516);
  std::vector<Shape> parts;
  // The fractions are measured down from the post height: at 92 px the rails run 64.4 and 32.2 px
  // above the ground.
  for (float fraction : {0.3f, 0.65f}) {
    // `spacing` must be positive or this loop never ends. Each rail piece joins the ground heights
    // at its two ends, so rails bend with the hill, and the last piece is cut off at x1.
    for (float x = x0; x < x1; x += spacing) {
      const float xa = x, xb = std::min(x + spacing, x1);
      const Vec2 a(xa, ground(xa) - postHeight * (1.0f - fraction));
      const Vec2 b(xb, ground(xb) - postHeight * (1.0f - fraction));
      parts.push_back(capsule(a, b, postHeight * 0.07f));
    }
  }
  // The extra half pixel keeps a post that belongs exactly at x1 even if repeated float additions
  // overshoot it slightly.
  for (float x = x0; x <= x1 + 0.5f; x += spacing) {
    const float g = ground(x);
    parts.push_back(roundedPolygon({{x - 9.0f, g + 6.0f},
                                    {x - 9.0f, g - postHeight + 6.0f},
                                    {x, g - postHeight - 4.0f},
                                    {x + 9.0f, g - postHeight + 6.0f},
                                    {x + 9.0f, g + 6.0f}},
                                   2.5f));
  }
  // Joining rails and posts first gives the fence one outline around the whole; outlining each
  // part would draw dark lines across every joint.
  const Shape fence = unite(std::move(parts));
  c.fill(moved(fence, Vec2(6, 8)), withAlpha(rgb(0x1f4d12), 0.25f), 5.0f);
  c.fill(grow(fence, 3.5f), ink);
  c.fill(fence, wood);
  // Lit top edges: the part of the wood not covered by itself shifted down.
  c.fill(cut(fence, moved(fence, Vec2(0, 4))), woodLight);
}

// Scatters flowers across the full width between y0 and y1, which must differ because their
// difference is a divisor. The same seed gives the same picture on each run.
void drawFlowers(Canvas& c, float y0, float y1, int count, unsigned seed) {
  const Color petals[] = {palette::kWhite, rgb(0xffe45c), rgb(0xff8fc0), rgb(0xc9a2ff)};
  unsigned s = seed;
  auto next = [&s] {
    // Unsigned arithmetic wraps around, which this kind of generator relies on. Its lowest bits
    // repeat quickly, so the value is taken from 16 bits further up and scaled to 0 to 1, both
    // ends included.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    const Vec2 p(next() * kBgWidth, y0 + next() * (y1 - y0));
    // Flowers lower in the picture may grow larger, as if nearer: the radius is 4.5 at y0 and
    // between 4.5 and 7.5 at y1.
    const float r = 3.0f + next() * 3.0f * (p.y - y0) / (y1 - y0) + 1.5f;
    const Color col = petals[i % 4];
    for (int k = 0; k < 5; ++k) {
      const float a = static_cast<float>(k) * 2.0f * kPi / 5.0f;
      c.fill(circle(p + r * Vec2(std::cos(a), std::sin(a)), r * 0.75f), col);
    }
    // The centre goes on last to cover the inner parts of the petals.
    c.fill(circle(p, r * 0.6f), rgb(0xffa826));
  }
}

void drawGrassTufts(Canvas& c, float y0, float y1, int count, Color colour, unsigned seed) {
  unsigned s = seed;
  auto next = [&s] {
    s = s * 22695477u + 1u;
    return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    const Vec2 p(next() * kBgWidth, y0 + next() * (y1 - y0));
    // Blade height grows from 8 px at y0 to 18 px at y1, for the same sense of depth as the
    // flowers. As there, y0 and y1 must differ.
    const float h = 8.0f + 10.0f * (p.y - y0) / (y1 - y0);
    for (float dx : {-5.0f, 0.0f, 5.0f}) {
      // The blades start 2 px apart and spread to 5 px at their tips; the outer two reach only 0.7
      // of the height.
      c.fill(capsule(p + Vec2(dx * 0.4f, 0), p + Vec2(dx, -h * (dx == 0.0f ? 1.0f : 0.7f)), 1.6f),
             colour);
    }
  }
}

// `foot` is the middle of the base line. At s = 0.8 the walls are 144 px wide and the gable peaks
// 128 px above the foot.
void drawBarn(Canvas& c, Vec2 foot, float s) {
  const Color red = rgb(0xe0463a), redDark = rgb(0xa92a22), trim = rgb(0xfff4e6),
              ink = rgb(0x4a1a12);
  const Shape body =
      polygon({foot + s * Vec2(-90, 0), foot + s * Vec2(-90, -100), foot + s * Vec2(0, -160),
               foot + s * Vec2(90, -100), foot + s * Vec2(90, 0)});
  const Shape roof = unite(capsule(foot + s * Vec2(-102, -96), foot + s * Vec2(0, -166), s * 9),
                           capsule(foot + s * Vec2(0, -166), foot + s * Vec2(102, -96), s * 9));
  c.fill(moved(body, Vec2(8, 6)), withAlpha(rgb(0x1f4d12), 0.25f), 6.0f);
  // Body and roof are outlined as one shape, so no dark line separates them.
  c.fill(grow(unite(body, roof), 3.5f), ink);
  c.fill(body, verticalGradient(foot.y - s * 160, red, foot.y, redDark));
  c.fill(roof, rgb(0x7b3b2a));
  const Shape door = roundedBox(foot + s * Vec2(0, -38), s * Vec2(34, 38), s * 3);
  c.fill(grow(door, s * 5), trim);
  c.fill(door, redDark);
  // The crossed braces run from corner to corner, and their round ends would stick out over the
  // trim without the intersection with the door.
  c.fill(intersect(door, unite(capsule(foot + s * Vec2(-34, -76), foot + s * Vec2(34, 0), s * 4),
                               capsule(foot + s * Vec2(34, -76), foot + s * Vec2(-34, 0), s * 4))),
         trim);
  const Shape loft = roundedBox(foot + s * Vec2(0, -112), s * Vec2(18, 16), s * 3);
  c.fill(grow(loft, s * 4), trim);
  c.fill(loft, rgb(0x3b2a1e));
}

// Paints from back to front, since each fill covers what is already there: sky, sun, clouds, three
// hills, then plants and the fence.
Canvas loadingBackground() {
  Canvas c(kBgWidth, kBgHeight);
  drawSky(c, rgb(0x4fbdf0), rgb(0xd9f5ff), 470.0f);
  drawSun(c, {860.0f, 118.0f}, 54.0f);
  drawCloud(c, {190.0f, 118.0f}, 1.0f);
  drawCloud(c, {560.0f, 72.0f}, 0.75f);
  drawCloud(c, {700.0f, 220.0f}, 0.55f);
  const auto far = rolling(400.0f, {{28, 0.006f, 0.3f}, {14, 0.017f, 1.9f}});
  drawHill(c, far, rgb(0xb5e3a0), rgb(0x9ad587), 360.0f, 0.0f, {});
  const auto mid = rolling(470.0f, {{34, 0.0045f, 2.2f}, {12, 0.013f, 0.4f}});
  drawHill(c, mid, rgb(0x86d05c), rgb(0x5cb53e), 430.0f, 2.5f, rgb(0x4c9c33));
  // Trees take their height from the hill's own curve, so they stay planted if the hill changes.
  // The few added pixels sink the foot below the ridge line.
  drawTree(c, {150.0f, mid(150.0f) + 6.0f}, 0.9f);
  drawTree(c, {215.0f, mid(215.0f) + 8.0f}, 0.7f);
  drawTree(c, {900.0f, mid(900.0f) + 6.0f}, 0.8f);
  const auto near = rolling(580.0f, {{12, 0.005f, 0.8f}, {5, 0.02f, 2.0f}});
  drawHill(c, near, rgb(0x6cc547), rgb(0x3f9a2a), 550.0f, 3.0f, rgb(0x3a8a26));
  drawGrassTufts(c, 600.0f, 680.0f, 70, rgb(0x3a8f26), 7u);
  drawFlowers(c, 605.0f, 675.0f, 26, 11u);
  // The fence follows the near hill 30 px below its ridge. It starts and ends 20 px outside the
  // canvas, so neither end is visible.
  drawFence(
      c, -20.0f, 1044.0f, [&near](float x) { return near(x) + 30.0f; }, 128.0f, 92.0f);
  return c;
}

Canvas menuBackground() {
  Canvas c(kBgWidth, kBgHeight);
  drawSky(c, rgb(0x6cc8ff), rgb(0xfff0c4), 430.0f);
  drawSun(c, {130.0f, 96.0f}, 48.0f);
  drawCloud(c, {420.0f, 96.0f}, 0.9f);
  drawCloud(c, {820.0f, 150.0f}, 0.8f);
  const auto far = rolling(380.0f, {{36, 0.005f, 2.6f}, {10, 0.021f, 0.2f}});
  drawHill(c, far, rgb(0xb9dca8), rgb(0xa3d08e), 340.0f, 0.0f, {});
  const auto mid = rolling(450.0f, {{40, 0.0052f, 0.1f}, {10, 0.016f, 1.3f}});
  drawHill(c, mid, rgb(0x9ad85e), rgb(0x6cbf43), 410.0f, 2.5f, rgb(0x559f35));
  // The barn stands on the middle hill's curve, at about y = 492; the track painted later ends
  // close to that point.
  drawBarn(c, {170.0f, mid(170.0f) + 16.0f}, 0.8f);
  drawTree(c, {820.0f, mid(820.0f) + 8.0f}, 1.0f);
  drawTree(c, {900.0f, mid(900.0f) + 10.0f}, 0.75f);
  drawTree(c, {960.0f, mid(960.0f) + 8.0f}, 0.9f);
  const auto near = rolling(560.0f, {{18, 0.004f, 2.9f}, {6, 0.018f, 0.5f}});
  drawHill(c, near, rgb(0x7bd04f), rgb(0x45a02d), 530.0f, 3.0f, rgb(0x3a8a26));
  // A sandy track winding from the front up to the barn door.
  const auto trackCentre = [](float t) {
    // x eases from 470 to 170 with a smooth start and stop while y falls evenly from 690 to 494.
    // Halfway it is at (320, 592). The start lies below the 683 px canvas, which hides the track's
    // cut end.
    return Vec2(470.0f - 300.0f * t * t * (3.0f - 2.0f * t), 690.0f - 196.0f * t);
  };
  std::vector<Vec2> left, right;
  for (int i = 0; i <= 24; ++i) {
    const float t = static_cast<float>(i) / 24.0f;
    // Half the width shrinks from 96 px at the front to 24 px at the barn, which gives the track
    // its depth.
    const float half = 96.0f - 72.0f * t;
    const Vec2 a = trackCentre(t);
    // The direction comes from two points just before and after t. Their y values always differ by
    // 3.92 px, so the vector is never zero and can be normalized.
    const Vec2 along = trackCentre(t + 0.01f) - trackCentre(t - 0.01f);
    const Vec2 n = glm::normalize(Vec2(-along.y, along.x));
    left.push_back(a + n * half);
    right.push_back(a - n * half);
  }
  // The right side is added in reverse, so the outline goes up one edge and back down the other;
  // in the same order the polygon would cross itself.
  left.insert(left.end(), right.rbegin(), right.rend());
  const Shape track = polygon(left);
  c.fill(grow(track, 3.0f), rgb(0xc9964f));
  c.fill(track, verticalGradient(494.0f, rgb(0xf3dca6), 683.0f, rgb(0xe4b86f)));
  drawGrassTufts(c, 590.0f, 680.0f, 60, rgb(0x3a8f26), 3u);
  drawFlowers(c, 600.0f, 675.0f, 22, 5u);
  drawFence(
      c, 600.0f, 1044.0f, [&near](float x) { return near(x) + 40.0f; }, 120.0f, 84.0f);
  return c;
}

Canvas title(const Font& font) {
  Canvas c(720, 330);
  // A lucky horseshoe leans behind the end of the first word; sparkles finish the logo.
  icons::drawHorseshoe(c, {618.0f, 112.0f}, 150.0f, 1.0f, 0.38f);
  icons::drawGoldStar(c, {60.0f, 56.0f}, 48.0f, -0.3f);
  icons::drawGoldStar(c, {96.0f, 250.0f}, 38.0f, 0.25f);
  const Color ink = rgb(0x6b2a06);
  auto word = [&](const std::string& text, float size, Vec2 at) {
    // The 22 px tell the font how far outside the letters distances are needed. This must stay
    // above the 16 px of the widest outline below.
    const Shape s = font.line(text, size, at, 22.0f);
    c.fill(moved(grow(s, 16.0f), Vec2(0, 8)), withAlpha(palette::kShadow, 0.5f), 8.0f);
    // Layers go from widest to narrowest: the brown reaches 10 px out and the white 16, so a 6 px
    // white band remains around the brown.
    c.fill(grow(s, 16.0f), palette::kWhite);
    c.fill(grow(s, 10.0f), ink);
    const float top = at.y - size * 0.38f, bottom = at.y + size * 0.36f;
    c.fill(s, [=](Vec2 p) {
      const float t = std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f);
      // The two halves of the gradient meet in the same gold at t = 0.5, so there is no visible
      // step.
      return t < 0.5f ? mix(rgb(0xfff6b8), rgb(0xffc630), t / 0.5f)
                      : mix(rgb(0xffc630), rgb(0xff7a12), (t - 0.5f) / 0.5f);
    });
  };
  word("Horse", 176.0f, {320.0f, 100.0f});
  word("Riding", 164.0f, {380.0f, 232.0f});
  return c;
}

Canvas spinner() {
  Canvas c(128, 128);
  const Vec2 o(64.0f, 64.0f);
  const palette::Candy* colours[] = {&palette::kOrange, &palette::kYellow, &palette::kGreen,
                                     &palette::kBlue,   &palette::kPurple, &palette::kPink};
  const int n = 12;
  for (int i = 0; i < n; ++i) {
    // Segments fade behind the leading one, so turning the picture reads as a chase.
    const float a = -kPi / 2.0f + static_cast<float>(i) * 2.0f * kPi / n;
    const Vec2 d(std::cos(a), std::sin(a));
    // Opacity drops evenly from 1 for the first segment to 0.25 for the last.
    const float alpha = 1.0f - 0.75f * static_cast<float>(i) / static_cast<float>(n - 1);
    // With radius 8 and a 3 px outline, a segment reaches 50 + 8 + 3 = 61 px from the centre,
    // inside the 64 px available.
    const Shape seg = capsule(o + d * 34.0f, o + d * 50.0f, 8.0f);
    c.fill(grow(seg, 3.0f), withAlpha(palette::kInk, alpha));
    // Counting down walks the colours backwards: i = 0 is orange, 1 is pink and 11 is yellow.
    // Twelve segments hold the six colours exactly twice, so the circle closes without a break in
    // the sequence.
    c.fill(seg, withAlpha(colours[(n - i) % 6]->face, alpha));
    c.fill(capsule(o + d * 36.0f, o + d * 46.0f, 3.0f), withAlpha(palette::kWhite, 0.4f * alpha));
  }
  return c;
}

}  // namespace

// The title's function holds `font` by reference, so the font must still exist when it is called;
// the other three need nothing from outside.
void addScenery(Catalogue& out, const Font& font) {
  out.push_back({"bg_loading", loadingBackground});
  out.push_back({"bg_menu", menuBackground});
  out.push_back({"title", [&font] { return title(font); }});
  out.push_back({"loading_spinner", spinner});
}

}  // namespace sprites
