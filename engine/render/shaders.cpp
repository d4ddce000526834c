#include "engine/render/shaders.h"

namespace engine::shaders {

// Colours are premultiplied by alpha throughout (textures are stored that way), and the
// distance fog fades towards the fog colour by world distance from the camera.

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
// Three rows of each joint's affine matrix: fits the 256 vectors every device offers.
uniform vec4 uJointRows[192];
#endif
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
#ifdef SKINNED
  ivec4 j = ivec4(aJoints + 0.5) * 3;
  vec4 w = aWeights;
  vec4 r0 = uJointRows[j.x] * w.x + uJointRows[j.y] * w.y + uJointRows[j.z] * w.z +
            uJointRows[j.w] * w.w;
  vec4 r1 = uJointRows[j.x + 1] * w.x + uJointRows[j.y + 1] * w.y + uJointRows[j.z + 1] * w.z +
            uJointRows[j.w + 1] * w.w;
  vec4 r2 = uJointRows[j.x + 2] * w.x + uJointRows[j.y + 2] * w.y + uJointRows[j.z + 2] * w.z +
            uJointRows[j.w + 2] * w.w;
  position = vec4(dot(r0, position), dot(r1, position), dot(r2, position), 1.0);
  normal = vec3(dot(r0.xyz, normal), dot(r1.xyz, normal), dot(r2.xyz, normal));
#endif
  vec4 world = uModel * position;
  vWorld = world.xyz;
  vNormal = uNormalMatrix * normal;
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on (0 or 1)
uniform float uOpaque;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
  vec3 rgb = albedo.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, uLightDirection), 0.0);
  // Hemisphere ambient: faces turned to the sky get a little more than those to the ground.
  vec3 ambient = uAmbient * mix(0.7, 1.12, n.y * 0.5 + 0.5);
  rgb *= ambient + uLightColor * lambert;
#endif
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  rgb = mix(rgb, uFogColor * albedo.a, fog);
  fragColor = vec4(rgb, mix(albedo.a, 1.0, uOpaque));
}
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;

void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

void main() {
  vec4 color = texture(uTexture, vUv) * vColor;
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color.rgb, uFogColor * color.a, fog), color.a);
}
)";

const char* const kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by the half-height
out vec3 vDirection;

void main() {
  // One triangle that covers the screen, on the far plane.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vDirection = uForward + uRight * corner.x + uUp * corner.y;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec4 uSky;  // cloud cover, time, sun on, fog on
uniform sampler2D uPanorama;
uniform float uUsePanorama;
in vec3 vDirection;
out vec4 fragColor;

float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

float valueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float clouds(vec2 p) {
  float value = 0.0;
  float amplitude = 0.5;
  for (int octave = 0; octave < 5; ++octave) {
    value += amplitude * valueNoise(p);
    p = p * 2.03 + vec2(17.1, 9.2);
    amplitude *= 0.5;
  }
  return value;
}

void main() {
  vec3 d = normalize(vDirection);
  float h = d.y;
  vec3 color;
  if (uUsePanorama > 0.5) {
    vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, acos(clamp(h, -1.0, 1.0)) * 0.31830989);
    color = texture(uPanorama, uv).rgb;
  } else {
    color = mix(uHorizonColor, uTopColor, pow(clamp(h, 0.0, 1.0), 0.55));
    // Below the horizon a slightly deeper haze, so distant ground never meets a hard line.
    color = mix(color, uHorizonColor * 0.9, clamp(-h * 3.0, 0.0, 1.0));
    float toSun = max(dot(d, uSunDirection), 0.0);
    float sun = uSky.z;
    color += uSunColor * (pow(toSun, 6.0) * 0.16 + pow(toSun, 90.0) * 0.35) * sun;
    if (h > 0.0) {
      vec2 p = d.xz / (h + 0.14) * 0.8 + vec2(uSky.y * 0.012, uSky.y * 0.004);
      float n = clouds(p);
      float threshold = mix(0.78, 0.3, uSky.x);
      float cover = smoothstep(threshold, threshold + 0.28, n) * smoothstep(0.0, 0.18, h);
      // Thick parts are shaded a little; the side towards the sun is lit.
      vec3 lit = mix(vec3(1.0), uSunColor, 0.25) + uSunColor * pow(toSun, 4.0) * 0.2;
      vec3 cloud = mix(lit, uHorizonColor * 0.82, smoothstep(threshold + 0.1, threshold + 0.5, n));
      color = mix(color, cloud, cover * 0.88);
    }
    color = mix(color, uSunColor * 1.15 + vec3(0.25), smoothstep(0.99955, 0.9998, toSun) * sun);
  }
  float fog = uSky.w * (1.0 - smoothstep(0.0, 0.22, h));
  fragColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

}  // namespace engine::shaders
