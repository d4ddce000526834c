// Spin: turns its object steadily about one of its own axes (loading wheels, windmills).
#pragma once
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Spin : public Component {
 public:
  Vec3 degreesPerSecond{0.0f, 0.0f, -180.0f};
  void onFrame() override;
};

void registerSpin();

}  // namespace engine
