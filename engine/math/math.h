// Maths on top of glm with the engine's conventions.
//
// World: Y up, Z forward, X right, left-handed. Euler angles are degrees: x pitch, y heading,
// z roll. A rotation from Euler (x, y, z) applies z, then x, then y, each about the fixed world
// axes, so a positive heading turns forward (0, 0, 1) toward +X and a positive pitch turns it
// downward. Angles read back from a rotation lie in [0, 360).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

Quat quatFromEuler(Vec3 degrees);
// Euler angles in [0, 360) that quatFromEuler turns back into the same rotation.
Vec3 eulerFromQuat(Quat rotation);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

float clamp01(float t);
// t wrapped into [0, length).
float repeat(float t, float length);
float lerp(float from, float to, float t);  // t clamped to 0..1
Vec3 lerp(Vec3 from, Vec3 to, float t);     // t clamped to 0..1
// Interpolates angles in degrees the shorter way around the circle: the difference is brought
// into [0, 360) and, above 180, 360 is taken off; the factor is clamped to 0..1.
float lerpAngle(float from, float to, float t);
Quat slerp(Quat from, Quat to, float t);  // t clamped to 0..1, shorter arc
// An angle in degrees brought into [-180, 180] by whole turns.
float wrap180(float degrees);
// The heading of a direction in degrees: 0 along +z, growing toward +x (its y is ignored).
float headingDegrees(Vec3 direction);

// Critically damped smoothing toward target: no overshoot, the velocity state is kept by the
// caller between frames. With smoothTime 0.3 it covers about 59% of a step after 0.3 s.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 3.4e38f);

}  // namespace engine
