// Scene components of the renderer: what the game puts on objects to be seen.
//
// These hold data and the few answers the game needs without a GPU (camera rays, sprite
// bounds, screen-image hit tests, which texture a material shows), so headless runs behave
// exactly like windowed ones. The render system (engine/render/render_system.h) turns them into
// a RenderFrame each frame when there is a window.
//
// Resources are named without extension: textures ("ponyTexture_01") are looked up in
// assets/textures/ then assets/sprites/, sprites ("play", "Sound") in assets/sprites/, fonts
// ("game") in assets/fonts/. A missing or broken file gives one clear message naming it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/render/camera_math.h"
#include "engine/render/mesh_data.h"
#include "engine/render/text_layout.h"
#include "engine/render/trail_path.h"

namespace engine {

// A texture by resource name, with its size; the GPU copy is made by the render system.
struct TextureAsset {
  std::string name;
  std::string path;
  // The file's asset path without extension ("textures/sky"), as the renderer's texture cache
  // takes it; empty for an image held in memory.
  std::string resource;
  int width = 0;
  int height = 0;
  // Pixels of an image stored inside a model file (RGBA8, top row first); empty for a file.
  std::vector<std::uint8_t> rgba;
};

// A sprite: a texture shown as a rectangle of `size` world units at scale 1.
struct SpriteAsset {
  std::shared_ptr<const TextureAsset> texture;
  Vec2 size{1.0f};
  Vec2 pivot{0.5f};
};

struct FontAsset {
  std::string name;
  std::string path;
};

struct MeshAsset {
  MeshData data;
};

}  // namespace engine

ENGINE_ASSET_KIND(engine::TextureAsset, "Texture");
ENGINE_ASSET_KIND(engine::SpriteAsset, "Sprite");
ENGINE_ASSET_KIND(engine::FontAsset, "Font");

namespace engine {

// Loads by resource name; null (and one message) when missing or unreadable.
std::shared_ptr<const TextureAsset> loadTexture(const std::string& name);
std::shared_ptr<const SpriteAsset> loadSprite(const std::string& name);
std::shared_ptr<const FontAsset> loadFont(const std::string& name);

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  std::string clearFlags = "Skybox";  // Skybox, SolidColor, Depth or Nothing
  Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  int cullingMask = -1;  // bit n draws layer n
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};

  CameraView view() const;
  // The ray from the camera through a screen point in pixels (origin bottom left; z unused).
  Ray screenPointToRay(Vec3 pixel) const;
  Vec3 worldToScreenPoint(Vec3 world) const;

  // The active camera tagged "MainCamera", else the first active camera; empty when none.
  static Ref<Camera> main();
};

// A material private to its renderer: main texture and colour.
struct MaterialState {
  std::shared_ptr<const TextureAsset> mainTexture;
  Vec4 color{1.0f};
  bool unlit = false;
  bool transparent = false;
};

class MeshRenderer : public Component {
 public:
  std::string shape;  // a built-in shape: cube, sphere, plane, quad, cylinder
  std::shared_ptr<const TextureAsset> texture;
  Vec4 color{1.0f};
  bool unlit = false;
  bool transparent = false;
  bool castShadow = false;  // a soft blob on the ground below
  float shadowRadius = 0.8f;

  void onCreate() override;
  // This renderer's own material, made from the authored texture and colour on first use;
  // changing it changes no other renderer.
  MaterialState& material();
  const MaterialState& material() const { return const_cast<MeshRenderer*>(this)->material(); }
  // The geometry: a built-in shape, or a model's mesh part set by the model loader.
  const MeshData* mesh() const;
  const std::shared_ptr<const MeshData>& meshData() const { return mesh_; }
  void setMesh(std::shared_ptr<const MeshData> mesh) { mesh_ = std::move(mesh); }
  // A lower-detail stand-in drawn while the mesh's bounds span less than `screenHeight` of
  // the view's height (a model's far mesh); null for none.
  const std::shared_ptr<const MeshData>& farMeshData() const { return farMesh_; }
  float farScreenHeight() const { return farScreenHeight_; }
  void setFarMesh(std::shared_ptr<const MeshData> mesh, float screenHeight) {
    farMesh_ = std::move(mesh);
    farScreenHeight_ = screenHeight;
  }
  const std::string& mainTextureName() const;

 private:
  MaterialState material_;
  bool materialMade_ = false;
  std::shared_ptr<const MeshData> mesh_;
  std::shared_ptr<const MeshData> farMesh_;
  float farScreenHeight_ = 0.0f;
};

// A mesh deformed by joints: the objects built from a model's skin joints.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // Joint transforms in the skin's order, with their inverse bind matrices.
  std::vector<Transform*> joints;
  std::vector<std::shared_ptr<Liveness>> jointLives;
  std::vector<Mat4> inverseBind;
  // Computes the skinning matrices for the current pose, in this object's space.
  void jointMatrices(std::vector<Mat4>& out) const;
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<const SpriteAsset> sprite;
  Vec4 color{1.0f};
  int sortingOrder = 0;
  // Drawn turned to face each camera that draws it (a glow, a sparkle), keeping its object's
  // position and scale; the object's own rotation is ignored.
  bool billboard = false;

  // The sprite's size in world units at scale 1; throws MissingReference without a sprite.
  Vec2 spriteSize() const;
  const std::string& spriteName() const;
  void setSprite(std::shared_ptr<const SpriteAsset> s) { sprite = std::move(s); }
};

// Text in the world (a 3D label).
class TextLabel : public Component {
 public:
  std::string text;
  std::shared_ptr<const FontAsset> font;
  float characterSize = 0.1f;
  int fontSize = 64;
  float lineSpacing = 1.0f;
  // The room the text has, in local units (0: no limit). Wider text is drawn narrower to fit,
  // so a long word never spills off its plate; authors keep texts short enough not to need it.
  float maxWidth = 0.0f;
  std::string anchor = "MiddleCenter";
  Vec4 color{1.0f};
  int sortingOrder = 0;

  TextAnchor textAnchor() const;
};

// A ribbon that follows its object for `time` seconds.
class TrailRenderer : public Component {
 public:
  float time = 0.5f;
  float width = 0.2f;
  float minVertexDistance = 0.1f;
  Vec4 color{1.0f};
  Vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};

  // Collects the object's position at `now` (or drops the points while disabled).
  void track(double now);
  const TrailPath& path() const { return path_; }

 private:
  TrailPath path_;
};

// An image placed on the screen itself: its object's x and y position are normalised screen
// units (0..1 from the bottom left) and z orders images. pixelInset (x, y, width, height) is
// the rectangle around that point in pixels of the 960x640 reference screen, scaled with the
// screen's height so it keeps its look on any device.
class ScreenImage : public Component {
 public:
  std::shared_ptr<const TextureAsset> texture;
  Vec4 pixelInset{-50.0f, -50.0f, 100.0f, 100.0f};
  Vec4 color{1.0f};
  // The window of the texture shown (x, y from its top left, width, height, in 0..1 of the
  // texture), so one frame of a strip can be drawn.
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // The image's rectangle in normalised screen units (x, y, width, height).
  Vec4 screenRect() const;
  // Whether a screen point in pixels falls on the image.
  bool hitTest(Vec3 pixel) const;
};

// A soft round shadow on the ground under the object.
class BlobShadow : public Component {
 public:
  float radius = 0.8f;
  float opacity = 0.45f;
};

void registerRenderComponents();

}  // namespace engine
