// World objects: the components that bring a level's scenery to life.
//   CarrotBehaviour  counts a carrot when the horse's "PlayerSide" collider touches it, plays
//                    the pick-up sound, lets its burst go and removes the carrot
//   HorseshoePickup  a golden horseshoe of free mode: stored as found when the horse takes it
//   GhostRider       keeps a level's best ride and replays it as a translucent horse
//   BobAndSpin       a pick-up's gentle hover: up and down, and turning
//   PickupPop        the burst where a pick-up was taken: it swells, fades and goes
//   ElementMovement  swings a decoration to and fro about the world Z axis
//   PonyPathBrain    sends three ponies along the first pony's authored path for ever
//   FallRescue       puts a horse that fell off the world back where it last stood
//   StandOnGround    puts an object on the ground under it when the scene starts
// Put them on scene objects and wire their fields in the scene. Nothing is reported: a
// missing reference stops the current call (the engine logs it once).
#pragma once
#include "game/world/bob_and_spin.h"
#include "game/world/carrot_behaviour.h"
#include "game/world/element_movement.h"
#include "game/world/fall_rescue.h"
#include "game/world/ghost_rider.h"
#include "game/world/horseshoe_pickup.h"
#include "game/world/pickup_pop.h"
#include "game/world/pony_path_brain.h"
#include "game/world/stand_on_ground.h"

namespace game {

// Registers the world components with their fields and delayed-call methods.
void registerWorldTypes();

}  // namespace game
