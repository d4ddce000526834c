// The world's props, each a model file with its pivot at the bottom centre on the ground:
// carrot, horseshoe, two kinds of tree, a fence section, a jumping rail, rock, hay bale, barn,
// hill, and three swinging props (sign, lantern, flag) whose moving part is the child node
// "Swing".
#pragma once
#include "tools/models/model_file.h"

namespace tools::props {

ModelFile horseshoe();      // a golden horseshoe on its heels, about 0.75 tall
ModelFile carrot();         // about 1.05 tall, chunky orange root and green leaves
ModelFile broadleafTree();  // about 4.8 tall
ModelFile pineTree();       // about 5 tall
ModelFile rock();           // about 1.3 across
ModelFile hayBale();        // a round bale lying on its side, 1.2 tall
ModelFile hill();           // a 24-unit grassy mound, 2.5 tall, textured with the ground grass
ModelFile fence();          // one 4-unit section along X, posts at x = -2, 0 and +2
ModelFile rail();           // a jump: a 4-unit pole along X, 0.67 high, between two wings
ModelFile barn();           // 8 wide (X), 6 tall, 10 deep (Z), big door facing +Z
ModelFile sign();           // post with an arm; the board hangs from the arm's end
ModelFile lantern();        // post with a hook; the lantern hangs from it
ModelFile flag();           // pole; the flag swings from near its top

}  // namespace tools::props
