/*
 * Draws a prepared frame with OpenGL: the cameras in depth order, then the screen images over them
 * all. Within a camera, opaque meshes go first in batches and write depth; the sky, blob shadows
 * and sorted items follow, tested against that depth without writing to it, so their own order
 * decides what covers what. Shader programs are begun in start() and their results collected on
 * first need, which is why render() and capture() both pass through finishPrograms(). A capture
 * runs the same renderFrame() into a framebuffer of its own. The working lists belong to the
 * renderer and are refilled as each camera or item is drawn.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_driver.h"
#include "engine/render/gl_state.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sky_pass.h"
#include "engine/render/text_layout.h"
#include "engine/render/trail_ribbon.h"

namespace engine {

namespace {

// A layer outside 0 to 31 is in no mask. The range test also keeps the shift defined, since
// shifting a 32-bit value by 32 or more is not. Layer 3 with mask 8 gives (8 >> 3) & 1 = 1, so it
// is drawn.
bool inMask(std::uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// Depth is cleared together with the stencil, which nothing draws with: a packed depth and
// stencil buffer cleared of depth alone must keep its stencil bits, which a software renderer
// does pixel by pixel where a whole clear is a plain fill.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

glm::vec3 translation(const glm::mat4& m) {
  return glm::vec3(m[3]);
}

// The six planes of a view-projection's frustum, normals pointing inwards.
struct Frustum {
  glm::vec4 planes[6];

  explicit Frustum(const glm::mat4& m) {
    // glm stores columns, so each row is gathered across them. A point is in view when x, y and z
    // lie within -w..w in clip space: row3 + row0 stands for x + w >= 0, row3 - row0 for w - x >=
    // 0, and so on for y and z. Dividing by the normal's length turns the plane equation into a
    // distance in world units, which outside() needs to compare with a radius.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1,
                              row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(glm::vec3(raw[i]));
  }

  // True when the sphere lies wholly behind one plane. With radius 2, a centre 1.5 behind a plane
  // is kept and one 2.5 behind is culled. A sphere past a corner may be kept although it is out of
  // view: that costs a draw, but nothing visible is lost.
  bool outside(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes) {
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    }
    return false;
  }
};

// Soft textures made once: a blob shadow disc and the cross profile of a trail ribbon.
Texture makeBlobShadowTexture() {
  constexpr int size = 64;
  std::vector<std::uint8_t> pixels(size * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1..1: column 0 of 64 gives 0.5 / 64 * 2 - 1 = -0.984. Alpha
      // is a smoothstep of 1 - r, so it fades without an edge and is zero from r = 1 outwards,
      // which leaves the corners clear. At r = 0.5, t is 0.5 and alpha 0.25 * 2 = 0.5.
      const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = glm::length(p);
      const float t = glm::clamp(1.0f - r, 0.0f, 1.0f);
      const float alpha = t * t * (3.0f - 2.0f * t);
      pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
          static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return Texture::fromRgba(pixels.data(), size, size);
}

Texture makeTrailTexture() {
  constexpr int height = 32;
  std::vector<std::uint8_t> pixels(2 * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    // The profile varies by row alone, so two equal columns are enough. The middle rows have v
    // near 0 and are almost opaque; row 0 has v = -0.969, which gives alpha 0.076, stored as 19.
    const float v = (static_cast<float>(y) + 0.5f) / height * 2.0f - 1.0f;
    const float alpha = 1.0f - std::pow(std::abs(v), 2.5f);
    for (int x = 0; x < 2; ++x) {
      pixels[static_cast<std::size_t>((y * 2 + x) * 4 + 3)] =
          static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return Texture::fromRgba(pixels.data(), 2, height);
}

// A bound sampler object overrides the filter and wrap settings of the texture itself, so one
// texture can repeat on a mesh and clamp on a sprite.
GLuint makeSampler(GLenum wrap, GLenum minify) {
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minify));
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
  return sampler;
}

CameraContext makeCameraContext(const CameraItem& camera, const Fog& fog, glm::ivec2 size) {
  CameraContext c;
  const glm::vec4 v = camera.view.viewport;
  const glm::vec2 s(size);
  // The camera's viewport is in fractions of the target and is rounded to whole pixels here: 0.5
  // of a width of 1281 is 640.5 and becomes 641. It is not clamped to the target; drawCamera()
  // scissors to c.visible for that.
  c.viewport = {static_cast<int>(std::lround(v.x * s.x)), static_cast<int>(std::lround(v.y * s.y)),
                static_cast<int>(std::lround(v.z * s.x)), static_cast<int>(std::lround(v.w * s.y))};
  c.visible = viewportPixels(camera.view, size);
  c.aspect = viewportAspect(camera.view, size);
  c.view = viewMatrix(camera.view);
  c.projection = projectionMatrix(camera.view, c.aspect);
  c.viewProjection = c.projection * c.view;
  c.position = camera.view.position;
  c.forward = cameraForward(camera.view);
  c.right = cameraRight(camera.view);
  c.up = cameraUp(camera.view);
  c.orthographic = camera.view.orthographic;
  c.fog = fog;
  // An orthographic camera gets no fog, whatever the scene says. drawCamera() reads this copy, not
  // the frame's fog, when it picks the colour to clear to.
  c.fog.enabled = fog.enabled && !c.orthographic;
  return c;
}

// The columns' lengths are the scales along the three axes. Taking the largest keeps a sphere big
// enough when the scales differ: 1, 3 and 2 give 3.
float largestScale(const glm::mat4& m) {
  return std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

struct Sphere {
  glm::vec3 centre;
  float radius;
};

// The sphere round a mesh's rest bounds, in the mesh's own space.
Sphere restSphere(const GpuMesh& mesh) {
  // Half the box's diagonal reaches its corners: a box from (0, 0, 0) to (2, 4, 4) has a diagonal
  // of 6, so a radius of 3 round (1, 2, 2).
  return {(mesh.boundsMin() + mesh.boundsMax()) * 0.5f,
          glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f};
}

Sphere placed(const Sphere& s, const glm::mat4& model) {
  return {glm::vec3(model * glm::vec4(s.centre, 1.0f)), s.radius * largestScale(model)};
}

// A sphere in the world round everything the item can cover. A skinned vertex is a blend of
// its bind-pose position moved by each of its joints, so it stays within the bounds of the
// spheres round the bind-pose bounds as each joint moves them (and as it stands in bind pose,
// for joints without a matrix).
Sphere worldBounds(const MeshItem& item) {
  Sphere s = restSphere(*item.mesh);
  if (item.mesh->skinned()) {
    // A box is grown over the moved spheres and then enclosed in a sphere again. This is looser
    // than the rest sphere even without joints: a radius of 1 gives a box of side 2 and a new
    // radius of 1.73. Joints past kMaxSkinJoints are left out of the bounds.
    glm::vec3 low = s.centre - s.radius, high = s.centre + s.radius;
    for (const glm::mat4& joint : item.joints.first(
             std::min(item.joints.size(), static_cast<std::size_t>(kMaxSkinJoints)))) {
      const Sphere moved = placed(s, joint);
      low = glm::min(low, moved.centre - moved.radius);
      high = glm::max(high, moved.centre + moved.radius);
    }
    s = {(low + high) * 0.5f, glm::length(high - low) * 0.5f};
  }
  return placed(s, item.model);
}

// The item's far mesh while its bounds span less than its share of the view's height, else its
// own. Measured from the mesh's bounds at rest and the distance to the camera, so neither a
// pose nor turning the camera switches it.
const GpuMesh& meshToDraw(const MeshItem& item, const CameraContext& c) {
  if (!item.farMesh) return *item.mesh;
  const Sphere rest = placed(restSphere(*item.mesh), item.model);
  // Half the view's height at the item: the projection maps it to 1.
  const float distance = c.orthographic ? 1.0f : glm::distance(rest.centre, c.position);
  // Comparing the radius with a share of half the height is the same as comparing the diameter
  // with that share of the whole height. At distance 40 with projection[1][1] = 2, half the height
  // is 20; a farScreenHeight of 0.1 then picks the far mesh below a radius of 2. An orthographic
  // view is equally high at all distances, hence the 1 above.
  const float halfHeight = distance / c.projection[1][1];
  return rest.radius < item.farScreenHeight * halfHeight ? *item.farMesh : *item.mesh;
}

// The order of the values matters: drawSorted() uses it to break ties between items of equal
// sorting order and depth.
enum class SortedKind : std::uint8_t { Mesh, Sprite, Text, Trail };

}  // namespace

struct Renderer::Impl {
  // start() moves NotStarted to Building, and finishPrograms() moves Building to Built or Failed.
  // Both of those are final, so a failed build is not tried again.
  enum class Programs { NotStarted, Building, Built, Failed };
  Programs programs = Programs::NotStarted;
  TextureCache textures;
  FontCache fonts;
  MeshPass meshes;
  SkyPass sky;
  QuadBatch quads;
  Texture white, blobShadow, trail;
  GLuint repeatSampler = 0, clampSampler = 0;
  // Where the driver shades only flushed work, the ground goes first and is flushed at once: it
  // is shaded while the rest of the frame is set up (a tenth off a 1920 x 1080 frame on
  // llvmpipe). A GPU gains nothing from it and keeps its near-to-far order.
  bool groundFirst = false;
  GlState gl;
  RenderStats stats;

  // Working lists, kept between frames so a steady scene allocates nothing.
  struct OpaqueEntry {
    unsigned variant;  // MeshPass::variantOf
    GLuint texture;
    // The mesh chosen by meshToDraw(), which may be the far one. Near and far copies of an item
    // therefore land in different batches.
    const GpuMesh* mesh;
    glm::vec4 color;
    // Distance of the bounds' centre along the camera's forward axis, negative behind the camera.
    float depth;
    // Position in frame.meshes. It is also the last tie-break in sorting, since std::sort does not
    // keep equal entries in order.
    std::uint32_t index;
    bool ground;
  };
  // A run of opaque entries drawn in one call: one mesh in one material.
  struct OpaqueBatch {
    // A range in the sorted opaque list, not in frame.meshes; it loses its meaning once that list
    // is sorted again or refilled.
    std::uint32_t first, count;
  };
  struct SortedEntry {
    int order;
    float depth;
    SortedKind kind;
    std::uint32_t index;
  };
  std::vector<std::uint32_t> cameraOrder;
  std::vector<OpaqueEntry> opaque;
  std::vector<OpaqueBatch> batches;
  std::vector<const MeshItem*> batchItems;
  std::vector<SortedEntry> sorted;
  std::vector<std::uint32_t> screenOrder;
  std::vector<GlyphQuad> glyphs;
  std::vector<QuadVertex> ribbon;

  // Samplers are bare GL names and must be deleted by hand, with the GL context still current.
  // Zero means start() never ran.
  ~Impl() {
    if (repeatSampler) glDeleteSamplers(1, &repeatSampler);
    if (clampSampler) glDeleteSamplers(1, &clampSampler);
  }

  void start();
  bool finishPrograms();
  void renderFrame(const RenderFrame& frame, glm::ivec2 size);
  void drawCamera(const RenderFrame& frame, const CameraItem& camera, glm::ivec2 size);
  void collectOpaque(const RenderFrame& frame, const CameraItem& camera, const CameraContext& c,
                     const Frustum& frustum);
  void drawOpaque(const RenderFrame& frame);
  void drawBlobShadows(const RenderFrame& frame, const CameraItem& camera);
  void drawSorted(const RenderFrame& frame, const CameraItem& camera, const CameraContext& c,
                  const Frustum& frustum);
  void drawScreenImages(const RenderFrame& frame, glm::ivec2 size);
  void addSprite(const SpriteItem& sprite, const CameraContext& c);
  void addText(const TextItem& text);
  void addTrail(const TrailItem& trail, const CameraContext& c);

  GLuint textureId(const Texture* texture) const {
    // A missing or invalid texture falls back to the white pixel, so there is still a texture to
    // bind and the item can be drawn in its colour.
    return texture && texture->valid() ? texture->id() : white.id();
  }
};

// Needs a current GL context. The results of the three init() calls are not asked for here;
// finishPrograms() does that, so other loading can happen in between.
void Renderer::Impl::start() {
  meshes.init();
  sky.init();
  quads.init();
  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  white = Texture::fromRgba(whitePixel, 1, 1);
  blobShadow = makeBlobShadowTexture();
  trail = makeTrailTexture();
  // Repeating textures (the ground above all, which fills most of the screen) read one mipmap
  // level, not a blend of two: half the texture reads of a software renderer, and on noisy
  // grass the step between levels does not show. Sprites and text keep the smooth blend.
  repeatSampler = makeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST);
  clampSampler = makeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
  groundFirst = shadesOnlyWhenFlushed();
  glFlush();  // the driver starts on the shaders now, not at the first question about them
  programs = Programs::Building;
}

bool Renderer::Impl::finishPrograms() {
  if (programs == Programs::Building) {
    programs = Programs::Built;
    // All three finish() calls run before the loop starts, as they fill the list it walks. Built
    // is assumed first and withdrawn at the first error, so one failure is logged and later calls
    // just report the state.
    for (auto result : {meshes.finish(), sky.finish(), quads.finish()}) {
      if (!result) {
        logError("renderer: " + result.error());
        programs = Programs::Failed;
        break;
      }
    }
  }
  return programs == Programs::Built;
}

void Renderer::Impl::renderFrame(const RenderFrame& frame, glm::ivec2 size) {
  // Cleared before the size test, so a frame of no size reports zeros. capture() comes through
  // here too, and stats() then describes the capture.
  stats = {};
  if (size.x <= 0 || size.y <= 0) return;
  gl.reset();
  // GL state belongs to the context, and other code may change it between frames, so what the
  // passes rely on is set again here.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  // Colours are taken as already multiplied by their alpha: the result is source + target * (1 -
  // source alpha). A source of (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // glClear obeys the colour and stencil masks, so they must be open before the first clear.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFFu);
  glClearStencil(0);

  cameraOrder.clear();
  for (std::uint32_t i = 0; i < frame.cameras.size(); ++i) cameraOrder.push_back(i);
  std::sort(cameraOrder.begin(), cameraOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Cameras of lower depth are drawn first and later ones paint over them; equal depths keep the
    // frame's order.
    const float da = frame.cameras[a].depth, db = frame.cameras[b].depth;
    return da != db ? da < db : a < b;
  });

  // Start from black unless the first camera paints the whole screen anyway.
  const CameraItem* first = cameraOrder.empty() ? nullptr : &frame.cameras[cameraOrder.front()];
  // A frame without cameras also counts as not covered, so it comes out black and does not show
  // old pixels.
  const bool firstCovers =
      first && (first->clear == ClearMode::Skybox || first->clear == ClearMode::SolidColor) &&
      first->view.viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  if (!firstCovers) {
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
  }

  for (std::uint32_t index : cameraOrder) drawCamera(frame, frame.cameras[index], size);
  drawScreenImages(frame, size);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  // Depth writes go back on because glClear leaves the depth buffer alone while they are off,
  // which would also affect other code clearing in this context.
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::drawCamera(const RenderFrame& frame, const CameraItem& camera,
                                glm::ivec2 size) {
  const CameraContext c = makeCameraContext(camera, frame.fog, size);
  // A camera with no pixels on the target is left out before it is counted.
  if (c.visible.width <= 0 || c.visible.height <= 0) return;
  stats.cameras += 1;
  glViewport(c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height);
  // glClear ignores the viewport but obeys the scissor. Without it, a camera covering half the
  // screen would wipe the other half as well.
  glScissor(c.visible.x, c.visible.y, c.visible.width, c.visible.height);
  glEnable(GL_SCISSOR_TEST);

  const Frustum frustum(c.viewProjection);
  // This has to come before the clear, as depthTest below depends on whether the list came out
  // empty.
  collectOpaque(frame, camera, c, frustum);
  // Nothing else writes depth, so a camera with no opaque mesh in view needs neither the
  // depth it would clear nor the test against it (an interface camera over the world).
  const bool depthTest = camera.clear != ClearMode::DepthOnly || !opaque.empty();
  glDepthMask(GL_TRUE);
  switch (camera.clear) {
    case ClearMode::Skybox:  // the sky paints every pixel the meshes leave
      if (c.fog.enabled) {   // but below the horizon it is the fog colour (sky_pass.h)
        glClearColor(c.fog.color.r, c.fog.color.g, c.fog.color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
      } else {
        glClear(kDepthClear);
      }
      break;
    case ClearMode::SolidColor:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
      break;
    case ClearMode::DepthOnly:
      if (depthTest) glClear(kDepthClear);
      break;
    // Colour and depth of the earlier cameras both stay, so their meshes can still hide what this
    // one draws.
    case ClearMode::Nothing:
      break;
  }

  meshes.beginCamera(c, frame.light);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // Equal depth passes too, so a surface exactly at the far plane still shows over a cleared
  // buffer.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  gl.bindSampler(repeatSampler);
  drawOpaque(frame);

  // The sky comes after the opaque meshes so that the depth test can reject the pixels they
  // already cover.
  if (camera.clear == ClearMode::Skybox) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const GLuint panorama =
        frame.sky.textureName.empty() ? 0 : textures.get(frame.sky.textureName).id();
    sky.draw(c, frame, panorama, gl, stats);
  }

  // From here on items are hidden by opaque meshes but not by each other. Culling is off because a
  // sprite, text or ribbon may be seen from behind.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  gl.bindSampler(clampSampler);
  quads.begin(c.viewProjection, c.position, c.fogUniform(), c.fog.color, gl, stats);
  // Shadows go before the sorted items, so a sprite standing on one blends over it whatever its
  // sorting order.
  drawBlobShadows(frame, camera);
  drawSorted(frame, camera, c, frustum);
  quads.end();
}

void Renderer::Impl::collectOpaque(const RenderFrame& frame, const CameraItem& camera,
                                   const CameraContext& c, const Frustum& frustum) {
  opaque.clear();
  for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshItem& item = frame.meshes[i];
    // Transparent meshes are left to drawSorted(), which culls them itself; a mesh is thus counted
    // as culled at most once per camera.
    if (!item.mesh || item.material.transparent || !inMask(camera.cullingMask, item.layer)) {
      continue;
    }
    const Sphere bounds = worldBounds(item);
    if (frustum.outside(bounds.centre, bounds.radius)) {
      stats.culledMeshes += 1;
      continue;
    }
    // Culling above used the bounds of the item's own mesh, so a far mesh has to fit within them
    // or it could vanish at the edge of the view.
    const GpuMesh& mesh = meshToDraw(item, c);
    opaque.push_back({MeshPass::variantOf(mesh, item.material),
                      textureId(item.material.mainTexture), &mesh, item.material.color,
                      glm::dot(bounds.centre - c.position, c.forward), i, item.ground});
  }
}

void Renderer::Impl::drawOpaque(const RenderFrame& frame) {
  // Copies of one mesh in one material make one batch, its copies near to far.
  const auto colorLess = [](const glm::vec4& a, const glm::vec4& b) {
    // The first differing component decides. The order has no meaning on screen; it exists so that
    // equal colours end up side by side and can share a batch.
    for (int k = 0; k < 4; ++k) {
      if (a[k] != b[k]) return a[k] < b[k];
    }
    return false;
  };
  std::sort(opaque.begin(), opaque.end(), [&](const OpaqueEntry& a, const OpaqueEntry& b) {
    // Everything a batch must share is compared before depth, so entries that can go together
    // become neighbours and the nearest of them leads.
    if (a.ground != b.ground) return a.ground;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.texture != b.texture) return a.texture < b.texture;
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise.
    if (a.mesh != b.mesh) return std::less<const GpuMesh*>()(a.mesh, b.mesh);
    if (a.color != b.color) return colorLess(a.color, b.color);
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
  });
  batches.clear();
  for (std::uint32_t i = 0; i < opaque.size(); ++i) {
    const OpaqueEntry& e = opaque[i];
    if (!batches.empty()) {
      // Comparing with the lead of the last batch is enough because equal entries are neighbours.
      // If the first three of five entries match and the other two differ, the batches are {0, 3},
      // {3, 1} and {4, 1}.
      const OpaqueEntry& lead = opaque[batches.back().first];
      if (lead.ground == e.ground && lead.variant == e.variant && lead.texture == e.texture &&
          lead.mesh == e.mesh && lead.color == e.color) {
        batches.back().count += 1;
        continue;
      }
    }
    batches.push_back({i, 1});
  }
  // Batches grouped by shader variant, then by texture, then by their nearest copy, near to
  // far (hidden pixels are then rejected before shading); on a software rasteriser the ground
  // first.
  std::sort(batches.begin(), batches.end(), [&](const OpaqueBatch& a, const OpaqueBatch& b) {
    // Only the ranges move here; the opaque list must stay as it is, since they point into it. The
    // lead is its batch's nearest copy, so its depth stands for the whole batch.
    const OpaqueEntry &x = opaque[a.first], &y = opaque[b.first];
    if (groundFirst && x.ground != y.ground) return x.ground;
    if (x.variant != y.variant) return x.variant < y.variant;
    if (x.texture != y.texture) return x.texture < y.texture;
    if (x.depth != y.depth) return x.depth < y.depth;
    return x.index < y.index;
  });
  for (std::size_t b = 0; b < batches.size(); ++b) {
    const OpaqueBatch& batch = batches[b];
    batchItems.clear();
    for (std::uint32_t k = batch.first; k < batch.first + batch.count; ++k) {
      batchItems.push_back(&frame.meshes[opaque[k].index]);
    }
    // The mesh is passed apart from the items because it may be their far mesh, which item.mesh
    // would not give.
    meshes.draw(*opaque[batch.first].mesh, batchItems, true, gl, stats);
    // True for the last ground batch alone: with the batches ground, ground, other it holds at b =
    // 1. A camera therefore flushes at most once for its ground.
    const bool groundDone = groundFirst && opaque[batch.first].ground &&
                            (b + 1 == batches.size() || !opaque[batches[b + 1].first].ground);
    if (groundDone) {
      glFlush();
      stats.earlyFlushes += 1;
    }
  }
}

void Renderer::Impl::drawBlobShadows(const RenderFrame& frame, const CameraItem& camera) {
  bool any = false;
  for (const BlobShadowItem& shadow : frame.blobShadows) {
    if (!inMask(camera.cullingMask, shadow.layer)) continue;
    if (!any) {
      // Pulled towards the camera in depth so the disc never fights with the ground.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -4.0f);
      any = true;
    }
    // The disc is a flat square in the XZ plane, raised by 0.01; a radius of 1.5 makes it 3 by 3.
    const glm::vec3 p = shadow.position + glm::vec3(0.0f, 0.01f, 0.0f);
    const float r = shadow.radius;
    const glm::u8vec4 color = packColor({0.0f, 0.0f, 0.0f, shadow.opacity});
    quads.add(blobShadow.id(), {p + glm::vec3(-r, 0, -r), {0, 1}, color},
              {p + glm::vec3(r, 0, -r), {1, 1}, color}, {p + glm::vec3(-r, 0, r), {0, 0}, color},
              {p + glm::vec3(r, 0, r), {1, 0}, color});
  }
  if (any) {
    // The offset applies when GL draws, not when a quad is added, so the waiting quads must go out
    // before it is switched off.
    quads.flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

void Renderer::Impl::drawSorted(const RenderFrame& frame, const CameraItem& camera,
                                const CameraContext& c, const Frustum& frustum) {
  sorted.clear();
  // Measured along the view direction, as in collectOpaque(), and not as a straight line, so items
  // on a plane facing the camera have equal depth wherever they stand on the screen.
  const auto depthOf = [&](glm::vec3 p) { return glm::dot(p - c.position, c.forward); };
  for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshItem& m = frame.meshes[i];
    if (!m.mesh || !m.material.transparent || !inMask(camera.cullingMask, m.layer)) continue;
    const Sphere bounds = worldBounds(m);
    if (frustum.outside(bounds.centre, bounds.radius)) {
      stats.culledMeshes += 1;
      continue;
    }
    sorted.push_back({m.sortingOrder, depthOf(bounds.centre), SortedKind::Mesh, i});
  }
  // Sprites, texts and trails are not tested against the frustum; GL clips what lies outside.
  for (std::uint32_t i = 0; i < frame.sprites.size(); ++i) {
    const SpriteItem& s = frame.sprites[i];
    if (inMask(camera.cullingMask, s.layer)) {
      sorted.push_back({s.sortingOrder, depthOf(translation(s.model)), SortedKind::Sprite, i});
    }
  }
  for (std::uint32_t i = 0; i < frame.texts.size(); ++i) {
    const TextItem& t = frame.texts[i];
    if (t.font && !t.text.empty() && inMask(camera.cullingMask, t.layer)) {
      sorted.push_back({t.sortingOrder, depthOf(translation(t.model)), SortedKind::Text, i});
    }
  }
  for (std::uint32_t i = 0; i < frame.trails.size(); ++i) {
    const TrailItem& t = frame.trails[i];
    // A ribbon needs two points to have a length. The last point in the list gives the depth of
    // the whole trail.
    if (t.points.size() >= 2 && inMask(camera.cullingMask, t.layer)) {
      sorted.push_back({t.sortingOrder, depthOf(t.points.back().position), SortedKind::Trail, i});
    }
  }
  // Lower sorting orders first; within one order, far to near so nearer items blend on top.
  std::sort(sorted.begin(), sorted.end(), [](const SortedEntry& a, const SortedEntry& b) {
    // Entries of (order 0, depth 5), (order 1, depth 30) and (order 0, depth 20) are drawn with
    // depths 20, 5, 30.
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.index < b.index;
  });

  for (const SortedEntry& entry : sorted) {
    switch (entry.kind) {
      case SortedKind::Mesh: {
        // Quads gathered so far sort before this mesh, so they must be drawn now or they would
        // blend over it.
        quads.flush();
        const MeshItem* m = &frame.meshes[entry.index];
        glEnable(GL_CULL_FACE);
        gl.bindSampler(repeatSampler);
        // One item per call, without batching: the neighbours in the list may be sprites or text
        // that belong between two meshes. Culling and sampler are then put back for the quads that
        // follow.
        meshes.draw(meshToDraw(*m, c), {&m, 1}, false, gl, stats);
        glDisable(GL_CULL_FACE);
        gl.bindSampler(clampSampler);
        break;
      }
      case SortedKind::Sprite:
        addSprite(frame.sprites[entry.index], c);
        break;
      case SortedKind::Text:
        addText(frame.texts[entry.index]);
        break;
      case SortedKind::Trail:
        addTrail(frame.trails[entry.index], c);
        break;
    }
  }
}

void Renderer::Impl::addSprite(const SpriteItem& s, const CameraContext& c) {
  // The pivot is a fraction of the size: size (2, 4) with pivot (0.5, 0) spans x from -1 to 1 and
  // y from 0 to 4.
  const glm::vec2 low = -s.pivot * s.size;
  const glm::vec2 high = low + s.size;
  const glm::vec3 origin = translation(s.model);
  // A billboard takes the camera's axes and keeps only the model's scale, as the length of its
  // columns. Its rotation is ignored, and so is mirroring, since a length has no sign.
  const glm::vec3 right =
      s.billboard ? c.right * glm::length(glm::vec3(s.model[0])) : glm::vec3(s.model[0]);
  const glm::vec3 up =
      s.billboard ? c.up * glm::length(glm::vec3(s.model[1])) : glm::vec3(s.model[1]);
  const auto corner = [&](float x, float y) { return origin + right * x + up * y; };
  const glm::u8vec4 color = packColor(s.color);
  const float u0 = s.uvRect.x, u1 = s.uvRect.x + s.uvRect.z;
  // v runs downwards from the top of the texture, so the lower corners take the larger value.
  // Corners are passed as bottom left, bottom right, top left, top right, as the other callers
  // here do.
  const float vTop = s.uvRect.y, vBottom = s.uvRect.y + s.uvRect.w;
  quads.add(textureId(s.texture), {corner(low.x, low.y), {u0, vBottom}, color},
            {corner(high.x, low.y), {u1, vBottom}, color},
            {corner(low.x, high.y), {u0, vTop}, color},
            {corner(high.x, high.y), {u1, vTop}, color});
}

void Renderer::Impl::addText(const TextItem& t) {
  // The glyph list is shared by all texts and must be used up before the next layout.
  const TextBounds bounds =
      layoutText(t.font->atlas(), t.text, {t.characterSize, t.lineSpacing, t.anchor}, glyphs);
  const float width = bounds.max.x - bounds.min.x;
  // Squeezed about the anchor's origin, so the text stays where it is anchored.
  const float squeeze = t.maxWidth > 0.0f && width > t.maxWidth ? t.maxWidth / width : 1.0f;
  // At a width of 8 and a maxWidth of 6 the squeeze is 0.75: a corner at x = 4 moves to 3 while
  // its height stays. A maxWidth of 0 or less sets no limit.
  const glm::u8vec4 color = packColor(t.color);
  const GLuint texture = t.font->texture().id();
  for (const GlyphQuad& g : glyphs) {
    const auto corner = [&](float x, float y) {
      return glm::vec3(t.model * glm::vec4(x * squeeze, y, 0.0f, 1.0f));
    };
    quads.add(texture, {corner(g.min.x, g.min.y), {g.uvMin.x, g.uvMax.y}, color},
              {corner(g.max.x, g.min.y), {g.uvMax.x, g.uvMax.y}, color},
              {corner(g.min.x, g.max.y), {g.uvMin.x, g.uvMin.y}, color},
              {corner(g.max.x, g.max.y), {g.uvMax.x, g.uvMin.y}, color});
  }
}

void Renderer::Impl::addTrail(const TrailItem& t, const CameraContext& c) {
  ribbon.clear();
  buildTrailRibbon(t, c.position, c.forward, c.orthographic, ribbon);
  // The ribbon comes in groups of four vertices. Writing i + 3 < size() avoids a subtraction that
  // would wrap round for an empty list.
  for (std::size_t i = 0; i + 3 < ribbon.size(); i += 4) {
    quads.add(trail.id(), ribbon[i], ribbon[i + 1], ribbon[i + 2], ribbon[i + 3]);
  }
}

void Renderer::Impl::drawScreenImages(const RenderFrame& frame, glm::ivec2 size) {
  if (frame.screenImages.empty()) return;
  screenOrder.clear();
  for (std::uint32_t i = 0; i < frame.screenImages.size(); ++i) screenOrder.push_back(i);
  std::sort(screenOrder.begin(), screenOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Higher zOrder is drawn later and so lies on top; equal values keep the frame's order.
    const int za = frame.screenImages[a].zOrder, zb = frame.screenImages[b].zOrder;
    return za != zb ? za < zb : a < b;
  });
  // The last camera may have left a smaller viewport and scissor, while these images are placed on
  // the whole screen.
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  gl.bindSampler(clampSampler);
  // Normalised screen units (0..1 from the bottom left) straight to clip space.
  const glm::mat4 screenToClip(glm::vec4(2, 0, 0, 0), glm::vec4(0, 2, 0, 0), glm::vec4(0, 0, 1, 0),
                               glm::vec4(-1, -1, 0, 1));
  // Under this matrix a coordinate of 0.25 becomes 2 * 0.25 - 1 = -0.5 in clip space, and 0 and 1
  // become the screen's two edges.
  quads.begin(screenToClip, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), gl, stats);
  for (std::uint32_t index : screenOrder) {
    const ScreenImageItem& image = frame.screenImages[index];
    const glm::vec4 r = image.rect;
    const glm::u8vec4 color = packColor(image.color);
    // Texture rows run from the top, the screen from the bottom.
    const float u0 = image.uv.x, u1 = image.uv.x + image.uv.z;
    const float top = image.uv.y, bottom = image.uv.y + image.uv.w;
    quads.add(textureId(image.texture), {{r.x, r.y, 0}, {u0, bottom}, color},
              {{r.x + r.z, r.y, 0}, {u1, bottom}, color}, {{r.x, r.y + r.w, 0}, {u0, top}, color},
              {{r.x + r.z, r.y + r.w, 0}, {u1, top}, color});
  }
  quads.end();
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::start() {
  // Calls after the first do nothing, so init() can follow an earlier start() and just collect the
  // shader results.
  if (impl_->programs == Impl::Programs::NotStarted) impl_->start();
}

bool Renderer::init() {
  start();
  return impl_->finishPrograms();
}

// Also true while shaders are building, since a failure shows only once finishPrograms() asks. It
// can therefore turn false after the first render.
bool Renderer::ready() const {
  return impl_->programs == Impl::Programs::Building || impl_->programs == Impl::Programs::Built;
}

void Renderer::render(const RenderFrame& frame, int width, int height) {
  // Without an earlier init(), the first frame collects the shader results here. The message is
  // logged once because render() runs every frame.
  if (!impl_->finishPrograms()) {
    logOnce(LogLevel::Error, "render.notReady",
            "renderer: not started, or its shaders failed; nothing is drawn");
    return;
  }
  impl_->renderFrame(frame, {width, height});
}

// Draws the frame again into a temporary framebuffer and reads it back. Failures detected here
// return an empty image, which is what screenshot() tests for.
Image Renderer::capture(const RenderFrame& frame, int width, int height, int factor) {
  Image image;
  const bool built = impl_->finishPrograms();
  if (!built || width <= 0 || height <= 0) {
    logError("renderer: cannot capture a " + std::to_string(width) + " x " +
             std::to_string(height) + " image" + (built ? "" : " (the renderer is not ready)"));
    return image;
  }
  GLint maxRenderbuffer = 0;
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  const int limit = std::min({maxRenderbuffer, maxViewport[0], maxViewport[1]});
  // A factor below 1 counts as 1. For 1920 x 1080 at factor 4 and a limit of 4096, widths of 7680
  // and 5760 are too large and 3840 fits, so usable ends at 2.
  int usable = std::max(factor, 1);
  while (usable > 1 && (width * usable > limit || height * usable > limit)) --usable;
  if (usable != std::max(factor, 1)) {
    logWarning("renderer: a " + std::to_string(factor) + "x capture exceeds the GPU's " +
               std::to_string(limit) + " pixel limit; capturing at " + std::to_string(usable) +
               "x");
  }
  const int w = width * usable, h = height * usable;

  GLint previous = 0;
  // The caller may be drawing into a framebuffer of its own, so the binding is remembered and not
  // assumed to be 0.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0, buffers[2] = {0, 0};
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  // There is no stencil buffer here; the stencil part of the depth clears then simply has no
  // effect.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    impl_->renderFrame(frame, {w, h});
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Rows must be packed without gaps to fit the buffer. With an alignment of 8 left by other
    // code, an odd width would add four bytes to a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    flipRows(image);  // GL reads bottom row first
    // Alpha is set to opaque so that the image does not depend on what drawing left in that
    // channel.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  } else {
    logError("renderer: the off-screen framebuffer for a " + std::to_string(w) + " x " +
             std::to_string(h) + " capture is incomplete");
  }
  // Runs after a failure too. The old binding is restored before deletion, as deleting a bound
  // framebuffer would bind 0 instead.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteRenderbuffers(2, buffers);
  glDeleteFramebuffers(1, &framebuffer);
  return image;
}

bool Renderer::screenshot(const RenderFrame& frame, int width, int height, int factor,
                          const std::string& pngPath) {
  const Image image = capture(frame, width, height, factor);
  // capture() has already logged the cause; this adds which file is missing. False is also
  // returned when writing the PNG fails.
  if (image.empty()) {
    logError(pngPath + ": screenshot not written, nothing was rendered");
    return false;
  }
  return writePng(image, pngPath);
}

TextureCache& Renderer::textures() {
  return impl_->textures;
}
FontCache& Renderer::fonts() {
  return impl_->fonts;
}
// Refers to the live counters, which the next render or capture resets; copy them to compare
// frames.
const RenderStats& Renderer::stats() const {
  return impl_->stats;
}

}  // namespace engine
