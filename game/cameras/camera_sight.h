// The rule both riding cameras keep: the camera never stands inside something or under the
// ground. It looks along a ray from a point on its target (the horse's back) toward the place
// it wants; the first collider the ray meets, the target's own colliders and every trigger
// aside, brings the camera in to a little before it, also when it stands only that little
// beyond the wanted place. Brought in far by something low, it looks over it from higher up.
// Only what the camera draws (its culling mask) stands in its way. Where the camera ends up
// close above the ground it is lifted clear.
#pragma once
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace game {

// The point on the target the camera's sight starts from, above the target's position.
inline constexpr float kSightHeight = 1.2f;
// How far before an obstacle the camera stops, more than its near clip plane.
inline constexpr float kObstacleGap = 0.4f;
// The least height of the camera above the ground (or anything) right below it.
inline constexpr float kGroundClearance = 0.35f;

// Where a camera that wants to stand at `wanted` can stand, seeing the target.
engine::Vec3 clearCameraPlace(const engine::Transform& camera, const engine::Transform& target,
                              engine::Vec3 wanted);
// Puts the camera at the clear place for `wanted`, looking at the target's position.
void standCamera(engine::Transform& camera, const engine::Transform& target, engine::Vec3 wanted);

}  // namespace game
