// SceneFrameBuilder: turns the current scene's render components into a RenderFrame.
//
//   SceneFrameBuilder builder(resources);   // GpuResources, or a stand-in in tests
//   builder.build(scene, engine.time().now, frame);
//   renderer.render(frame, width, height);
//
// Every enabled component on an active object becomes draw items: Camera (view from its
// transform; clearFlags Skybox, SolidColor, Depth or Nothing; culling mask, depth, viewport),
// MeshRenderer and SkinnedMeshRenderer (the renderer's own material; joint matrices of the
// current pose), SpriteRenderer, TextLabel, TrailRenderer, ScreenImage (its screenRect(); z
// orders images, in hundredths), BlobShadow and MeshRenderer.castShadow (on the ground found by
// a raycast straight down, else at the object's own height), and TerrainRenderer (its ground,
// then its path blended on top). Items take their object's layer. Light, fog and sky come from
// the scene's render settings (render_settings.h).
//
// The frame's lists are refilled in place and texts and trails point into their components, so
// a steady scene builds its frames without allocating. An unknown clearFlags value is logged
// once per camera and clears to the sky.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/frame_resources.h"
#include "engine/render/render_frame.h"

namespace engine {

class Scene;
class GameObject;
class Component;
struct TypeInfo;
class Camera;
class MeshRenderer;
class TerrainRenderer;

class SceneFrameBuilder {
 public:
  explicit SceneFrameBuilder(FrameResources& resources) : resources_(resources) {}

  void build(const Scene& scene, double now, RenderFrame& frame);

 private:
  enum class Kind : std::uint8_t {
    Other,
    Camera,
    Mesh,
    Sprite,
    Text,
    Trail,
    ScreenImage,
    BlobShadow,
    Terrain
  };
  Kind kindOf(const Component& component);
  void addComponent(Kind kind, const Component& component, const GameObject& object,
                    RenderFrame& frame);
  void addCamera(const Camera& camera, RenderFrame& frame);
  void addMesh(const MeshRenderer& renderer, const GameObject& object, RenderFrame& frame);
  void addTerrain(const TerrainRenderer& terrain, const GameObject& object, RenderFrame& frame);
  void addShadow(const GameObject& object, float radius, float opacity, RenderFrame& frame);

  FrameResources& resources_;
  // What each registered type draws as, found once per type.
  std::vector<std::pair<const TypeInfo*, Kind>> kinds_;
  // Joint matrices of this frame's skinned meshes; kept between frames.
  std::vector<std::vector<Mat4>> joints_;
  std::size_t jointsUsed_ = 0;
};

// The ground height below a point: the first collider a ray straight down meets, else p.y.
float groundHeightBelow(Vec3 p);

}  // namespace engine
