#include "game/world/world.h"

#include "engine/core/registry.h"

namespace game {

void registerWorldTypes() {
  engine::registerType<CarrotBehaviour>("CarrotBehaviour")
      .state("mAudioScript", &CarrotBehaviour::mAudioScript);
  engine::registerType<ElementMovement>("ElementMovement")
      .state("first", &ElementMovement::first)
      .state("second", &ElementMovement::second)
      .method("FirstOne", &ElementMovement::FirstOne)
      .method("SecondOne", &ElementMovement::SecondOne);
  engine::registerType<FallRescue>("FallRescue")
      .field("fallDistance", &FallRescue::fallDistance)
      .state("lastStood", &FallRescue::lastStood);
  engine::registerType<PonyPathBrain>("PonyPathBrain")
      .field("CubeTrans1", &PonyPathBrain::CubeTrans1)
      .field("CubeTrans2", &PonyPathBrain::CubeTrans2)
      .field("CubeTrans3", &PonyPathBrain::CubeTrans3)
      .method("Pony2", &PonyPathBrain::Pony2)
      .method("Pony3", &PonyPathBrain::Pony3);
}

}  // namespace game
