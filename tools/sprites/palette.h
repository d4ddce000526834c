// Palette: the few bright colours every sprite is painted with, so the whole interface reads
// as one set. Each candy colour comes with the darker ink used for its outline and its lip.
#pragma once
#include "tools/sprites/canvas.h"

namespace sprites::palette {

struct Candy {
  Color face;     // main colour of the surface
  Color light;    // top of the face gradient
  Color lip;      // the darker 3D edge under the face
  Color outline;  // thick outline and label outline
};

inline Candy candy(unsigned face, unsigned light, unsigned lip, unsigned outline) {
  return {rgb(face), rgb(light), rgb(lip), rgb(outline)};
}

inline const Candy kGreen = candy(0x5cc93b, 0x9ff06a, 0x2f8f26, 0x1d5a1c);
inline const Candy kOrange = candy(0xff9f1c, 0xffcf5c, 0xd96a0b, 0x7a3608);
inline const Candy kBlue = candy(0x3aa8f5, 0x8fd6ff, 0x1f6fc4, 0x123f7a);
inline const Candy kPink = candy(0xff5d9e, 0xff9cc7, 0xcc2f70, 0x6e1741);
inline const Candy kPurple = candy(0xa066f0, 0xcda3ff, 0x6c3bc2, 0x3a1d70);
inline const Candy kRed = candy(0xf5483b, 0xff8a72, 0xbd2820, 0x681410);
inline const Candy kYellow = candy(0xffd23f, 0xfff08a, 0xe0a312, 0x7a5208);
inline const Candy kGrey = candy(0xa9afb8, 0xd5d9de, 0x767d88, 0x3b4048);

inline const Color kWhite = rgb(0xffffff);
inline const Color kCream = rgb(0xfff7e3);
inline const Color kCreamDark = rgb(0xf3e2bd);
inline const Color kInk = rgb(0x3b2a1e);  // warm dark brown for panels and scenery outlines
inline const Color kShadow = rgb(0x1b1530, 0.35f);
inline const Color kGold = rgb(0xffc928);
inline const Color kGoldLight = rgb(0xfff1a0);
inline const Color kGoldDark = rgb(0xc98a0c);
inline const Color kCarrot = rgb(0xff8a1f);
inline const Color kCarrotDark = rgb(0xd35e0a);
inline const Color kLeaf = rgb(0x48b833);
inline const Color kLeafDark = rgb(0x2a7a1f);

}  // namespace sprites::palette
