// The test model: a tiny skinned "horse" laid out like the real one, a root node whose first
// child is the body mesh and second the armature (two joints). Node indices are deliberately
// not in parent-first order:
//   0 Neck (joint 1, child of Root)   1 Body (mesh 0, skin 0)
//   2 Horse (scene root: Body, Root)  3 Root (joint 0)
// Mesh 0 has two primitives: a quad with every attribute in small integer types, and a
// triangle with quantised sparse positions, no normals and 32-bit indices. Clip "Walk" (keys
// at 0 and 1 s) moves Root, turns Neck by a quarter turn stored with a flipped sign and steps
// Horse's scale; its events are written out of order. Clip "Bob" is a cubic spline.
#pragma once
#include <memory>

#include "engine/animation/model_asset.h"
#include "gltf_writer.h"

namespace engine::test {

struct TestHorse {
  GltfWriter writer;
  int quadPositions = -1;  // accessor indices the error tests tamper with
  int quadIndices = -1;
};

TestHorse makeTestHorse();

// Gives the body a far mesh, mesh 1: the body's primitives with the quad cut to its first
// triangle, drawn below `screenHeight` of the view's height.
void addFarBody(TestHorse& horse, double screenHeight = 0.1);

// Writes the test horse to this test's own file (ctest runs tests in parallel processes) and
// loads it; null, with the loader's message as a test failure, when it does not load.
std::shared_ptr<ModelAsset> loadTestHorse();

// PNG file bytes of an RGBA8 image.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine::test
