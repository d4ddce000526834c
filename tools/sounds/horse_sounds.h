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
// A footfall each: one hoof of the walk, a diagonal pair of the trot, a gallop stride.
Sound trot();
Sound walk();
Sound gallop();
// A single whinny; the happy one is shorter and higher, for the win.
Sound whinny(bool happy);
Sound crash();

}  // namespace sounds
