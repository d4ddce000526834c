// The touch buttons: each one twice, at rest and pressed ("<name>_pressed").
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/state/static_variables.h"
#include "tools/sprites/catalogue.h"
#include "tools/sprites/icons.h"
#include "tools/sprites/widgets.h"

namespace sprites {

namespace {

// Both entries hold their own copy of `draw`, so they can be painted long after this call has
// returned. They share the same `areas`, so whatever is placed in an area does not move when the
// button is pressed.
void addPair(Catalogue& out, const std::string& name, std::function<Canvas(bool)> draw,
             const std::vector<Area>& areas = {}) {
  out.push_back({name, [draw] { return draw(false); }, areas});
  out.push_back({name + "_pressed", [draw] { return draw(true); }, areas});
}

CandyLook lookOf(const palette::Candy& colours, bool pressed) {
  return CandyLook{colours, pressed};
}

// The label goes in the "label" area, written by the game in the player's language.
void addTextButton(Catalogue& out, const std::string& name, const palette::Candy& colours,
                   int width, int height, IconPainter icon) {
  // The label box is worked out once, from the look at rest, and serves both states. It depends on
  // whether there is an icon, so pass an empty `icon` when there is none rather than a painter
  // that draws nothing.
  const LabelBox box = textButtonLabel(lookOf(colours, false), width, height, icon != nullptr);
  addPair(out, name,
          [colours, width, height, icon](bool pressed) {
            return textButton(lookOf(colours, pressed), width, height, icon);
          },
          {{"label", box.x, box.y, box.width, box.height}});
}

void addRoundButton(Catalogue& out, const std::string& name, const palette::Candy& colours,
                    int diameter, IconPainter icon) {
  // `colours` arrives as a reference but is captured by value, so the painter keeps its own copy
  // and a caller may pass a local palette.
  addPair(out, name, [colours, diameter, icon](bool pressed) {
    return roundButton(lookOf(colours, pressed), diameter, icon);
  });
}

// Speaker and waves shift left by the same 0.06 of the size, which keeps them lined up. Joined
// into one shape, they are inked together.
IconPainter soundOnIcon() {
  return inkIcon([](Vec2 c, float s) {
    return unite(icons::speaker(c + Vec2(-s * 0.06f, 0.0f), s),
                 icons::speakerWaves(c + Vec2(-s * 0.06f, 0.0f), s));
  });
}

// The speaker moves further left than in the "on" icon, 0.12 against 0.06, to make room for the
// cross on its right. The cross is painted second so that it lies on top.
IconPainter soundOffIcon() {
  const IconPainter speaker =
      inkIcon([](Vec2 c, float s) { return icons::speaker(c + Vec2(-s * 0.12f, 0.0f), s); });
  return [speaker](Canvas& canvas, Vec2 c, float s, const CandyLook& look) {
    speaker(canvas, c, s, look);
    // The cross has its own red and white instead of the button's colours, so it has to be
    // darkened here to follow the pressed state.
    const float dim = look.pressed ? 0.86f : 1.0f;
    drawInked(canvas, icons::cross(c + Vec2(s * 0.26f, s * 0.04f), s * 0.56f),
              shade(palette::kRed.face, dim), shade(palette::kWhite, dim), 3.5f);
  };
}

// Levels count from 1: level 1 is green, level 5 purple, and level 6 starts again at green.
// `level` must be at least 1, since 0 would give an index of -1.
const palette::Candy& levelColours(int level) {
  static const palette::Candy* cycle[] = {&palette::kGreen, &palette::kOrange, &palette::kBlue,
                                          &palette::kPink, &palette::kPurple};
  return *cycle[(level - 1) % 5];
}

// Each tooth is centred 0.36 s out and reaches 0.09 s either way, from 0.27 s to 0.45 s. The
// disc's radius is 0.3 s, so the teeth sink into it and the union has no gaps. Turning a tooth
// about its own centre by `a` points its long side outward.
Shape gear(Vec2 c, float s) {
  std::vector<Shape> parts = {circle(c, s * 0.3f)};
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
    const Vec2 at = c + Vec2(std::cos(a), std::sin(a)) * (s * 0.36f);
    parts.push_back(turned(roundedBox(at, Vec2(s * 0.09f, s * 0.07f), s * 0.02f), at, a));
  }
  // The hole is cut after the parts are joined, so it goes through the finished gear.
  return cut(unite(parts), circle(c, s * 0.12f));
}

// The settings screen's controls: round buttons a finger finds easily.
void addSettingsButtons(Catalogue& out) {
  using namespace palette;
  addRoundButton(out, "settings", kBlue, 96, inkIcon(gear));
  addRoundButton(out, "close", kRed, 84,
                 inkIcon([](Vec2 c, float s) { return icons::cross(c, s * 0.8f); }));
  addRoundButton(out, "minus", kBlue, 72, inkIcon([](Vec2 c, float s) {
                   return roundedBox(c, Vec2(s * 0.34f, s * 0.1f), s * 0.05f);
                 }));
  // The level bar has the same measurements as the one in "minus", so the two buttons look like a
  // pair.
  addRoundButton(out, "plus", kBlue, 72, inkIcon([](Vec2 c, float s) {
                   return unite(roundedBox(c, Vec2(s * 0.34f, s * 0.1f), s * 0.05f),
                                roundedBox(c, Vec2(s * 0.1f, s * 0.34f), s * 0.05f));
                 }));
  addRoundButton(out, "previous", kOrange, 72,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s * 0.8f, kPi); }));
  addRoundButton(out, "following", kOrange, 72,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s * 0.8f, 0.0f); }));
  // A switch: green with a tick when on, grey and empty when off.
  out.push_back(
      {"switch_on", [] { return roundButton(lookOf(kGreen, false), 80, inkIcon(icons::check)); }});
  // Neither switch has a pressed twin. Both are 80 px across, so one can replace the other without
  // a jump in size, and the off state passes a painter that draws nothing, leaving the face blank.
  out.push_back({"switch_off", [] {
                   return roundButton(lookOf(kGrey, false), 80,
                                      [](Canvas&, Vec2, float, const CandyLook&) {});
                 }});
  // A volume slider: a groove the knob slides along.
  out.push_back({"slider_track", [] {
                   Canvas c(200, 44);
                   const Vec2 o(100.0f, 22.0f);
                   // The dark groove spans y 8 to 36 and the pale one, moved down by 2, spans 15
                   // to 33. That leaves 7 px of dark above and 3 below, which reads as a shadow
                   // under the upper edge and makes the track look sunken.
                   c.fill(roundedBox(o, Vec2(94.0f, 14.0f), 14.0f), withAlpha(kInk, 0.55f));
                   c.fill(roundedBox(o + Vec2(0.0f, 2.0f), Vec2(90.0f, 9.0f), 9.0f),
                          withAlpha(kWhite, 0.55f));
                   return c;
                 }});
  out.push_back({"slider_knob", [] {
                   return roundButton(lookOf(kOrange, false), 60,
                                      [](Canvas&, Vec2, float, const CandyLook&) {});
                 }});
  // The three stick sizes, each showing a ring of its size.
  const char* sizes[] = {"stick_small", "stick_medium", "stick_big"};
  for (int i = 0; i < 3; ++i) {
    // Ring radii are 0.2, 0.3 and 0.4 of the icon size, in the order of `sizes`; the button and
    // the centre dot stay the same. `ring` is captured by value because the icon is painted after
    // the loop has ended.
    const float ring = 0.2f + 0.1f * static_cast<float>(i);
    addRoundButton(out, sizes[i], kOrange, 80, inkIcon([ring](Vec2 c, float s) {
                     return unite(shell(circle(c, s * ring), s * 0.05f), circle(c, s * 0.09f));
                   }));
  }
}

}  // namespace

// Fills the catalogue without painting anything. The level tiles keep a reference to `font`, so it
// must stay alive until they have been painted.
void addButtons(Catalogue& out, const Font& font) {
  using namespace palette;
  addTextButton(out, "play", kGreen, 250, 104, inkIcon(icons::playTriangle));
  addTextButton(out, "rateus", kOrange, 220, 90,
                colourIcon([](Canvas& c, Vec2 p, float s, float dim) {
                  icons::drawGoldStar(c, p, s * 1.05f, 0.0f);
                  // `drawGoldStar` is not given `dim`, so the pressed state is made by laying thin
                  // ink over a star of the same size. Keep the two sizes equal, or the tint will
                  // miss the edges or spill past them.
                  if (dim < 1.0f) c.fill(icons::star(p, s * 1.05f), withAlpha(kInk, 0.12f));
                }));
  addRoundButton(out, "sound", kBlue, 96, soundOnIcon());
  addRoundButton(out, "Sound", kBlue, 96, soundOnIcon());
  addRoundButton(out, "SoundOff", kBlue, 96, soundOffIcon());
  addRoundButton(out, "back", kBlue, 96,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s * 0.9f, kPi); }));
  addTextButton(out, "select", kGreen, 230, 90, inkIcon(icons::check));
  addRoundButton(out, "arrow_forward", kOrange, 120,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s, 0.0f); }));
  addRoundButton(out, "arrow_backward", kOrange, 120,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s, kPi); }));
  addTextButton(out, "freemode", kBlue, 360, 104,
                colourIcon([](Canvas& c, Vec2 p, float s, float dim) {
                  icons::drawHorseshoe(c, p, s * 1.15f, dim);
                }));
  addTextButton(out, "challenge", kOrange, 360, 104, inkIcon(icons::trophy));

  // Levels from 1 to `kLevelCount` get an open tile here and a locked one in the next loop, so
  // raising the count extends both. The number is padded to two digits, as in "level_07". `name`
  // becomes a string inside `addPair`, so the buffer may be reused on each turn, and `n` is
  // captured by value for the later painting.
  for (int n = 1; n <= game::kLevelCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "level_%02d", n);
    addPair(out, name, [&font, n](bool pressed) {
      return levelTile(font, n, lookOf(levelColours(n), pressed), 110);
    });
  }
  for (int n = 1; n <= game::kLevelCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "locked_%02d", n);
    // Uses the same 110 as the open tile, so unlocking a level does not change the size asked for.
    addPair(out, name, [&font, n](bool pressed) { return lockedTile(font, n, pressed, 110); });
  }

  addRoundButton(out, "pause", kBlue, 96, inkIcon(icons::pauseBars));
  // A picture, not a word: the jump arrow reads the same in every language.
  addPair(out, "jump", [](bool pressed) {
    // This icon has its own painter so that the arrow can be white with a rim in the button's
    // outline colour; both are darkened together when pressed. With y running down, an angle of
    // minus half pi points up.
    const IconPainter icon = [](Canvas& canvas, Vec2 c, float s, const CandyLook& look) {
      const float dim = look.pressed ? 0.86f : 1.0f;
      drawInked(canvas, icons::arrow(c, s * 0.78f, -kPi / 2.0f), shade(kWhite, dim),
                shade(look.colours.outline, dim), 4.5f);
    };
    return roundButton(lookOf(kGreen, pressed), 150, icon);
  });
  addTextButton(out, "ok", kGreen, 200, 90, inkIcon(icons::check));
  addTextButton(out, "mainmenu", kBlue, 230, 90, inkIcon(icons::house));
  addTextButton(out, "notnow", kGreen, 230, 90, inkIcon(icons::playTriangle));
  addTextButton(out, "restart", kOrange, 230, 90, inkIcon(icons::circularArrow));
  addTextButton(out, "next", kGreen, 230, 90,
                inkIcon([](Vec2 c, float s) { return icons::arrow(c, s, 0.0f); }));
  addTextButton(out, "retry", kOrange, 230, 90, inkIcon(icons::circularArrow));

  addSettingsButtons(out);

  // A separate grey for closing an ad, with a cross drawn at the same 0.8 scale as on the settings
  // "close" button.
  static const palette::Candy kAdGrey = palette::candy(0x5b6270, 0x8c94a3, 0x363b45, 0x1c1f26);
  addRoundButton(out, "ad_close", kAdGrey, 64,
                 inkIcon([](Vec2 c, float s) { return icons::cross(c, s * 0.8f); }));
}

}  // namespace sprites
