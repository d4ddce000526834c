// Horse sounds: hooves, breath, snorts, munching and the whinny, each one clip.
#pragma once
#include "tools/sounds/sound.h"

namespace sounds {

Sound breathing();
Sound standingSnort();
Sound sniff();
Sound kickGround();
Sound lookAround();
Sound eating();
// One gait cycle each: two-beat trot, slower four-beat walk, four-beat gallop.
Sound trot();
Sound walk();
Sound gallop();
// A single whinny; the happy one is shorter and higher, for the win.
Sound whinny(bool happy);
Sound crash();

}  // namespace sounds
