// RenderFrame: everything the renderer draws in one frame, as plain lists.
//
// The scene fills a frame each frame (clearItems() keeps the lists' capacity, so refilling
// allocates nothing) and hands it to Renderer::render. The renderer knows nothing of scene
// objects: only cameras, lights and draw items. Pointers, spans and string views refer to
// storage the scene owns; they must stay valid until render() returns. A null texture means
// plain white; a null mesh or font skips the item.
//
// Drawing: cameras in ascending depth, each into its viewport after its clear; a camera draws
// the items whose layer (0..31) has its bit set in the camera's culling mask. Opaque meshes
// first (copies of one mesh in one material in a single instanced call, near to far; on a
// software rasteriser the ground before the rest), then the sky, then blob shadows, then
// transparent meshes, sprites, texts and trails sorted by sorting order and then far to near.
// Screen images go last, over every camera, in ascending z order. Fog applies to perspective
// cameras only, so interface cameras stay crisp.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/text_layout.h"
#include "engine/render/trail_path.h"

namespace engine {

class Texture;
class GpuMesh;
class Font;

struct Lighting {
  glm::vec3 direction{0.4f, -1.0f, 0.6f};  // the way the light travels
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.42f, 0.46f, 0.55f};
};

struct Fog {
  bool enabled = false;
  glm::vec3 color{0.72f, 0.8f, 0.88f};
  float start = 30.0f;  // world units from the camera
  float end = 150.0f;
};

struct Sky {
  glm::vec3 topColor{0.25f, 0.48f, 0.85f};
  glm::vec3 horizonColor{0.75f, 0.85f, 0.95f};
  // Optional equirectangular panorama by resource name (see TextureCache); empty: procedural.
  std::string textureName;
  float cloudCover = 0.5f;  // 0 clear .. 1 overcast
  bool sun = true;          // a soft sun disc towards the light
};

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

struct CameraItem {
  CameraView view;
  ClearMode clear = ClearMode::Skybox;
  glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws layer n
  float depth = 0.0f;                       // lower draws first
};

struct Material {
  const Texture* mainTexture = nullptr;
  glm::vec4 color{1.0f};
  bool unlit = false;
  bool transparent = false;  // alpha-blended and sorted with the sprites
};

struct MeshItem {
  const GpuMesh* mesh = nullptr;
  // Drawn instead of `mesh` while mesh's bounds span less than farScreenHeight of the view's
  // height; null for none. Culling always uses mesh's bounds.
  const GpuMesh* farMesh = nullptr;
  float farScreenHeight = 0.0f;
  Material material;
  glm::mat4 model{1.0f};
  // Skinned meshes: per joint, mesh space from the joint's bind space (the joint's transform
  // relative to the mesh times its inverse bind matrix). At most kMaxSkinJoints are used.
  std::span<const glm::mat4> joints;
  int layer = 0;
  int sortingOrder = 0;  // transparent meshes: sorted with the sprites by it, then far to near
  // Opaque ground under the scene (terrain), which covers much of the screen: a software
  // rasteriser draws it before the other opaque meshes and starts shading it while they are set
  // up.
  bool ground = false;
};

struct SpriteItem {
  const Texture* texture = nullptr;
  glm::vec2 size{1.0f};                      // the sprite's bounds in world units at scale 1
  glm::vec2 pivot{0.5f};                     // 0..1 of the size, from the bottom left
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture: x, y (top-left), w, h
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  int sortingOrder = 0;
  int layer = 0;
  // Faces the camera: the model's position and x and y scale, on the camera's right and up.
  bool billboard = false;
};

struct TextItem {
  const Font* font = nullptr;
  std::string_view text;
  float characterSize = 1.0f;  // see text_layout.h
  float lineSpacing = 1.0f;
  float maxWidth = 0.0f;  // local units; 0 for no limit
  TextAnchor anchor = TextAnchor::UpperLeft;
  glm::vec4 color{1.0f};
  glm::mat4 model{1.0f};
  int sortingOrder = 0;
  int layer = 0;
};

struct TrailItem {
  std::span<const TrailPoint> points;  // oldest first, as TrailPath gives them
  float width = 0.2f;                  // at the head, narrowing to nothing at the tail
  glm::vec4 color{1.0f};               // at the head
  glm::vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};
  int sortingOrder = 0;
  int layer = 0;
};

struct ScreenImageItem {
  const Texture* texture = nullptr;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised screen units from the bottom left
  glm::vec4 color{1.0f};
  int zOrder = 0;                        // higher draws on top
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture window: x, y from the top left, width, height
};

struct BlobShadowItem {
  glm::vec3 position{0.0f};  // on the ground under the object
  float radius = 0.5f;
  float opacity = 0.45f;
  int layer = 0;
};

struct RenderFrame {
  Lighting light;
  Fog fog;
  Sky sky;
  double time = 0.0;  // seconds; drifts the clouds

  std::vector<CameraItem> cameras;
  std::vector<MeshItem> meshes;
  std::vector<SpriteItem> sprites;
  std::vector<TextItem> texts;
  std::vector<TrailItem> trails;
  std::vector<ScreenImageItem> screenImages;
  std::vector<BlobShadowItem> blobShadows;

  // Empties the lists for the next frame; lights, fog and sky stay as they are.
  void clearItems() {
    cameras.clear();
    meshes.clear();
    sprites.clear();
    texts.clear();
    trails.clear();
    screenImages.clear();
    blobShadows.clear();
  }
};

}  // namespace engine
