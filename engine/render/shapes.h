// Built-in shapes as MeshData, ready for GpuMesh::upload or for tests without a GPU.
//
// Sizes match the usual primitive sizes of scene editors: a unit cube and a sphere of
// diameter 1 centred on the origin, a 10 x 10 plane on XZ facing up, a unit quad on XY facing
// -Z (towards a camera looking along +Z), and a cylinder of diameter 1 and height 2. Every shape
// has normals and uvs, and its triangles wind counter-clockwise on screen when seen from the
// outside (see gpu_mesh.h).
#pragma once
#include "engine/render/mesh_data.h"

namespace engine {

MeshData makeCube();
MeshData makeSphere(int segments = 24, int rings = 16);
MeshData makePlane(int subdivisions = 10);
MeshData makeQuad();
MeshData makeCylinder(int segments = 24);

}  // namespace engine
