// The touch buttons: each one twice, at rest and pressed ("<name>_pressed").
#include <cstdio>

#include "game/state/static_variables.h"
#include "tools/sprites/catalogue.h"
#include "tools/sprites/icons.h"
#include "tools/sprites/widgets.h"

namespace sprites {

namespace {

void addPair(Catalogue& out, const std::string& name, std::function<Canvas(bool)> draw) {
  out.push_back({name, [draw] { return draw(false); }});
  out.push_back({name + "_pressed", [draw] { return draw(true); }});
}

CandyLook lookOf(const palette::Candy& colours, bool pressed) {
  return CandyLook{colours, pressed};
}

void addTextButton(Catalogue& out, const Font& font, const std::string& name,
                   const std::string& label, const palette::Candy& colours, int width, int height,
                   IconPainter icon) {
  addPair(out, name, [&font, label, colours, width, height, icon](bool pressed) {
    return textButton(font, label, lookOf(colours, pressed), width, height, icon);
  });
}

void addRoundButton(Catalogue& out, const std::string& name, const palette::Candy& colours,
                    int diameter, IconPainter icon) {
  addPair(out, name, [colours, diameter, icon](bool pressed) {
    return roundButton(lookOf(colours, pressed), diameter, icon);
  });
}

IconPainter soundOnIcon() {
  return inkIcon([](Vec2 c, float s) {
    return unite(icons::speaker(c + Vec2(-s * 0.06f, 0.0f), s),
                 icons::speakerWaves(c + Vec2(-s * 0.06f, 0.0f), s));
  });
}

IconPainter soundOffIcon() {
  const IconPainter speaker =
      inkIcon([](Vec2 c, float s) { return icons::speaker(c + Vec2(-s * 0.12f, 0.0f), s); });
  return [speaker](Canvas& canvas, Vec2 c, float s, const CandyLook& look) {
    speaker(canvas, c, s, look);
    const float dim = look.pressed ? 0.86f : 1.0f;
    drawInked(canvas, icons::cross(c + Vec2(s * 0.26f, s * 0.04f), s * 0.56f),
              shade(palette::kRed.face, dim), shade(palette::kWhite, dim), 3.5f);
  };
}

const palette::Candy& levelColours(int level) {
  static const palette::Candy* cycle[] = {&palette::kGreen, &palette::kOrange, &palette::kBlue,
                                          &palette::kPink, &palette::kPurple};
  return *cycle[(level - 1) % 5];
}

}  // namespace

void addButtons(Catalogue& out, const Font& font) {
  using namespace palette;
  addTextButton(out, font, "play", "Play", kGreen, 250, 104, inkIcon(icons::playTriangle));
  addTextButton(out, font, "rateus", "Rate Us", kOrange, 220, 90,
                colourIcon([](Canvas& c, Vec2 p, float s, float dim) {
                  icons::drawGoldStar(c, p, s * 1.05f, 0.0f);
                  if (dim < 1.0f) c.fill(icons::star(p, s * 1.05f), withAlpha(kInk, 0.12f));
                }));
  addRoundButton(out, "sound", kBlue, 96, soundOnIcon());
  addRoundButton(out, "Sound", kBlue, 96, soundOnIcon());
  addRoundButton(out, "SoundOff", kBlue, 96, soundOffIcon());
  addRoundButton(out, "back", kBlue, 96,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s * 0.9f, kPi); }));
  addTextButton(out, font, "select", "Select", kGreen, 220, 90, inkIcon(icons::check));
  addRoundButton(out, "arrow_forward", kOrange, 120,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s, 0.0f); }));
  addRoundButton(out, "arrow_backward", kOrange, 120,
                 inkIcon([](Vec2 c, float s) { return icons::arrow(c, s, kPi); }));
  addTextButton(out, font, "freemode", "Free Ride", kBlue, 270, 104,
                colourIcon([](Canvas& c, Vec2 p, float s, float dim) {
                  icons::drawHorseshoe(c, p, s * 1.15f, dim);
                }));
  addTextButton(out, font, "challenge", "Challenge", kOrange, 270, 104, inkIcon(icons::trophy));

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
    addPair(out, name, [&font, n](bool pressed) { return lockedTile(font, n, pressed, 110); });
  }

  addRoundButton(out, "pause", kBlue, 96, inkIcon(icons::pauseBars));
  addPair(out, "jump", [&font](bool pressed) {
    const IconPainter icon = [&font](Canvas& canvas, Vec2 c, float s, const CandyLook& look) {
      const float dim = look.pressed ? 0.86f : 1.0f;
      drawInked(canvas, icons::arrow(c + Vec2(0.0f, -s * 0.15f), s * 0.6f, -kPi / 2.0f),
                shade(kWhite, dim), shade(look.colours.outline, dim), 4.5f);
      drawLabel(canvas, font, "Jump", c + Vec2(0.0f, s * 0.3f), s * 0.34f, s * 0.9f,
                shade(look.colours.outline, dim), shade(kWhite, dim));
    };
    return roundButton(lookOf(kGreen, pressed), 150, icon);
  });
  addTextButton(out, font, "ok", "OK", kGreen, 200, 90, inkIcon(icons::check));
  addTextButton(out, font, "mainmenu", "Menu", kBlue, 220, 90, inkIcon(icons::house));
  addTextButton(out, font, "notnow", "Resume", kGreen, 220, 90, inkIcon(icons::playTriangle));
  addTextButton(out, font, "restart", "Restart", kOrange, 220, 90, inkIcon(icons::circularArrow));
  addTextButton(out, font, "next", "Next", kGreen, 220, 90,
                inkIcon([](Vec2 c, float s) { return icons::arrow(c, s, 0.0f); }));
  addTextButton(out, font, "retry", "Retry", kOrange, 220, 90, inkIcon(icons::circularArrow));

  static const palette::Candy kAdGrey = palette::candy(0x5b6270, 0x8c94a3, 0x363b45, 0x1c1f26);
  addRoundButton(out, "ad_close", kAdGrey, 64,
                 inkIcon([](Vec2 c, float s) { return icons::cross(c, s * 0.8f); }));
}

}  // namespace sprites
