// The scene frame builder and the render system without a GPU: which items a scene gives,
// with what settings, and what a headless run still does (trails, dropped screenshots).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "../core/core_fixture.h"
#include "engine/animation/animation_player.h"
#include "engine/physics/colliders.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_components.h"
#include "engine/render/scene_frame_builder.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"

// Counts heap allocations while a test asks for it, to show steady frames make none. Sanitizer
// builds keep their own allocator (it also serves the GL driver's libraries), so there the
// count is not taken.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kCountingAllocations = false;
#else
// The operators below are compiled only in this case, and the allocation test skips itself when it
// is false, since a count of zero would then prove nothing.
constexpr bool kCountingAllocations = true;
#endif
namespace {
// Atomic because operator new is replaced for the whole program and may be called from other
// threads. The counting is switched on only around the code being measured.
std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__
// Not inlined: the compiler would otherwise pair library new-expressions with free() and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  // malloc(0) may return null, which would look like running out of memory, while operator new has
  // to return a real pointer even for size 0. So one byte is asked for instead.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  // Goes through the single-object form, so an array is counted once and its memory also comes
  // from malloc.
  return operator new(size);
}
// Replacing operator new means replacing the matching deletes: its memory comes from malloc and
// has to go back through free. The sized forms below are needed too, since compilers may call them
// when they know the object's size.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace engine {
namespace {

// Stands in for the GPU: one empty mesh or texture object per asset.
class FakeResources : public FrameResources {
 public:
  // Makes an empty mesh the first time an asset is asked for and returns the same one afterwards.
  // Tests rely on that to tell by pointer which asset an item was built from. No data gives null.
  const GpuMesh* mesh(const std::shared_ptr<const MeshData>& data) override {
    if (!data) return nullptr;
    auto& m = meshes[data.get()];
    if (!m) m = std::make_unique<GpuMesh>();
    return m.get();
  }
  // Works like mesh(). Two different assets get two different pointers, which is how the terrain
  // test sees that ground and path have textures of their own.
  const Texture* texture(const std::shared_ptr<const TextureAsset>& asset) override {
    if (!asset) return nullptr;
    auto& t = textures[asset.get()];
    if (!t) t = std::make_unique<Texture>();
    return t.get();
  }
  // There is never a font here, yet the tests expect a text item for the label: a null font must
  // not make the builder drop it.
  const Font* font(const std::shared_ptr<const FontAsset>&) override { return nullptr; }

  // Keyed by the asset's address. The maps own the objects, so the pointers handed out stay good
  // while the fixture lives, even as more entries are added.
  std::map<const MeshData*, std::unique_ptr<GpuMesh>> meshes;
  std::map<const TextureAsset*, std::unique_ptr<Texture>> textures;
};

class FrameBuilder : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerEngineTypes();
    engine.addSystem(System::Phase::Simulation, &animation);
    engine.addSystem(System::Phase::Simulation, &physics);
  }
  // Puts extra in front of the objects list, so it must end with a comma when it is not empty. The
  // ASSERT leaves only this helper: after a failed load the test itself goes on.
  void load(const std::string& objects, const std::string& extra = "") {
    addScene("S", "{" + extra + R"("objects": [)" + objects + "]}");
    ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  }
  // Fills the one frame member again on each call and returns a reference to it, so an item read
  // from an earlier build does not survive the next one unchanged.
  const RenderFrame& build() {
    builder.build(engine.scene(), engine.time().now, frame);
    return frame;
  }
  // The path must name an object in the scene, as the result is dereferenced without a check.
  GameObject& object(const std::string& path) { return *engine.scene().findPath(path); }

  AnimationSystem animation;
  PhysicsSystem physics;
  FakeResources resources;
  // Members are constructed in the order they are declared, so resources has to stay above the
  // builder that is given it.
  SceneFrameBuilder builder{resources};
  RenderFrame frame;
};

struct ClearCase {
  const char* flags;
  ClearMode mode;
  // How many messages about the flags the log should hold after two builds: 0 for a known name, 1
  // for an unknown one.
  int errors;
};

class CameraClear : public FrameBuilder, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(CameraClear, ClearFlagsNameTheClearMode) {
  load(std::string(R"({"name": "Cam", "components": [{"type": "Camera", "clearFlags": ")") +
       GetParam().flags + R"("}]})");
  ASSERT_EQ(build().cameras.size(), 1u);
  EXPECT_EQ(frame.cameras[0].clear, GetParam().mode);
  // A second build of the same scene: the message for an unknown flag must not come again each
  // frame. That case also falls back to Skybox.
  build();
  EXPECT_EQ(logCount("Cam: Camera clearFlags"), GetParam().errors) << "said once";
}

INSTANTIATE_TEST_SUITE_P(Values, CameraClear,
                         ::testing::Values(ClearCase{"Skybox", ClearMode::Skybox, 0},
                                           ClearCase{"SolidColor", ClearMode::SolidColor, 0},
                                           ClearCase{"Depth", ClearMode::DepthOnly, 0},
                                           ClearCase{"Nothing", ClearMode::Nothing, 0},
                                           ClearCase{"Sometimes", ClearMode::Skybox, 1}));

// One scene shared by several tests, which find items by index, so adding an object or changing
// the order can break them. The mask -33 has each bit set but bit 5, the UI layer, and 32 is that
// bit alone. The floor's box is 1 thick and centred half a unit below its object at y = 1, so its
// top is y = 1.
constexpr const char* kObjects = R"(
  {"name": "World", "tag": "MainCamera", "position": [0, 3, -10], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "cullingMask": -33, "fieldOfView": 50,
                   "clearFlags": "SolidColor", "backgroundColor": [0.1, 0.2, 0.3],
                   "viewport": [0, 0, 0.5, 1]}]},
  {"name": "Interface", "layer": "UI", "components": [
    {"type": "Camera", "orthographic": true, "clearFlags": "Depth", "depth": 2, "cullingMask": 32}]},
  {"name": "Off", "components": [{"type": "Camera", "enabled": false}]},
  {"name": "Floor", "position": [0, 1, 0],
   "components": [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]},
  {"name": "Crate", "layer": 3, "position": [0, 2, 0], "components": [
    {"type": "MeshRenderer", "shape": "cube", "color": [1, 0, 0], "texture": "ground_path",
     "castShadow": true, "shadowRadius": 0.7}]},
  {"name": "Floater", "position": [50, 7, 50],
   "components": [{"type": "BlobShadow", "radius": 2, "opacity": 0.3}]},
  {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "shape": "sphere"}]},
  {"name": "Sleeping", "components": [{"type": "MeshRenderer", "shape": "sphere", "enabled": false}]},
  {"name": "Button", "layer": "UI", "position": [1, 2, 0],
   "components": [{"type": "SpriteRenderer", "sprite": "play", "color": [1, 1, 1, 0.5],
                   "sortingOrder": 4}]},
  {"name": "Label", "components": [{"type": "TextLabel", "text": "Hello", "font": "game",
                                    "anchor": "UpperLeft", "characterSize": 0.3}]},
  {"name": "Counter", "position": [0.25, 0.75, 1.5],
   "components": [{"type": "ScreenImage", "texture": "hud_carrot"}]},
  {"name": "Horse", "model": "models/horse", "position": [3, 0, 0]}
)";

TEST_F(FrameBuilder, CamerasTakeTheirViewMaskDepthAndViewport) {
  load(kObjects);
  build();
  ASSERT_EQ(frame.cameras.size(), 2u) << "the disabled camera draws nothing";
  const CameraItem& world = frame.cameras[0];
  EXPECT_EQ(world.view.position, Vec3(0, 3, -10));
  EXPECT_FLOAT_EQ(world.view.fieldOfView, 50.0f);
  EXPECT_EQ(world.view.viewport, Vec4(0, 0, 0.5f, 1));
  // -33 as an unsigned mask is ~32, that is, everything but layer 5. The interface camera takes
  // exactly the layer left out here, so an object is drawn by one of the two.
  EXPECT_EQ(world.cullingMask, ~(1u << 5));
  EXPECT_EQ(world.clearColor, Vec4(0.1f, 0.2f, 0.3f, 1));
  const CameraItem& ui = frame.cameras[1];
  EXPECT_TRUE(ui.view.orthographic);
  EXPECT_EQ(ui.cullingMask, 1u << 5);
  EXPECT_FLOAT_EQ(ui.depth, 2.0f);
}

TEST_F(FrameBuilder, ActiveEnabledComponentsBecomeItemsOnTheirObjectsLayer) {
  load(kObjects);
  build();
  // The crate and the horse's body; not the inactive or disabled spheres.
  ASSERT_EQ(frame.meshes.size(), 2u);
  const MeshItem& crate = frame.meshes[0];
  EXPECT_EQ(crate.layer, 3);
  // The item must carry the world matrix unchanged. The horse's body is the second mesh, as the
  // items come in the order of the scene.
  EXPECT_EQ(crate.model, object("Crate").transform().localToWorld());
  EXPECT_EQ(crate.material.color, Vec4(1, 0, 0, 1));
  EXPECT_NE(crate.material.mainTexture, nullptr);
  EXPECT_TRUE(crate.joints.empty());

  ASSERT_EQ(frame.sprites.size(), 1u);
  EXPECT_EQ(frame.sprites[0].layer, 5);
  // At 100 pixels per unit, 2.5 by 1.04 units stands for a picture of 250 by 104 pixels. The size
  // comes from the image, as the scene gives none.
  EXPECT_EQ(frame.sprites[0].size, Vec2(2.5f, 1.04f)) << "100 pixels per unit";
  EXPECT_EQ(frame.sprites[0].sortingOrder, 4);
  EXPECT_EQ(frame.sprites[0].color.a, 0.5f);

  ASSERT_EQ(frame.texts.size(), 1u);
  EXPECT_EQ(frame.texts[0].text, "Hello");
  EXPECT_EQ(frame.texts[0].anchor, TextAnchor::UpperLeft);
  EXPECT_FLOAT_EQ(frame.texts[0].characterSize, 0.3f);

  ASSERT_EQ(frame.screenImages.size(), 1u);
  EXPECT_EQ(frame.screenImages[0].rect,
            object("Counter").findComponent<ScreenImage>()->screenRect());
  // The position's z of 1.5 times 100 gives the whole number 150, so images a hundredth apart in z
  // still sort.
  EXPECT_EQ(frame.screenImages[0].zOrder, 150) << "z in hundredths";
}

TEST_F(FrameBuilder, AFarMeshGoesWithItsItem) {
  load(kObjects);
  EXPECT_EQ(build().meshes[0].farMesh, nullptr);
  // Empty mesh data is enough, because the fake resources look only at its address.
  auto far = std::make_shared<MeshData>();
  object("Crate").findComponent<MeshRenderer>()->setFarMesh(far, 0.3f);
  const MeshItem& crate = build().meshes[0];
  // at() throws if the builder never asked for the far mesh, so a missing request fails here too
  // and does not pass as a null pointer.
  EXPECT_EQ(crate.farMesh, resources.meshes.at(far.get()).get());
  EXPECT_FLOAT_EQ(crate.farScreenHeight, 0.3f);
}

TEST_F(FrameBuilder, SkinnedMeshesComeWithOneMatrixPerJoint) {
  load(kObjects);
  build();
  const auto* skin = object("Horse/Body").findComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(frame.meshes.size(), 2u);
  EXPECT_EQ(frame.meshes[1].joints.size(), skin->joints.size());
  // Without this the comparison above would also hold for a skeleton with no joints at all.
  EXPECT_GT(frame.meshes[1].joints.size(), 10u);
}

TEST_F(FrameBuilder, ShadowsLieOnTheGroundBelowOrAtTheObjectsHeight) {
  load(kObjects);
  build();
  ASSERT_EQ(frame.blobShadows.size(), 2u);
  const auto& crate = frame.blobShadows[0];
  // The crate is at y = 2 and the floor's top is at y = 1, so the shadow drops one unit. It comes
  // from the castShadow of the crate's MeshRenderer and not from a BlobShadow component.
  EXPECT_EQ(crate.position, Vec3(0, 1, 0)) << "on the floor's top";
  EXPECT_FLOAT_EQ(crate.radius, 0.7f);
  EXPECT_EQ(crate.layer, 3);
  const auto& floater = frame.blobShadows[1];
  // The floor reaches only 5 units from the middle, so nothing lies under the object at x = 50, z
  // = 50. The shadow then stays at the object's own height of 7.
  EXPECT_EQ(floater.position, Vec3(50, 7, 50)) << "nothing below";
  EXPECT_FLOAT_EQ(floater.opacity, 0.3f);
}

TEST_F(FrameBuilder, TerrainGivesItsGroundThenItsPathBlended) {
  load(R"({"name": "Ground", "components": [
    {"type": "TerrainCollider", "size": [20, 0, 20]},
    {"type": "TerrainRenderer", "path": [[-5, 0, 0], [5, 0, 0]], "color": [0.9, 1, 0.9]}]})");
  build();
  // One TerrainRenderer with a path gives two items, and their order counts: the transparent path
  // has to come after the ground it is blended over.
  ASSERT_EQ(frame.meshes.size(), 2u);
  EXPECT_FALSE(frame.meshes[0].material.transparent);
  EXPECT_TRUE(frame.meshes[0].ground);
  EXPECT_TRUE(frame.meshes[1].material.transparent);
  EXPECT_FALSE(frame.meshes[1].ground) << "the path is blended over the ground, after it";
  EXPECT_EQ(frame.meshes[1].material.color, Vec4(0.9f, 1, 0.9f, 1));
  EXPECT_NE(frame.meshes[0].material.mainTexture, frame.meshes[1].material.mainTexture);
}

TEST_F(FrameBuilder, LightFogAndSkyComeFromTheScene) {
  load(R"({"name": "Cam", "components": [{"type": "Camera"}]})",
       R"("render": {"fog": {"enabled": true, "start": 5, "end": 9},
                     "light": {"intensity": 0.5}, "sky": {"cloudCover": 0.9}}, )");
  // Moves the clock on, so that the check of frame.time compares more than a starting value.
  frames(3);
  build();
  EXPECT_TRUE(frame.fog.enabled);
  EXPECT_FLOAT_EQ(frame.fog.end, 9.0f);
  EXPECT_FLOAT_EQ(frame.light.intensity, 0.5f);
  EXPECT_FLOAT_EQ(frame.sky.cloudCover, 0.9f);
  EXPECT_DOUBLE_EQ(frame.time, engine.time().now);
}

TEST_F(FrameBuilder, SteadyFramesRefillTheSameStorage) {
  load(kObjects);
  build();
  const auto* meshes = frame.meshes.data();
  // The joints sit in a buffer inside the item. Keeping the outer list's storage is not enough:
  // the items themselves have to be reused, or this buffer would be allocated anew each frame.
  const auto* joints = frame.meshes[1].joints.data();
  const auto* sprites = frame.sprites.data();
  frames(2);
  build();
  EXPECT_EQ(frame.meshes.data(), meshes);
  EXPECT_EQ(frame.meshes[1].joints.data(), joints);
  EXPECT_EQ(frame.sprites.data(), sprites);
  // The item's text points at the label's own characters, so no string is copied. The label must
  // therefore stay alive and unchanged for as long as the frame is in use.
  EXPECT_EQ(frame.texts[0].text.data(), object("Label").findComponent<TextLabel>()->text.data())
      << "texts point into their labels";
}

TEST_F(FrameBuilder, SteadyFramesAllocateNothing) {
  if (!kCountingAllocations) GTEST_SKIP() << "allocations are not counted under the sanitizers";
  load(std::string(kObjects) + R"(,
    {"name": "Hub", "components": [{"type": "Spin", "degreesPerSecond": [0, 90, 0]}], "children": [
      {"name": "Tip", "position": [2, 0, 0], "components": [{"type": "TrailRenderer", "time": 0.2}]}]})");
  RenderSystem trails;  // headless: moves the trail
  engine.addSystem(System::Phase::Render, &trails);
  // A warm-up of 30 frames is half a second, longer than the trail's 0.2 s. By then old points
  // expire as new ones are laid, and the buffers have grown to the size they need.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    build();
  }
  allocations = 0;
  countAllocations = true;
  // Only the render system's step and the build are measured. The engine's whole frame is left
  // out, so what other systems allocate does not count.
  trails.run(engine);
  build();
  // Counting stops before the checks, since googletest may allocate memory of its own.
  countAllocations = false;
  EXPECT_EQ(allocations, 0);
  // The zero above is worth something only if the trail really was part of the frame.
  ASSERT_EQ(frame.trails.size(), 1u);
}

class HeadlessRendering : public FrameBuilder {
 protected:
  void SetUp() override {
    FrameBuilder::SetUp();
    engine.addSystem(System::Phase::Render, &rendering);
    // Empties the queue of screenshot requests, which is shared by the whole program, so that none
    // left by an earlier test is counted here.
    takeScreenshotRequests();
  }
  RenderSystem rendering;
};

TEST_F(HeadlessRendering, TrailsFollowTheirObjectsWithoutAWindow) {
  load(R"({"name": "Hub", "components": [{"type": "Spin", "degreesPerSecond": [0, 180, 0]}],
           "children": [
             {"name": "Tip", "position": [2, 0, 0],
              "components": [{"type": "TrailRenderer", "time": 0.5, "minVertexDistance": 0.05}]},
             {"name": "Off", "position": [1, 0, 0],
              "components": [{"type": "TrailRenderer", "enabled": false}]}]})");
  // 20 frames at 180 degrees per second turn the hub by 60 degrees. The tip moves about 0.1 unit a
  // frame, more than minVertexDistance, so each frame can lay a point, and at a third of a second
  // none has reached the trail's 0.5 s.
  frames(20);
  const auto points = object("Hub/Tip").findComponent<TrailRenderer>()->path().points();
  ASSERT_GE(points.size(), 5u);
  EXPECT_LT(glm::distance(points.back().position, object("Hub/Tip").transform().position()), 1e-4f);
  // Over a turn of 60 degrees at radius 2 the two ends lie about 2 units apart in a straight line,
  // so 1 leaves plenty of room.
  EXPECT_GT(glm::distance(points.front().position, points.back().position), 1.0f);
  EXPECT_TRUE(object("Hub/Off").findComponent<TrailRenderer>()->path().points().empty());
  EXPECT_FALSE(rendering.drawing());
  EXPECT_TRUE(rendering.frame().meshes.empty()) << "nothing is built without a renderer";
}

TEST_F(HeadlessRendering, ScreenshotRequestsAreDroppedWithOneNotice) {
  load(R"({"name": "Cam", "components": [{"type": "Camera"}]})");
  captureScreenshot("a.png", 2);
  captureScreenshot("b.png", 1);
  // The first two requests are dropped in one frame and the third in the next. The single notice
  // therefore has to hold across frames, not just within one.
  frames(1);
  captureScreenshot("c.png", 1);
  frames(1);
  EXPECT_EQ(logCount("not taken: nothing is drawn without a window"), 1);
  // The requests must be taken off the queue even though nothing is drawn, or it would grow for as
  // long as a headless run lasts.
  EXPECT_TRUE(takeScreenshotRequests().empty());
  EXPECT_FALSE(std::filesystem::exists("a.png"));
}

}  // namespace
}  // namespace engine
