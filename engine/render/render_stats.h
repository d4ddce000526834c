// RenderStats: what the last frame cost, for benchmarks, tests and an on-screen counter.
#pragma once

namespace engine {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int culledMeshes = 0;  // outside their camera's view
  int earlyFlushes = 0;  // work handed to the driver before the frame's end (renderer.cpp)
};

}  // namespace engine
