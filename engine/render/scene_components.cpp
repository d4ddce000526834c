/*
 * Turns resource names into shared texture, sprite, font and mesh descriptions, and answers what
 * the game asks of its visible components without touching the GPU. The three loaders and the
 * built-in shapes follow one pattern: look in a function-local cache, build on a miss, store on
 * success. registerRenderComponents hands the loaders to the registry as asset kinds and lists the
 * components' fields by name. The remaining methods compute their answers from the component's
 * fields, its transform and the current screen size.
 */
#include "engine/render/scene_components.h"

#include <stb_image.h>

#include <map>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/render/shapes.h"

namespace engine {
namespace {

// Sprites are drawn at 100 pixels per world unit.
constexpr float kPixelsPerUnit = 100.0f;

// Entries own their assets through shared pointers and are not removed, so a loaded asset lives
// until the program ends, even when no component uses it.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<const T>>;

// The first folder that holds the file decides. If that file cannot be read, the result is null
// and later folders are not tried. `folders` must not be empty, because the closing message uses
// its first entry.
std::shared_ptr<const TextureAsset> textureFrom(const std::string& name,
                                                const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const std::string path = assetPath(folder + "/" + name + ".png");
    if (!fileExists(path)) continue;
    int w = 0, h = 0, channels = 0;
    const auto bytes = readBinaryFile(path);
    if (!bytes) {
      logError(bytes.error());
      return nullptr;
    }
    // Reads just the image header for its size; no pixels are decoded here, so `rgba` stays empty.
    // `channels` is there because the call wants it.
    if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels)) {
      logError(path + ": not a readable PNG image (" + stbi_failure_reason() + ")");
      return nullptr;
    }
    auto t = std::make_shared<TextureAsset>();
    t->name = name;
    t->path = path;
    // For "sky" found in textures this is "textures/sky", while `path` keeps the full file path
    // with its extension.
    t->resource = folder + "/" + name;
    t->width = w;
    t->height = h;
    return t;
  }
  // Names the first folder even when several were searched.
  logError(assetPath(folders.front() + "/" + name + ".png") + ": texture not found");
  return nullptr;
}

// One shared geometry per shape, so a hundred cubes are one mesh on the GPU.
std::shared_ptr<const MeshData> builtInShape(const std::string& name) {
  // An unknown name is not stored, so it returns null each time and leaves the message to the
  // caller.
  static Cache<MeshData> shapes;
  if (auto it = shapes.find(name); it != shapes.end()) return it->second;
  std::optional<MeshData> data;
  if (name == "cube") data = makeCube();
  if (name == "sphere") data = makeSphere();
  if (name == "plane") data = makePlane();
  if (name == "quad") data = makeQuad();
  if (name == "cylinder") data = makeCylinder();
  if (!data) return nullptr;
  auto shared = std::make_shared<const MeshData>(std::move(*data));
  shapes[name] = shared;
  return shared;
}

// Gives functions that return a string by reference something that outlives the call when there is
// no name to return.
const std::string& emptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// A failure is not cached: a missing texture is searched for and logged again on the next request,
// and is picked up once the file exists.
std::shared_ptr<const TextureAsset> loadTexture(const std::string& name) {
  static Cache<TextureAsset> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto t = textureFrom(name, {"textures", "sprites"});
  if (t) cache[name] = t;
  return t;
}

// Goes to textureFrom directly, not through loadTexture's cache, so an image used both as a
// texture and as a sprite has two TextureAsset objects.
std::shared_ptr<const SpriteAsset> loadSprite(const std::string& name) {
  static Cache<SpriteAsset> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto texture = textureFrom(name, {"sprites"});
  if (!texture) return nullptr;
  auto s = std::make_shared<SpriteAsset>();
  // An image of 250 x 100 pixels becomes 2.5 x 1 world units. This must come before the next line,
  // which moves `texture` away.
  s->size = {texture->width / kPixelsPerUnit, texture->height / kPixelsPerUnit};
  s->texture = std::move(texture);
  cache[name] = s;
  return s;
}

// Checks that the file exists but does not open it; the asset is just a name and a path.
std::shared_ptr<const FontAsset> loadFont(const std::string& name) {
  static Cache<FontAsset> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string path = assetPath("fonts/" + name + ".ttf");
  if (!fileExists(path)) {
    logError(path + ": font not found");
    return nullptr;
  }
  auto f = std::make_shared<FontAsset>();
  f->name = name;
  f->path = path;
  cache[name] = f;
  return f;
}

// A snapshot: moving the object or changing a field afterwards does not alter a view already
// taken. The transform's scale plays no part.
CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.orthographic = orthographic;
  v.fieldOfView = fieldOfView;
  v.orthographicSize = orthographicSize;
  v.nearClip = nearClip;
  v.farClip = farClip;
  v.viewport = viewport;
  return v;
}

// The engine:: prefix is needed here and in worldToScreenPoint, since the member of the same name
// hides the free function.
Ray Camera::screenPointToRay(Vec3 pixel) const {
  const Screen& s = screen();
  return engine::screenPointToRay(view(), {pixel.x, pixel.y},
                                  {static_cast<float>(s.width), static_cast<float>(s.height)});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Screen& s = screen();
  return engine::worldToScreenPoint(view(), world,
                                    {static_cast<float>(s.width), static_cast<float>(s.height)});
}

// A tagged camera ends the search at once; otherwise the first usable one in the scene's object
// order is returned. `depth` is not considered. An object is skipped when the camera findComponent
// gives for it is disabled.
Ref<Camera> Camera::main() {
  Camera* first = nullptr;
  for (const auto& o : scene().objects()) {
    if (o->destroyRequested() || !o->activeInHierarchy()) continue;
    Camera* c = o->findComponent<Camera>();
    if (!c || !c->enabled()) continue;
    if (o->tag() == "MainCamera") return c->ref<Camera>();
    if (!first) first = c;
  }
  if (first) return first->ref<Camera>();
  return Ref<Camera>::missing("no active camera in scene '" + scene().name() + "'");
}

// The authored fields are copied once. After that, writing to `texture` or `color` on the
// component no longer changes what is drawn; change the returned material instead.
MaterialState& MeshRenderer::material() {
  if (!materialMade_) {
    materialMade_ = true;
    material_.mainTexture = texture;
    material_.color = color;
    material_.unlit = unlit;
    material_.transparent = transparent;
  }
  return material_;
}

// A mesh given through setMesh before this runs wins over `shape`. With an unknown shape the mesh
// stays null and the object has no geometry to draw.
void MeshRenderer::onCreate() {
  if (!mesh_ && !shape.empty()) {
    mesh_ = builtInShape(shape);
    if (!mesh_) {
      logError(gameObject().path() + ": MeshRenderer shape '" + shape +
               "' is not a built-in shape (cube, sphere, plane, quad, cylinder)");
    }
  }
}

const MeshData* MeshRenderer::mesh() const {
  return mesh_.get();
}

// Reports the material's current texture, not the authored one. Asking also creates the material
// if it was not yet made, which fixes the authored values from then on.
const std::string& MeshRenderer::mainTextureName() const {
  const MaterialState& m = material();
  return m.mainTexture ? m.mainTexture->name : emptyName();
}

// Read each product from right to left: the inverse bind matrix takes a vertex from the mesh's
// bind pose into the joint's space, the joint's matrix takes it to the world, and `toMesh` brings
// it back into this object's space, where the item's model matrix can be applied as for a rigid
// mesh.
void SkinnedMeshRenderer::jointMatrices(std::vector<Mat4>& out) const {
  out.resize(joints.size());
  const Mat4 toMesh = glm::inverse(transform().localToWorld());
  for (std::size_t i = 0; i < joints.size(); ++i) {
    // `joints` holds raw pointers, so the liveness flag must be tested before the joint is used. A
    // dead or null joint gets the identity, leaving its vertices at their bind position. All three
    // vectors are indexed together and need the same length.
    const bool live = joints[i] && jointLives[i] && jointLives[i]->alive;
    out[i] = live ? toMesh * joints[i]->localToWorld() * inverseBind[i] : Mat4(1.0f);
  }
}

Vec2 SpriteRenderer::spriteSize() const {
  if (!sprite)
    throw MissingReference("SpriteRenderer on '" + gameObject().name() + "' has no sprite");
  return sprite->size;
}

const std::string& SpriteRenderer::spriteName() const {
  return sprite && sprite->texture ? sprite->texture->name : emptyName();
}

// The match is exact, including case: "middlecenter" is unknown and quietly gives MiddleCenter,
// like any other unknown text.
TextAnchor TextLabel::textAnchor() const {
  static const std::map<std::string, TextAnchor> anchors{
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  auto it = anchors.find(anchor);
  return it == anchors.end() ? TextAnchor::MiddleCenter : it->second;
}

// Settings are passed on at every call, so edits to the fields take effect while the trail runs.
// setEnabled is called just when the state changes.
void TrailRenderer::track(double now) {
  path_.setTime(time);
  path_.setMinVertexDistance(minVertexDistance);
  const bool on = isActiveAndEnabled();
  if (path_.enabled() != on) path_.setEnabled(on);
  if (on) path_.addPoint(transform().position(), now);
}

// Both axes scale by the screen's height, which keeps the image's proportions. On a 1920 x 1280
// screen the scale is 2, so an inset of (-50, -50, 100, 100) around (0.5, 0.5) starts at x = 0.5 -
// 100/1920, about 0.448, and is 200/1920, about 0.104, wide.
Vec4 ScreenImage::screenRect() const {
  const Screen& s = screen();
  const float scale = static_cast<float>(s.height) / 640.0f;
  const Vec3 p = transform().position();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  return {p.x + pixelInset.x * scale / w, p.y + pixelInset.y * scale / h, pixelInset.z * scale / w,
          pixelInset.w * scale / h};
}

// Edges count as hits, so a point on the shared edge of two touching images hits both. Whether the
// image is enabled or covered by another is left to the caller.
bool ScreenImage::hitTest(Vec3 pixel) const {
  const Screen& s = screen();
  const Vec4 r = screenRect();
  const float u = pixel.x / static_cast<float>(s.width), v = pixel.y / static_cast<float>(s.height);
  return u >= r.x && u <= r.x + r.z && v >= r.y && v <= r.y + r.w;
}

void registerRenderComponents() {
  auto& registry = Registry::global();
  // The cast drops the type but keeps shared ownership. The kind names here are the ones
  // ENGINE_ASSET_KIND ties to the asset types in the header.
  registry.addAssetKind("Texture", [](const std::string& n) {
    return std::static_pointer_cast<const void>(loadTexture(n));
  });
  registry.addAssetKind("Sprite", [](const std::string& n) {
    return std::static_pointer_cast<const void>(loadSprite(n));
  });
  registry.addAssetKind("Font", [](const std::string& n) {
    return std::static_pointer_cast<const void>(loadFont(n));
  });
  registerType<Camera>("Camera")
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask)
      .field("viewport", &Camera::viewport);
  // Reading the computed "mainTexture" goes through material(), so it also fixes the authored
  // values.
  registerType<MeshRenderer>("MeshRenderer")
      .field("shape", &MeshRenderer::shape)
      .field("texture", &MeshRenderer::texture)
      .field("color", &MeshRenderer::color)
      .field("unlit", &MeshRenderer::unlit)
      .field("transparent", &MeshRenderer::transparent)
      .field("castShadow", &MeshRenderer::castShadow)
      .field("shadowRadius", &MeshRenderer::shadowRadius)
      .computed("mainTexture", FieldKind::String,
                [](const MeshRenderer& r) -> FieldValue { return r.mainTextureName(); });
  registerType<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .field("texture", &SkinnedMeshRenderer::texture)
      .field("color", &SkinnedMeshRenderer::color)
      .field("transparent", &SkinnedMeshRenderer::transparent)
      .field("castShadow", &SkinnedMeshRenderer::castShadow)
      .field("shadowRadius", &SkinnedMeshRenderer::shadowRadius)
      .computed("mainTexture", FieldKind::String,
                [](const SkinnedMeshRenderer& r) -> FieldValue { return r.mainTextureName(); });
  registerType<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("billboard", &SpriteRenderer::billboard)
      .computed("spriteName", FieldKind::String,
                [](const SpriteRenderer& r) -> FieldValue { return r.spriteName(); });
  registerType<TextLabel>("TextLabel")
      .field("text", &TextLabel::text)
      .field("font", &TextLabel::font)
      .field("characterSize", &TextLabel::characterSize)
      .field("fontSize", &TextLabel::fontSize)
      .field("lineSpacing", &TextLabel::lineSpacing)
      .field("maxWidth", &TextLabel::maxWidth)
      .field("anchor", &TextLabel::anchor)
      .field("color", &TextLabel::color)
      .field("sortingOrder", &TextLabel::sortingOrder);
  registerType<TrailRenderer>("TrailRenderer")
      .field("time", &TrailRenderer::time)
      .field("width", &TrailRenderer::width)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("color", &TrailRenderer::color)
      .field("tailColor", &TrailRenderer::tailColor);
  // "screenRect" is passed as the Color kind though its four floats are x, y, width and height. It
  // is worked out at each read, so it follows the object and the screen size.
  registerType<ScreenImage>("ScreenImage")
      .field("texture", &ScreenImage::texture)
      .field("pixelInset", &ScreenImage::pixelInset)
      .field("color", &ScreenImage::color)
      .field("uvRect", &ScreenImage::uvRect)
      .computed("screenRect", FieldKind::Color,
                [](const ScreenImage& i) -> FieldValue { return i.screenRect(); });
  registerType<BlobShadow>("BlobShadow")
      .field("radius", &BlobShadow::radius)
      .field("opacity", &BlobShadow::opacity);
}

}  // namespace engine
