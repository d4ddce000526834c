/*
 * Registers the world components by name with the engine, one chain for each class. Here the
 * fields are public members that can be set from outside, and the state entries are private values
 * the components change as they run. A renamed member has to be changed in its chain as well,
 * while the string beside it is a separate name.
 */
#include "game/world/world.h"

#include "engine/core/registry.h"

namespace game {

// The classes with private entries below declare this function a friend; StandOnGround needs no
// such line, as its one registered member is public.
void registerWorldTypes() {
  engine::registerType<CarrotBehaviour>("CarrotBehaviour")
      .field("Pop", &CarrotBehaviour::Pop)
      .state("mAudioScript", &CarrotBehaviour::mAudioScript);
  engine::registerType<HorseshoePickup>("HorseshoePickup")
      .field("Number", &HorseshoePickup::Number)
      .field("Pop", &HorseshoePickup::Pop)
      .state("mAudioScript", &HorseshoePickup::mAudioScript);
  // The two tracks, best_ and recording_, are left out of the registered state.
  engine::registerType<GhostRider>("GhostRider")
      .field("Referee", &GhostRider::Referee)
      .field("Player", &GhostRider::Player)
      .field("Ghost", &GhostRider::Ghost)
      .state("startClock", &GhostRider::startClock)
      .state("kept", &GhostRider::kept)
      .state("shown", &GhostRider::shown);
  engine::registerType<BobAndSpin>("BobAndSpin")
      .field("bobHeight", &BobAndSpin::bobHeight)
      .field("bobSeconds", &BobAndSpin::bobSeconds)
      .field("spinDegreesPerSecond", &BobAndSpin::spinDegreesPerSecond)
      .state("elapsed", &BobAndSpin::elapsed)
      .state("phase", &BobAndSpin::phase);
  engine::registerType<PickupPop>("PickupPop")
      .field("seconds", &PickupPop::seconds)
      .field("growTo", &PickupPop::growTo)
      .state("elapsed", &PickupPop::elapsed);
  // The two phases are private, yet registered as methods so they can be reached by name.
  engine::registerType<ElementMovement>("ElementMovement")
      .state("first", &ElementMovement::first)
      .state("second", &ElementMovement::second)
      .method("FirstOne", &ElementMovement::FirstOne)
      .method("SecondOne", &ElementMovement::SecondOne);
  engine::registerType<StandOnGround>("StandOnGround").field("reach", &StandOnGround::reach);
  // Only lastStood is listed; controller and previous are set again in onStart.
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
