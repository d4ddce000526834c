/*
 * Holds the GLSL for three kinds of drawing: meshes, coloured quads and the sky. In each pair the
 * vertex stage works out fog and tint and the fragment stage adds the texture, so both stages must
 * be built with the same #defines or their in and out variables no longer match. For meshes,
 * finishColor() runs once per colour: in the vertex stage without a texture, in the fragment stage
 * with one. Fog colour is multiplied by alpha wherever it meets a premultiplied colour.
 */
#include "engine/render/shaders.h"

namespace engine::shaders {

// Colours are premultiplied by alpha throughout (textures are stored that way), and the
// distance fog fades towards the fog colour by world distance from the camera.

const char* const kMeshShared = R"(
uniform vec3 uFogColor;

// Sunlit pale surfaces would clip to flat colour: the top fifth rolls off softly. Then the fog.
vec3 finishColor(vec3 rgb, float alpha, float fog) {
#ifdef LIT
  vec3 over = max(rgb - 0.8, 0.0);
  rgb = min(rgb, vec3(0.8)) + over / (1.0 + over * 5.0);
#endif
  return mix(rgb, uFogColor * alpha, fog);
}
)";

// Joint numbers arrive as floats, so 0.5 is added before truncation; joint 5 then reads rows 15 to
// 17, and the 192 rows hold joints 0 to 63. The weights are used as given and must sum to 1, or
// the mesh shrinks or grows towards the origin. Fog starting at 10 and ending at 50 has uFog.y =
// 0.025, so a vertex 30 away gets 0.5. The ambient factor runs from 0.7 for a normal pointing
// down, through 0.91 sideways, to 1.12 pointing up.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
#ifdef VERTEX_COLORS
layout(location = 3) in vec4 aColor;
#endif
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
// Three rows of each joint's affine matrix: fits the 256 vectors every device offers.
uniform vec4 uJointRows[192];
#endif
#ifdef SKINNED
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#else
// Unskinned meshes are drawn instanced: each copy brings its own placement.
layout(location = 6) in mat4 aModel;
layout(location = 10) in mat3 aNormalMatrix;
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#endif
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, 1 / (end - start), on (0 or 1)
uniform vec4 uColor;
#ifdef LIT
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
#endif
// The material's colour times the vertex colour and the light: one value to carry to the
// pixels instead of three, as a software renderer works out every one at every pixel.
out vec4 vTint;
#ifdef TEXTURED
out float vFog;
#endif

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
  vec4 world = MODEL * position;
  // Fog per vertex: distance changes slowly across a triangle, and vertices are far fewer than
  // pixels on a software renderer.
  float fog = uFog.z * clamp((distance(world.xyz, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  vec4 tint = vec4(uColor.rgb * uColor.a, uColor.a);
#ifdef VERTEX_COLORS
  tint *= vec4(aColor.rgb * aColor.a, aColor.a);
#endif
#ifdef LIT
  // Lit per vertex as well: the props are flat-shaded, so their faces get the same light
  // either way, and the smooth ground and horse change too slowly across a triangle to show it.
  vec3 n = normalize(NORMAL_MATRIX * normal);
  float lambert = max(dot(n, uLightDirection), 0.0);
  // Hemisphere ambient: faces turned to the sky get a little more than those to the ground.
  tint.rgb *= uAmbient * mix(0.7, 1.12, n.y * 0.5 + 0.5) + uLightColor * lambert;
#endif
#ifdef TEXTURED
  vTint = tint;
  vFog = fog;
  vUv = aUv;
#else
  // Without a texture the colour is whole at the vertex. The props are flat-shaded, so each
  // face's corners share it but for the fog, which the pixels then blend exactly as before.
  vTint = vec4(finishColor(tint.rgb, tint.a, fog), tint.a);
#endif
  gl_Position = uViewProjection * world;
}
)";

// An untextured tint comes in with light and fog already applied, so calling finishColor() here
// again would fog it twice. With LIT, a channel of 1.3 becomes 0.8 + 0.5 / 3.5, about 0.94, and
// however bright the input, the result stays below 1 before fog. uOpaque at 1 writes alpha 1
// whatever the texture holds; at 0 the alpha passes through.
const char* const kMeshFragment = R"(
uniform float uOpaque;
in vec4 vTint;
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
in float vFog;
#endif
out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 albedo = vTint * texture(uTexture, vUv);
  vec3 rgb = finishColor(albedo.rgb, albedo.a, vFog);
#else
  vec4 albedo = vTint;
  vec3 rgb = albedo.rgb;
#endif
  fragColor = vec4(rgb, mix(albedo.a, 1.0, uOpaque));
}
)";

// Positions are already in world space, so there is no model matrix. The vertex colour comes in
// with straight alpha and is premultiplied here: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
// uFog is packed as for meshes, and a zero in its z turns fog off at any distance.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vColor;
out float vFog;

void main() {
  vFog = uFog.z * clamp((distance(aPosition, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Texture and tint are both premultiplied, so their product is too, and blending has to take the
// source colour with factor one. Since the fog colour is scaled by alpha, a fully transparent
// texel stays zero even in full fog and the quad's empty margins do not show.
const char* const kQuadFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;

void main() {
  vec4 color = texture(uTexture, vUv) * vColor;
  fragColor = vec4(mix(color.rgb, uFogColor * color.a, vFog), color.a);
}
)";

// With z and w both 1 the depth is exactly 1, so a depth test against a buffer cleared to 1 must
// accept equal values. Fog is full at and below the horizon and gone at h = 0.22, about 13 degrees
// up. The 0.14 in the cloud coordinates keeps the division finite at the horizon. vDirection goes
// out without normalising because it changes linearly over the screen, so interpolation keeps it
// exact.
const char* const kSkyVertex = R"(
// A grid over the screen on the far plane. What changes slowly across the sky (the gradient,
// the wide glow round the sun, the fog, where the clouds lie) is worked out per grid point, so
// a software renderer shades the sky's many pixels with one texture read and a little sum.
layout(location = 0) in vec2 aCorner;  // clip-space x and y
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by the half-height
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec4 uSky;        // cloud cover, time, sun shown (0 or 1), fog on
uniform vec4 uSunScreen;  // the sun's centre in clip space, and the scale to disc radii
out vec2 vFade;           // x: cloud thinning towards the horizon, y: fog
#ifdef PANORAMA
out vec3 vDirection;
#else
out vec3 vSky;
out vec3 vCloudLit;
out vec2 vCloudUv;
out vec3 vSun;  // offset from the sun in disc radii, and how much of it shows
#endif

void main() {
  vec3 direction = uForward + uRight * aCorner.x + uUp * aCorner.y;
  vec3 d = normalize(direction);
  float h = d.y;
  float fog = uSky.w * (1.0 - smoothstep(0.0, 0.22, h));
  vFade = vec2(smoothstep(0.0, 0.18, h), fog);
#ifdef PANORAMA
  vDirection = direction;
#else
  vec3 color = mix(uHorizonColor, uTopColor, pow(clamp(h, 0.0, 1.0), 0.55));
  // Below the horizon a slightly deeper haze, so distant ground never meets a hard line.
  color = mix(color, uHorizonColor * 0.9, clamp(-h * 3.0, 0.0, 1.0));
  float toSun = max(dot(d, uSunDirection), 0.0);
  color += uSunColor * pow(toSun, 6.0) * 0.16 * uSky.z;
  vSky = mix(color, uFogColor, fog);
  // Clouds are lit a little warmer on the side towards the sun.
  vec3 lit = mix(vec3(1.0), uSunColor, 0.25) + uSunColor * pow(toSun, 4.0) * 0.2;
  vCloudLit = mix(lit, uFogColor, fog);
  // A flat cloud layer seen from below, drifting with time.
  vCloudUv = d.xz / (max(h, 0.0) + 0.14) * 0.22 + vec2(uSky.y * 0.003, uSky.y * 0.001);
  vSun = vec3((aCorner - uSunScreen.xy) * uSunScreen.zw, uSky.z * (1.0 - fog));
#endif
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// The panorama's u is 0.5 towards +Z and 0.75 towards +X, and its v is 0 straight up; the clamp
// keeps rounding from taking acos out of its domain. The sun's disc is solid up to r2 = 0.9 and
// fades out by 1.15. Cloud cover 0.5 gives a threshold of 0.525, so noise of 0.775 or more counts
// as full cloud. Clouds are mixed in after the sun to hide it, though at most 88 percent.
const char* const kSkyFragment = R"(
uniform vec3 uHorizonColor;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec4 uSky;
in vec2 vFade;
#ifdef PANORAMA
uniform sampler2D uPanorama;  // equirectangular
in vec3 vDirection;
#else
uniform sampler2D uClouds;  // tiling noise
in vec3 vSky;
in vec3 vCloudLit;
in vec2 vCloudUv;
in vec3 vSun;
#endif
out vec4 fragColor;

void main() {
#ifdef PANORAMA
  vec3 d = normalize(vDirection);
  vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, acos(clamp(d.y, -1.0, 1.0)) * 0.31830989);
  vec3 color = mix(texture(uPanorama, uv).rgb, uFogColor, vFade.y);
#else
  // The sun: a soft-edged disc in a bright glow, both too sharp for the grid.
  float r2 = dot(vSun.xy, vSun.xy);
  float glow = 1.0 / (1.0 + 0.08 * r2);
  vec3 color = vSky + uSunColor * (0.4 * glow * glow * vSun.z);
  color = mix(color, uSunColor * 1.1 + vec3(0.3), clamp((1.15 - r2) * 4.0, 0.0, 1.0) * vSun.z);
  // Clouds pass in front; their thick parts are shaded a little.
  float n = texture(uClouds, vCloudUv).r;
  float threshold = mix(0.75, 0.3, uSky.x);
  float cover = smoothstep(threshold, threshold + 0.25, n) * vFade.x;
  vec3 shade = mix(uHorizonColor * 0.8, uFogColor, vFade.y);
  vec3 cloud = mix(vCloudLit, shade, smoothstep(threshold + 0.15, threshold + 0.6, n));
  color = mix(color, cloud, cover * 0.88);
#endif
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders
