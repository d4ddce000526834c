// The world models' colours: one palette texture (palette.png, 8 x 8 swatches of 32 pixels)
// that every prop samples at a swatch centre. gen_textures paints the swatches from this
// table; gen_models points UVs at them. Recolouring a prop is editing one swatch.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace tools::palette {

enum Swatch : int {
  CarrotOrange,
  CarrotDark,
  LeafGreen,
  LeafDark,
  Trunk,
  TrunkDark,
  CrownLight,
  CrownMid,
  CrownDark,
  PineLight,
  PineDark,
  Wood,
  WoodDark,
  RockLight,
  RockDark,
  Hay,
  HayDark,
  BarnRed,
  BarnRedDark,
  Trim,
  Roof,
  RoofDark,
  Metal,
  LanternGlow,
  SignBoard,
  FlagRed,
  FlagYellow,
  PoleWhite,
  GrassGreen,
  GrassDark,
  Dirt,
  Window,
  Gold,
  kSwatchCount
};

// sRGB colours, 0xRRGGBB, in Swatch order.
inline constexpr std::array<unsigned, kSwatchCount> kColours = {
    0xF5841F, 0xD4621A, 0x4FB83A, 0x2F8A2C, 0x7A5132, 0x5A3A24, 0x7ACC4A, 0x55AE3A, 0x3C8E32,
    0x3F9A4E, 0x2A7040, 0xB07B45, 0x8A5C32, 0xB4B3AC, 0x8C8B84, 0xE8C65A, 0xC9A23E, 0xC7372F,
    0xA02A25, 0xF4F1EA, 0x5B5F66, 0x474A50, 0x3A3A3E, 0xFFD966, 0xC8955A, 0xE8413C, 0xFFD23F,
    0xEDEDED, 0x6CBF3F, 0x5AA836, 0xA7825A, 0x3B4A5C, 0xE3B341,
};

inline constexpr int kGrid = 8;  // swatches per row and column
inline constexpr int kSwatchPixels = 32;
inline constexpr int kTextureSize = kGrid * kSwatchPixels;

// The UV of a swatch's centre (v down, as glTF and PNG rows run).
inline glm::vec2 uv(Swatch s) {
  return {(static_cast<float>(s % kGrid) + 0.5f) / kGrid,
          (static_cast<float>(s / kGrid) + 0.5f) / kGrid};
}

}  // namespace tools::palette
