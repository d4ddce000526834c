/*
 * Walks a scene and rewrites a RenderFrame with what should be drawn now. build() filters objects
 * and components, kindOf() sorts each component into a kind, and addComponent() turns it into
 * frame items, asking resources_ for the GPU side of meshes, textures and fonts. Items are
 * appended in scene order; nothing is sorted or culled here. The kind table and the joint matrix
 * lists are kept between calls to save work.
 */
#include "engine/render/scene_frame_builder.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_components.h"
#include "engine/render/terrain_renderer.h"

namespace engine {
namespace {

// Rays for shadows start a little above the object, so ground right at its feet still counts.
constexpr float kShadowRayLift = 0.25f;
// Measured from the lifted start, so ground is found down to 199.75 units below the object.
constexpr float kShadowRayLength = 200.0f;
// Used for meshes with castShadow, which have a radius but no opacity of their own; a BlobShadow
// brings its own value.
constexpr float kBlobShadowOpacity = 0.45f;

// Text is compared exactly. The log key holds the object's path, so a bad value is not reported
// every frame, and one wrong camera does not silence the message for another.
ClearMode clearModeOf(const Camera& camera) {
  const std::string& flags = camera.clearFlags;
  if (flags == "Skybox") return ClearMode::Skybox;
  if (flags == "SolidColor") return ClearMode::SolidColor;
  if (flags == "Depth") return ClearMode::DepthOnly;
  if (flags == "Nothing") return ClearMode::Nothing;
  const std::string where = camera.gameObject().path();
  logOnce(LogLevel::Error, "render.clearFlags:" + where,
          where + ": Camera clearFlags '" + flags +
              "' is not one of Skybox, SolidColor, Depth, Nothing; clearing to the sky");
  return ClearMode::Skybox;
}

}  // namespace

// When the ray hits nothing, the point's own height is returned, so a shadow over a void lies at
// the object's level.
float groundHeightBelow(Vec3 p) {
  const auto hit =
      raycast(p + Vec3(0.0f, kShadowRayLift, 0.0f), Vec3(0.0f, -1.0f, 0.0f), kShadowRayLength);
  return hit ? hit->point.y : p.y;
}

// Destroyed or inactive objects are skipped whole, then disabled or dead components one by one.
// The frame's previous items are cleared first, so the same frame object can be passed in again.
void SceneFrameBuilder::build(const Scene& scene, double now, RenderFrame& frame) {
  frame.clearItems();
  const RenderSettings& settings = renderSettings(scene);
  frame.light = settings.light;
  frame.fog = settings.fog;
  frame.sky = settings.sky;
  frame.time = now;
  // Rewinds to the first matrix list without freeing any. Without this, joints_ would grow by one
  // list per skinned mesh on every build.
  jointsUsed_ = 0;
  for (const auto& object : scene.objects()) {
    if (object->destroyRequested() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (!component->enabled() || !component->alive()) continue;
      const Kind kind = kindOf(*component);
      if (kind != Kind::Other) addComponent(kind, *component, *object, frame);
    }
  }
}

// The casts run once per component type; later calls find the type by its TypeInfo address.
// Kind::Other is remembered too, so components that draw nothing also cost just the lookup.
SceneFrameBuilder::Kind SceneFrameBuilder::kindOf(const Component& component) {
  const TypeInfo* type = &component.type();
  for (const auto& [known, kind] : kinds_) {
    if (known == type) return kind;
  }
  // Subclasses of the render components draw as their base.
  Kind kind = Kind::Other;
  // A SkinnedMeshRenderer is a MeshRenderer and lands in Kind::Mesh; addMesh tells the two apart.
  if (dynamic_cast<const Camera*>(&component))
    kind = Kind::Camera;
  else if (dynamic_cast<const MeshRenderer*>(&component))
    kind = Kind::Mesh;
  else if (dynamic_cast<const SpriteRenderer*>(&component))
    kind = Kind::Sprite;
  else if (dynamic_cast<const TextLabel*>(&component))
    kind = Kind::Text;
  else if (dynamic_cast<const TrailRenderer*>(&component))
    kind = Kind::Trail;
  else if (dynamic_cast<const ScreenImage*>(&component))
    kind = Kind::ScreenImage;
  else if (dynamic_cast<const BlobShadow*>(&component))
    kind = Kind::BlobShadow;
  else if (dynamic_cast<const TerrainRenderer*>(&component))
    kind = Kind::Terrain;
  kinds_.emplace_back(type, kind);
  return kind;
}

// The static casts are valid because `kind` came from kindOf() for this same component; passing
// another kind would be undefined behaviour.
void SceneFrameBuilder::addComponent(Kind kind, const Component& component,
                                     const GameObject& object, RenderFrame& frame) {
  const int layer = object.layer();
  switch (kind) {
    case Kind::Camera:
      addCamera(static_cast<const Camera&>(component), frame);
      break;
    case Kind::Mesh:
      addMesh(static_cast<const MeshRenderer&>(component), object, frame);
      break;
    case Kind::Sprite: {
      const auto& s = static_cast<const SpriteRenderer&>(component);
      if (!s.sprite) break;
      SpriteItem item;
      item.texture = resources_.texture(s.sprite->texture);
      item.size = s.sprite->size;
      item.pivot = s.sprite->pivot;
      item.model = object.transform().localToWorld();
      item.color = s.color;
      item.sortingOrder = s.sortingOrder;
      item.layer = layer;
      item.billboard = s.billboard;
      frame.sprites.push_back(item);
      break;
    }
    case Kind::Text: {
      const auto& t = static_cast<const TextLabel&>(component);
      if (t.text.empty()) break;
      TextItem item;
      item.font = resources_.font(t.font);
      item.text = t.text;
      item.characterSize = t.characterSize;
      item.lineSpacing = t.lineSpacing;
      item.maxWidth = t.maxWidth;
      item.anchor = t.textAnchor();
      item.color = t.color;
      item.model = object.transform().localToWorld();
      item.sortingOrder = t.sortingOrder;
      item.layer = layer;
      frame.texts.push_back(item);
      break;
    }
    case Kind::Trail: {
      const auto& t = static_cast<const TrailRenderer&>(component);
      // A ribbon needs two points to have any length.
      if (t.path().points().size() < 2) break;
      TrailItem item;
      item.points = t.path().points();
      item.width = t.width;
      item.color = t.color;
      item.tailColor = t.tailColor;
      item.layer = layer;
      frame.trails.push_back(item);
      break;
    }
    case Kind::ScreenImage: {
      const auto& i = static_cast<const ScreenImage&>(component);
      ScreenImageItem item;
      item.texture = resources_.texture(i.texture);
      item.rect = i.screenRect();
      item.color = i.color;
      item.uv = i.uvRect;
      // Keeps two decimals of z as an integer order: 0.25 becomes 25, while 0.123 and 0.124 both
      // become 12 and no longer differ in order.
      item.zOrder = static_cast<int>(std::lround(object.transform().position().z * 100.0f));
      frame.screenImages.push_back(item);
      break;
    }
    case Kind::BlobShadow: {
      const auto& b = static_cast<const BlobShadow&>(component);
      addShadow(object, b.radius, b.opacity, frame);
      break;
    }
    case Kind::Terrain:
      addTerrain(static_cast<const TerrainRenderer&>(component), object, frame);
      break;
    case Kind::Other:
      break;
  }
}

void SceneFrameBuilder::addCamera(const Camera& camera, RenderFrame& frame) {
  CameraItem item;
  item.view = camera.view();
  item.clear = clearModeOf(camera);
  item.clearColor = camera.backgroundColor;
  // The cast keeps the bits: the default -1 becomes all ones and draws all 32 layers, and 5 draws
  // layers 0 and 2.
  item.cullingMask = static_cast<std::uint32_t>(camera.cullingMask);
  item.depth = camera.depth;
  frame.cameras.push_back(item);
}

// The shadow is added after the mesh test and outside it, so a renderer without a usable mesh
// still casts one. Calling material() here also makes the private material if nothing asked for it
// earlier.
void SceneFrameBuilder::addMesh(const MeshRenderer& renderer, const GameObject& object,
                                RenderFrame& frame) {
  const GpuMesh* mesh = resources_.mesh(renderer.meshData());
  if (mesh) {
    const MaterialState& m = renderer.material();
    MeshItem item;
    item.mesh = mesh;
    if (renderer.farMeshData()) {
      item.farMesh = resources_.mesh(renderer.farMeshData());
      item.farScreenHeight = renderer.farScreenHeight();
    }
    item.material = {resources_.texture(m.mainTexture), m.color, m.unlit, m.transparent};
    item.model = object.transform().localToWorld();
    item.layer = object.layer();
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
      // Each skinned mesh takes its own list, so a later one cannot overwrite its matrices within
      // the frame. Lists from earlier frames are reused with their memory.
      if (jointsUsed_ == joints_.size()) joints_.emplace_back();
      std::vector<Mat4>& matrices = joints_[jointsUsed_++];
      skinned->jointMatrices(matrices);
      item.joints = matrices;
    }
    frame.meshes.push_back(item);
  }
  if (renderer.castShadow) addShadow(object, renderer.shadowRadius, kBlobShadowOpacity, frame);
}

// One item serves as a template: push_back copies it, so changing its material and order after the
// ground tiles affects just the path tiles. Tiles without a GPU mesh are skipped.
void SceneFrameBuilder::addTerrain(const TerrainRenderer& terrain, const GameObject& object,
                                   RenderFrame& frame) {
  MeshItem item;
  item.model = object.transform().localToWorld();
  item.layer = object.layer();
  // One item per tile: the renderer culls each by its own bounds.
  const auto addTiles = [&](const TerrainRenderer::Tiles& tiles) {
    for (const auto& tile : tiles) {
      item.mesh = resources_.mesh(tile);
      if (item.mesh) frame.meshes.push_back(item);
    }
  };
  item.material = {resources_.texture(terrain.grassTexture), terrain.color, false, false};
  item.ground = true;
  addTiles(terrain.groundTiles());
  item.ground = false;
  // The last flag marks the paths as transparent, unlike the ground, and the sorting order below
  // is set for them alone.
  item.material = {resources_.texture(terrain.pathTexture), terrain.color, false, true};
  item.sortingOrder = kGroundOverlayOrder;
  addTiles(terrain.pathTiles());
}

// Casts one ray per call. An object with both a castShadow mesh and a BlobShadow gets two shadow
// items.
void SceneFrameBuilder::addShadow(const GameObject& object, float radius, float opacity,
                                  RenderFrame& frame) {
  const Vec3 p = object.transform().position();
  BlobShadowItem item;
  item.position = {p.x, groundHeightBelow(p), p.z};
  item.radius = radius;
  item.opacity = opacity;
  item.layer = object.layer();
  frame.blobShadows.push_back(item);
}

}  // namespace engine
