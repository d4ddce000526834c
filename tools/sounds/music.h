// Music: the menu and riding tune, a cheerful country loop (bass, strummed guitar, a tin
// whistle melody, a banjo roll and light percussion) in G major. Every note and the reverb
// are rendered round a circle the length of the loop, so tails that run past the end come
// back in at the start: the last sample leads into the first with no click and no fade.
#pragma once
#include "tools/sounds/sound.h"

namespace sounds {

constexpr float kMusicTempo = 120.0f;  // beats per minute
constexpr int kMusicBars = 16;

// Stereo, kMusicBars bars of 4/4: exactly 32 s at 22050 Hz.
Sound music();

}  // namespace sounds
