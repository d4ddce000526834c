#include "tools/textures/coats.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/models/horse_atlas.h"
#include "tools/textures/noise.h"

namespace tools::textures {
namespace {

using horse_atlas::Region;
using Paint = std::function<glm::vec3(float s, float t)>;

constexpr int kSize = horse_atlas::kTextureSize;

// Bounds are cut to whole pixels and the end is exclusive, so regions sharing an edge do not
// overlap. Sampling at pixel centres keeps s and t strictly inside 0..1: 64 pixels across run from
// about 0.008 to 0.992. The painter runs before fill returns, which is why the lambdas below can
// capture locals by reference.
void fill(Canvas& c, const Region& r, const Paint& paint) {
  const int x0 = static_cast<int>(r.u0 * kSize), x1 = static_cast<int>(r.u1 * kSize);
  const int y0 = static_cast<int>(r.v0 * kSize), y1 = static_cast<int>(r.v1 * kSize);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float s = (static_cast<float>(x - x0) + 0.5f) / static_cast<float>(x1 - x0);
      const float t = (static_cast<float>(y - y0) + 0.5f) / static_cast<float>(y1 - y0);
      c.at(x, y) = paint(s, t);
    }
  }
}

// Noise over a region in world units, repeating around it so the seam does not show.
float regionNoise(const Region& r, float s, float t, float cellsPerUnit, std::uint32_t seed,
                  int octaves = 3) {
  // The cell count around is rounded to a whole number, at least one, so that s = 0 and s = 1 land
  // on the same point of the pattern: 0.5 units at 14 cells per unit gives 7. The density around
  // is therefore approximate, while along t it is exact.
  const int period = std::max(1, static_cast<int>(std::lround(r.around * cellsPerUnit)));
  return fbm({s * static_cast<float>(period), t * r.along * cellsPerUnit}, seed, octaves,
             {period, 0});
}

// Short-hair shimmer: a few percent of brightness.
glm::vec3 hair(const Region& r, float s, float t, glm::vec3 base, std::uint32_t seed) {
  const float n = regionNoise(r, s, t, 14.0f, seed, 3);
  // Noise of 0.5 leaves the colour as it is; 0 gives 93% of the brightness and 1 gives 107%.
  return base * (0.93f + 0.14f * n);
}

// Long hair: strands along the part (tail) or across it (mane, forelock).
glm::vec3 strands(const Region& r, float s, float t, glm::vec3 base, glm::vec3 streak,
                  bool alongPart, std::uint32_t seed) {
  // Strands come from stretched noise: about 60 cells per unit across the hair and few along it.
  // The fine axis is s when strands follow t, and t otherwise. The period must equal the number of
  // cells that s spans, or the seam would show.
  const int period = std::max(2, static_cast<int>(std::lround(r.around * 60.0f)));
  const glm::vec2 p = alongPart ? glm::vec2(s * static_cast<float>(period), t * r.along * 3.0f)
                                : glm::vec2(s * 3.0f, t * r.along * 60.0f);
  const glm::ivec2 periodic = alongPart ? glm::ivec2(period, 0) : glm::ivec2(3, 0);
  const float n = fbm(p, seed, 3, periodic);
  // Noise up to 0.45 gives pure base, from 0.75 pure streak, and 0.6 an even mix.
  return glm::mix(base, streak, smoothstep(0.45f, 0.75f, n));
}

// Distance on a region's surface, in world units, from (s, t) to (s0, t0), the shorter way
// around.
float surfaceDistance(const Region& r, float s, float t, float s0, float t0) {
  // Both s values must lie in 0..1. From 0.95 to 0.05 the plain difference is 0.9, and the way
  // across the seam 0.1.
  float ds = std::abs(s - s0);
  ds = std::min(ds, 1.0f - ds);
  return std::hypot(ds * r.around, (t - t0) * r.along);
}

// Eyes, nostrils and a mouth line over whatever the head's coat is.
glm::vec3 headDetails(float s, float t, glm::vec3 coat, glm::vec3 nostril) {
  const Region& h = horse_atlas::kHead;
  // Mirrored at 1 - u for the two sides of the head. Lid, eye and glint go on in that order, each
  // covering part of the last. Where smoothstep gets its larger edge first, it rises as the
  // distance shrinks: the lid is absent at 0.034 and full at 0.028.
  for (float eyeU : {horse_atlas::kEyeU, 1.0f - horse_atlas::kEyeU}) {
    const float d = surfaceDistance(h, s, t, eyeU, horse_atlas::kEyeV);
    if (d < 0.034f) coat = glm::mix(coat, hex(0x2a1a12), smoothstep(0.034f, 0.028f, d));  // lid
    // Pure eye colour up to 0.022, fading out by 0.027, where the lid beneath is already solid, so
    // no coat shows between them.
    if (d < 0.027f) coat = glm::mix(hex(0x120c0a), coat, smoothstep(0.022f, 0.027f, d));
    // The offset in s is not mirrored, so both glints sit toward larger s.
    const float glint = surfaceDistance(h, s, t, eyeU + 0.012f, horse_atlas::kEyeV - 0.02f);
    if (glint < 0.008f) coat = glm::mix(hex(0xf4f0ea), coat, smoothstep(0.004f, 0.008f, glint));
  }
  for (float u : {horse_atlas::kNostrilU, 1.0f - horse_atlas::kNostrilU}) {
    const float ds = std::abs(s - u) * h.around, dt = (t - horse_atlas::kNostrilV) * h.along;
    // Stretching the distance around makes the nostril narrower than it is long: its edge lies
    // about 0.016 units out around the head but 0.022 along it.
    const float d = std::hypot(ds * 1.4f, dt);
    if (d < 0.022f) coat = glm::mix(nostril, coat, smoothstep(0.014f, 0.022f, d));
  }
  // The mouth: a dark line on the underside near the tip.
  const float under = std::min(s, 1.0f - s) * h.around;
  // The seam at s = 0 and 1 runs along the underside, so under is the distance from it. The line
  // is strongest within 0.03 units and reaches at most 60% of the nostril colour.
  if (t > 0.9f && under < 0.06f)
    coat = glm::mix(coat, nostril, 0.6f * smoothstep(0.06f, 0.03f, under));
  return coat;
}

// A blaze: white down the front of the face, widening toward the nose.
float blaze(float s, float t) {
  const Region& h = horse_atlas::kHead;
  // The last factor below is zero here as well, so returning early changes nothing in the picture.
  if (t < 0.12f) return 0.0f;
  const float halfWidth = 0.022f + 0.03f * smoothstep(0.2f, 0.9f, t);
  const float d = std::abs(s - 0.5f) * h.around;
  // At t = 0.9 the half width is 0.052 units, so the white is full out to 0.048 and gone at 0.058.
  // The second factor fades in the upper end.
  return smoothstep(halfWidth + 0.006f, halfWidth - 0.004f, d) * smoothstep(0.12f, 0.17f, t);
}

// A star: a small white diamond on the forehead, between and just above the eyes.
float star(float s, float t) {
  const Region& h = horse_atlas::kHead;
  const float ds = std::abs(s - 0.5f) * h.around, dt = std::abs(t - 0.2f) * h.along;
  return smoothstep(0.05f, 0.04f, ds * 1.3f + dt);
}

// A white sock reaching `height` (in the leg region's v) above the fetlock, with a ragged top.
float sock(float s, float t, float height) {
  const float edge = horse_atlas::kFetlockV - height + 0.02f * std::sin(s * 6.2831853f * 3.0f);
  return smoothstep(edge - 0.012f, edge + 0.012f, t);
}

// One coat's palette and base seed. paintCommon reads body, mane, maneStreak and hoof; legs and
// muzzle are left to the coat functions. Offsets 1 to 4 from the seed are used in paintCommon, and
// the coat functions add their own.
struct Coat {
  glm::vec3 body, mane, maneStreak, legs, hoof, muzzle;
  std::uint32_t seed;
};

// Covers mane, forelock, tail, hooves and ears. blackPoints affects only the ears, whose far end
// turns black between t 0.5 and 0.75.
void paintCommon(Canvas& c, const Coat& coat, bool blackPoints) {
  const glm::vec3 black = hex(0x1d1916);
  fill(c, horse_atlas::kMane, [&](float s, float t) {
    return strands(horse_atlas::kMane, s, t, coat.mane, coat.maneStreak, false, coat.seed + 1);
  });
  fill(c, horse_atlas::kForelock, [&](float s, float t) {
    return strands(horse_atlas::kForelock, s, t, coat.mane, coat.maneStreak, false, coat.seed + 2);
  });
  fill(c, horse_atlas::kTail, [&](float s, float t) {
    return strands(horse_atlas::kTail, s, t, coat.mane, coat.maneStreak, true, coat.seed + 3);
  });
  fill(c, horse_atlas::kHoof, [&](float s, float t) {
    // Noise varies the brightness from 0.85 to 1.15, and the last factor darkens the hoof to 75%
    // toward t = 1.
    return coat.hoof *
           (0.85f + 0.3f * regionNoise(horse_atlas::kHoof, s, t, 40.0f, coat.seed + 4)) *
           (1.0f - 0.25f * t);
  });
  fill(c, horse_atlas::kEar, [&](float s, float t) {
    const float inner = smoothstep(0.2f, 0.08f, std::min(s, 1.0f - s));  // the seam faces forward
    glm::vec3 ear = glm::mix(coat.body, coat.body * 0.55f, inner);
    if (blackPoints) ear = glm::mix(ear, black, smoothstep(0.5f, 0.75f, t));
    return ear;
  });
}

// The darker muzzle, shading in from `above` over the muzzle line to `below` under it.
glm::vec3 withMuzzle(glm::vec3 head, glm::vec3 muzzle, float t, float above, float below) {
  return glm::mix(head, muzzle,
                  smoothstep(horse_atlas::kMuzzleV - above, horse_atlas::kMuzzleV + below, t));
}

// A white blaze down the face, with pink skin showing where it reaches the nostrils.
glm::vec3 withBlazeToTheNostrils(glm::vec3 head, float s, float t, glm::vec3 white,
                                 glm::vec3 skin) {
  head = glm::mix(head, white, blaze(s, t));
  return glm::mix(head, skin, blaze(s, t) * smoothstep(0.84f, 0.94f, t));
}

// Paints the front and the hind leg alike.
template <class Paint>
void fillLegs(Canvas& c, Paint paint) {
  for (const Region* leg : {&horse_atlas::kFrontLeg, &horse_atlas::kHindLeg}) {
    fill(c, *leg, [&, leg](float s, float t) { return paint(*leg, s, t); });
  }
}

Canvas paintBay() {
  Canvas c(kSize, kSize);
  const Coat coat{hex(0x8a4a22),
                  hex(0x1d1916),
                  hex(0x3a2c24),
                  hex(0x1d1916),
                  hex(0x2e2a27),
                  hex(0x3a2418),
                  101};
  const glm::vec3 black = coat.legs;
  fill(c, horse_atlas::kBody, [&](float s, float t) {
    // Slightly darker along the back and lighter under the belly, as a bay's coat shades.
    const float top = 1.0f - std::abs(s - 0.5f) * 2.0f;
    glm::vec3 b = glm::mix(coat.body * 1.12f, coat.body * 0.85f, top);
    return hair(horse_atlas::kBody, s, t, b, coat.seed);
  });
  fill(c, horse_atlas::kNeck,
       [&](float s, float t) { return hair(horse_atlas::kNeck, s, t, coat.body, coat.seed + 5); });
  fill(c, horse_atlas::kHead, [&](float s, float t) {
    glm::vec3 h = hair(horse_atlas::kHead, s, t, coat.body, coat.seed + 6);
    h = withMuzzle(h, coat.muzzle, t, 0.06f, 0.08f);
    h = glm::mix(h, hex(0xf1ece2), star(s, t));
    return headDetails(s, t, h, hex(0x0e0a08));
  });
  fillLegs(c, [&](const Region& leg, float s, float t) {
    const glm::vec3 upper = hair(leg, s, t, coat.body, coat.seed + 7);
    const float edge = horse_atlas::kKneeV - 0.08f + 0.04f * regionNoise(leg, s, t, 8.0f, 9);
    return glm::mix(upper, black, smoothstep(edge - 0.06f, edge + 0.04f, t));
  });
  paintCommon(c, coat, true);
  return c;
}

Canvas paintChestnut() {
  Canvas c(kSize, kSize);
  const Coat coat{hex(0xb8642a),
                  hex(0xe9d39a),
                  hex(0xc9a866),
                  hex(0xb8642a),
                  hex(0x5c4a3a),
                  hex(0x9a5428),
                  202};
  const glm::vec3 white = hex(0xf3efe6);
  fill(c, horse_atlas::kBody, [&](float s, float t) {
    const float top = 1.0f - std::abs(s - 0.5f) * 2.0f;
    return hair(horse_atlas::kBody, s, t, glm::mix(coat.body * 1.08f, coat.body * 0.92f, top),
                coat.seed);
  });
  fill(c, horse_atlas::kNeck,
       [&](float s, float t) { return hair(horse_atlas::kNeck, s, t, coat.body, coat.seed + 5); });
  fill(c, horse_atlas::kHead, [&](float s, float t) {
    glm::vec3 h = hair(horse_atlas::kHead, s, t, coat.body, coat.seed + 6);
    h = withBlazeToTheNostrils(h, s, t, white, hex(0xd9a99a));
    return headDetails(s, t, h, hex(0x3a2620));
  });
  // Low white socks in front, stockings nearly to the hocks behind.
  fill(c, horse_atlas::kFrontLeg, [&](float s, float t) {
    const glm::vec3 leg =
        hair(horse_atlas::kFrontLeg, s, t, coat.body * (1.0f - 0.15f * t), coat.seed + 7);
    return glm::mix(leg, white, sock(s, t, 0.06f));
  });
  fill(c, horse_atlas::kHindLeg, [&](float s, float t) {
    const glm::vec3 leg =
        hair(horse_atlas::kHindLeg, s, t, coat.body * (1.0f - 0.15f * t), coat.seed + 8);
    return glm::mix(leg, white, sock(s, t, 0.2f));
  });
  paintCommon(c, coat, false);
  return c;
}

Canvas paintDappleGrey() {
  Canvas c(kSize, kSize);
  const Coat coat{hex(0x9ea3a8),
                  hex(0xe2e3e4),
                  hex(0x9a9da1),
                  hex(0x54585d),
                  hex(0x34383c),
                  hex(0x45484c),
                  303};
  const glm::vec3 dapple = hex(0xd9dcdf);
  // Light rounds in a darker net, about 0.08 units apart.
  auto dapples = [&](const Region& r, float s, float t, glm::vec3 base, std::uint32_t seed) {
    const float density = 13.0f;
    const int period = std::max(1, static_cast<int>(std::lround(r.around * density)));
    const CellHit hit =
        cellular({s * static_cast<float>(period), t * r.along * density}, seed, {period, 0});
    const float radius = 0.3f + 0.1f * static_cast<float>(hit.id % 100u) / 100.0f;
    glm::vec3 out =
        glm::mix(base, base * 0.88f, smoothstep(radius + 0.25f, radius + 0.08f, hit.distance));
    out = glm::mix(out, dapple, 0.7f * smoothstep(radius + 0.06f, radius - 0.12f, hit.distance));
    return hair(r, s, t, out, seed + 1);
  };
  fill(c, horse_atlas::kBody,
       [&](float s, float t) { return dapples(horse_atlas::kBody, s, t, coat.body, coat.seed); });
  fill(c, horse_atlas::kNeck, [&](float s, float t) {
    const glm::vec3 base = glm::mix(coat.body * 0.9f, coat.body, t);
    return dapples(horse_atlas::kNeck, s, t, base, coat.seed + 5);
  });
  fill(c, horse_atlas::kHead, [&](float s, float t) {
    glm::vec3 h = hair(horse_atlas::kHead, s, t, hex(0xb9bdc1), coat.seed + 6);
    h = withMuzzle(h, coat.muzzle, t, 0.1f, 0.1f);
    return headDetails(s, t, h, hex(0x1a1b1d));
  });
  fillLegs(c, [&](const Region& leg, float s, float t) {
    const glm::vec3 top = dapples(leg, s, t, coat.body, coat.seed + 7);
    const float dark = smoothstep(0.3f, horse_atlas::kKneeV, t);
    return glm::mix(top, hair(leg, s, t, coat.legs, coat.seed + 8), dark);
  });
  paintCommon(c, coat, false);
  return c;
}

Canvas paintPinto() {
  Canvas c(kSize, kSize);
  const glm::vec3 white = hex(0xf4f1ea), black = hex(0x1f1d1c);
  const Coat coat{white, black, hex(0x4a4542), white, hex(0xb9a58a), hex(0x2a2624), 412};
  // Big patches with soft-edged but clear borders; the seed picks where they fall.
  auto patches = [&](const Region& r, float s, float t, float threshold, std::uint32_t seed) {
    const float n = regionNoise(r, s, t, 1.8f, seed, 3);
    const float wobble = 0.04f * regionNoise(r, s, t, 12.0f, seed + 50, 2);
    return smoothstep(threshold - 0.015f, threshold + 0.015f, n + wobble);
  };
  fill(c, horse_atlas::kBody, [&](float s, float t) {
    return hair(horse_atlas::kBody, s, t,
                glm::mix(white, black, patches(horse_atlas::kBody, s, t, 0.52f, coat.seed)),
                coat.seed + 1);
  });
  fill(c, horse_atlas::kNeck, [&](float s, float t) {
    // Patches grow toward the head, so the dark head joins a dark throat and poll.
    const float threshold = 0.5f - 0.35f * smoothstep(0.45f, 0.95f, t);
    const float dark = patches(horse_atlas::kNeck, s, t, threshold, coat.seed + 5);
    return hair(horse_atlas::kNeck, s, t, glm::mix(white, black, dark), coat.seed + 6);
  });
  fill(c, horse_atlas::kHead, [&](float s, float t) {
    glm::vec3 h = hair(horse_atlas::kHead, s, t, black, coat.seed + 7);
    h = withBlazeToTheNostrils(h, s, t, white, hex(0xd6b1a6));
    return headDetails(s, t, h, hex(0x0c0a0a));
  });
  fillLegs(c, [&](const Region& leg, float s, float t) {
    const float dark = patches(leg, s, t, 0.5f, coat.seed + 8) * smoothstep(0.42f, 0.38f, t);
    return hair(leg, s, t, glm::mix(white, black, dark), coat.seed + 9);
  });
  paintCommon(c, coat, true);
  // Black ears to go with the black head.
  fill(c, horse_atlas::kEar, [&](float s, float t) {
    return hair(horse_atlas::kEar, s, t, black, coat.seed + 11) * (0.8f + 0.2f * t);
  });
  // A white tail with a dark root, unlike the black mane.
  fill(c, horse_atlas::kTail, [&](float s, float t) {
    const glm::vec3 tail =
        strands(horse_atlas::kTail, s, t, white, hex(0xcfc9bf), true, coat.seed + 10);
    return glm::mix(black, tail, smoothstep(0.15f, 0.3f, t));
  });
  return c;
}

// The prize coat for the ten horseshoes: burnished gold with a sheen along the back, a cream
// mane and tail, and a white blaze.
Canvas paintGolden() {
  Canvas c(kSize, kSize);
  const Coat coat{hex(0xd9a132),
                  hex(0xf6ecd2),
                  hex(0xe0cfa4),
                  hex(0xc48a24),
                  hex(0x4a3a2a),
                  hex(0xa0702a),
                  517};
  auto gilded = [&](const Region& r, float s, float t, std::uint32_t seed) {
    // The back catches the light, the belly falls into a deeper gold.
    const float top = 1.0f - std::abs(s - 0.5f) * 2.0f;
    const glm::vec3 base = glm::mix(coat.body * 0.82f, coat.body * 1.18f, top * top);
    return hair(r, s, t, base, seed);
  };
  fill(c, horse_atlas::kBody,
       [&](float s, float t) { return gilded(horse_atlas::kBody, s, t, coat.seed); });
  fill(c, horse_atlas::kNeck,
       [&](float s, float t) { return gilded(horse_atlas::kNeck, s, t, coat.seed + 5); });
  fill(c, horse_atlas::kHead, [&](float s, float t) {
    glm::vec3 h = hair(horse_atlas::kHead, s, t, coat.body, coat.seed + 6);
    h = withMuzzle(h, coat.muzzle, t, 0.06f, 0.08f);
    h = glm::mix(h, hex(0xf8f3e6), blaze(s, t));
    return headDetails(s, t, h, hex(0x2a1a0c));
  });
  fillLegs(c, [&](const Region& leg, float s, float t) {
    return hair(leg, s, t, glm::mix(coat.body, coat.legs, smoothstep(0.3f, 0.7f, t)),
                coat.seed + 7);
  });
  paintCommon(c, coat, false);
  return c;
}

}  // namespace

Canvas paintCoat(int coat) {
  // Painted at the atlas's size and averaged down by kCoatDownscale: the hair's fine noise at
  // full size was most of the download's pictures, and on screen the coat hardly changes.
  switch (coat) {
    case 1:
      return paintBay().downscaled(kCoatDownscale);
    case 2:
      return paintChestnut().downscaled(kCoatDownscale);
    case 3:
      return paintDappleGrey().downscaled(kCoatDownscale);
    case 4:
      return paintPinto().downscaled(kCoatDownscale);
    case 5:
      return paintGolden().downscaled(kCoatDownscale);
    default:
      throw std::invalid_argument("no coat " + std::to_string(coat));
  }
}

}  // namespace tools::textures
