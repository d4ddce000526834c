// The horse's texture atlas: where each part of the body lies in every coat texture
// (ponyTexture_01..04.png). gen_models maps the mesh into these rectangles; gen_textures paints
// the coats into the same ones. u runs around a part (0 and 1 on its underside or back seam,
// 0.25 on the horse's right, 0.5 on top or in front, 0.75 on its left), v along it.
#pragma once
#include <array>

namespace tools::horse_atlas {

// The coats in the order the game numbers them (coat 1 first): gen_textures paints each one,
// the contact sheet shows each one. A new coat is one more name here and its painter.
inline constexpr std::array kCoatFiles = {"ponyTexture_01.png", "ponyTexture_02.png",
                                          "ponyTexture_03.png", "ponyTexture_04.png",
                                          "ponyTexture_05.png"};

struct Region {
  float u0, v0, u1, v1;
  float around;  // rough surface size in world units, so painters can keep spots round
  float along;
};

inline constexpr int kTextureSize = 512;

inline constexpr Region kBody{0.0f, 0.0f, 1.0f, 0.5f, 1.85f, 1.95f};        // rump (v 0) to chest
inline constexpr Region kNeck{0.0f, 0.5f, 0.5f, 0.75f, 1.15f, 0.85f};       // withers to poll
inline constexpr Region kHead{0.5f, 0.5f, 1.0f, 0.75f, 0.65f, 0.72f};       // poll to muzzle
inline constexpr Region kFrontLeg{0.0f, 0.75f, 0.25f, 1.0f, 0.45f, 1.15f};  // shoulder to hoof
inline constexpr Region kHindLeg{0.25f, 0.75f, 0.5f, 1.0f, 0.55f, 1.3f};    // hip to hoof
inline constexpr Region kMane{0.5f, 0.75f, 0.75f, 0.875f, 0.25f, 0.8f};     // withers to poll
inline constexpr Region kTail{0.5f, 0.875f, 0.75f, 1.0f, 0.5f, 1.0f};       // root to tip
inline constexpr Region kHoof{0.75f, 0.75f, 0.875f, 0.875f, 0.4f, 0.1f};
inline constexpr Region kEar{0.875f, 0.75f, 1.0f, 0.875f, 0.2f, 0.15f};  // base to tip
inline constexpr Region kForelock{0.75f, 0.875f, 0.875f, 1.0f, 0.15f, 0.15f};

// Landmarks, in the region's own 0..1 coordinates.
inline constexpr float kKneeV = 0.65f;     // front knee and hind hock, along the legs
inline constexpr float kFetlockV = 0.94f;  // fetlock, along the legs; the hoof below
inline constexpr float kEyeU = 0.33f;      // right eye; the left one is at 1 - kEyeU
inline constexpr float kEyeV = 0.3f;
inline constexpr float kNostrilU = 0.40f;  // right nostril; the left at 1 - kNostrilU
inline constexpr float kNostrilV = 0.88f;
inline constexpr float kMuzzleV = 0.78f;  // where the muzzle starts along the head

// Half a texel or so of border keeps filtering from picking up a neighbouring region.
inline constexpr float kInset = 2.0f / kTextureSize;

}  // namespace tools::horse_atlas
