// PonyPathBrain: sends three ponies along one authored path, one lap every 20 seconds for
// ever, the second 4 and the third 7 seconds after the first. The path is the TweenPath
// component on CubeTrans1's object; the other ponies need none. Each pony faces its
// direction of travel.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

void registerWorldTypes();

class PonyPathBrain : public engine::Component {
 public:
  engine::Ref<engine::Transform> CubeTrans1;
  engine::Ref<engine::Transform> CubeTrans2;
  engine::Ref<engine::Transform> CubeTrans3;

  void onStart() override;

 private:
  friend void registerWorldTypes();
  void Pony2();
  void Pony3();
  // Starts an endless tween of the pony along CubeTrans1's path.
  void startAlongPath(const engine::Ref<engine::Transform>& pony);
};

}  // namespace game
