// The player's view: a small scene with every kind of draw item, rendered off screen and
// checked pixel by pixel at the places where known objects must show their colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_driver.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/terrain_renderer.h"
#include "gl_test_window.h"

namespace engine {
namespace {

using engine::testing::colorAt;

constexpr int kWidth = 480, kHeight = 320;
// A layer is a bit position in a camera's cullingMask: layer 5 is matched by 1u << 5, which is 32.
constexpr int kWorldLayer = 0, kInterfaceLayer = 5;
// An absolute system path. SetUp asserts on the font, so where none is found the fixture's tests
// fail; they do not skip as they do without a display.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Angles are in degrees. The product applies from right to left: roll about z, then pitch about x,
// then yaw about y. A positive pitch tips +z downwards, so euler(10, 0, 0) makes the world camera
// look down by 10 degrees.
glm::quat euler(float x, float y, float z) {
  return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// Scales first, then turns by heading degrees about y, then moves, so neither size nor heading
// shifts the object's origin. That origin is column 3 of the result, which the test of mesh copies
// reads back.
glm::mat4 place(glm::vec3 position, float scale = 1.0f, float heading = 0.0f) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(euler(0.0f, heading, 0.0f)) *
         glm::scale(glm::mat4(1.0f), glm::vec3(scale));
}

// The 16 pixels written must match the 4 x 4 size passed on, since fromRgba gets only a bare
// pointer and cannot check the length.
Texture solidTexture(glm::u8vec4 color) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
  return Texture::fromRgba(pixels.data(), 4, 4);
}

// Pixel (0, 0) is the light green and (1, 0) the dark one. Green leads red by 74 in one and by 70
// in the other, so the ground checks hold whichever square a sample lands on.
Texture checkerTexture() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool dark = (x + y) % 2 != 0;
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(dark ? 70 : 96),
                                   static_cast<std::uint8_t>(dark ? 140 : 170), 60, 255});
    }
  }
  return Texture::fromRgba(pixels.data(), 8, 8);
}

// EXPECT_TRUE does not return, so a failed upload is recorded with its message and the caller
// carries on with an empty GpuMesh.
GpuMesh upload(const MeshData& data) {
  auto mesh = GpuMesh::upload(data);
  EXPECT_TRUE(mesh) << mesh.error();
  return mesh ? std::move(*mesh) : GpuMesh();
}

// The weights add up to 1, so the result keeps the 0 to 255 range of colorAt: (100, 200, 50) gives
// 30 + 118 + 5.5 = 153.5.
float luminance(glm::vec3 c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// GoogleTest builds a new fixture for each test, so a test may change frame_ or its cameras
// without affecting the next one.
class RenderFixture : public ::testing::Test {
 protected:
  // The order matters: the context must be current before the renderer starts and before meshes
  // and textures are uploaded, the font comes from the renderer, and buildFrame stores pointers to
  // all of these. A skip or a failed ASSERT here keeps the test body from running.
  void SetUp() override {
    REQUIRE_GL();
    ASSERT_TRUE(renderer_.init());
    cube_ = upload(makeCube());
    sphere_ = upload(makeSphere());
    plane_ = upload(makePlane());
    quad_ = upload(makeQuad());
    // Every vertex is tied to joint 0 with full weight, so the quad moves rigidly with a single
    // joint matrix and its expected place is easy to work out.
    MeshData skinned = makeQuad();
    skinned.name = "SkinnedQuad";
    skinned.joints.assign(skinned.positions.size(), glm::u16vec4(0));
    skinned.weights.assign(skinned.positions.size(), glm::vec4(1, 0, 0, 0));
    skinnedQuad_ = upload(skinned);
    grass_ = checkerTexture();
    yellow_ = solidTexture({255, 220, 40, 255});
    font_ = renderer_.fonts().getFile(kFontPath);
    ASSERT_NE(font_, nullptr);
    buildFrame();
  }

  // The indices follow the order in which buildFrame lists the cameras, interface first; change
  // both together.
  CameraItem& worldCamera() { return frame_.cameras[1]; }
  CameraItem& interfaceCamera() { return frame_.cameras[0]; }

  // Gives a pixel of the kWidth x kHeight picture with y counted from the bottom, as colorAt
  // expects. It reads the camera as it is at the time of the call. Nothing checks that the point
  // is on screen: colorAt would clamp it to the border and sample there.
  glm::ivec2 worldPixel(glm::vec3 p) {
    return glm::ivec2(glm::round(
        glm::vec2(worldToScreenPoint(worldCamera().view, p, glm::vec2(kWidth, kHeight)))));
  }
  glm::ivec2 interfacePixel(glm::vec3 p) {
    return glm::ivec2(glm::round(
        glm::vec2(worldToScreenPoint(interfaceCamera().view, p, glm::vec2(kWidth, kHeight)))));
  }
  // Averages 5 x 5 pixels, so the point should lie at least 2 pixels inside the object, or the
  // background mixes in.
  glm::vec3 at(const Image& image, glm::ivec2 pixel) { return colorAt(image, pixel.x, pixel.y); }

  // The item keeps the addresses of the mesh and texture, so both must outlive frame_; pass
  // members of the fixture, not temporaries.
  void addMesh(const GpuMesh& mesh, glm::mat4 model, glm::vec4 color, bool unlit,
               const Texture* texture = nullptr, int layer = kWorldLayer) {
    MeshItem item;
    item.mesh = &mesh;
    item.model = model;
    item.material.color = color;
    item.material.unlit = unlit;
    item.material.mainTexture = texture;
    item.layer = layer;
    frame_.meshes.push_back(item);
  }

  void buildFrame() {
    frame_.fog = {true, {0.74f, 0.82f, 0.9f}, 15.0f, 70.0f};
    frame_.sky.cloudCover = 0.55f;

    // Listed out of order: the interface camera (depth 1) must still draw after the world.
    CameraItem interface;
    interface.view.orthographic = true;
    interface.view.orthographicSize = 5.0f;
    // Placed 100 units aside, so the two cameras look at separate parts of the scene. With 5 units
    // up and down and an aspect of 1.5 it sees x from 92.5 to 107.5, which puts kButton (94, -3.5)
    // at pixel (48, 48).
    interface.view.position = {100, 0, -10};
    interface.clear = ClearMode::DepthOnly;
    interface.cullingMask = 1u << kInterfaceLayer;
    interface.depth = 1.0f;
    CameraItem world;
    world.view.position = {0, 2.5f, -9};
    world.view.rotation = euler(10, 0, 0);
    world.view.fieldOfView = 55.0f;
    // The complement keeps every layer except the interface one, so the button never reaches the
    // world view.
    world.cullingMask = ~(1u << kInterfaceLayer);
    world.depth = 0.0f;
    // Must be set before the hidden cube is added below, because hiddenCubePosition reads
    // cameras[0].
    frame_.cameras = {interface, world};

    // Has to stay the first mesh: the test that hands the ground over first marks meshes.front()
    // as ground.
    addMesh(plane_, glm::scale(glm::mat4(1.0f), glm::vec3(6, 1, 6)), glm::vec4(1), false, &grass_);
    addMesh(cube_, place(kRedCube, 1.4f, 20.0f), {1, 0, 0, 1}, true);
    addMesh(sphere_, place(kSphere, 1.6f), {0.2f, 0.35f, 1, 1}, false);
    // The white material colour leaves the texture's yellow untinted.
    addMesh(cube_, place(kYellowCube, 1.5f, 30.0f), glm::vec4(1), false, &yellow_);
    // Skinned: bound at kSkinnedBind, its one joint moves it to kSkinnedPosed.
    joints_ = {glm::translate(glm::mat4(1.0f), kSkinnedPosed - kSkinnedBind)};
    addMesh(skinnedQuad_, place(kSkinnedBind), {0.6f, 0, 1, 1}, true);
    // Relies on addMesh having just appended the quad, so back() is that item. The joint is a
    // shift of (3, 0, 0), from x = -1.5 to x = 1.5.
    frame_.meshes.back().joints = joints_;
    // On the world layer, in front of the interface camera only: its mask must hide it.
    hiddenCube_ = frame_.meshes.size();
    addMesh(cube_, place(hiddenCubePosition(), 3.0f), glm::vec4(1), true);

    SpriteItem sprite;
    sprite.model = place(kSprite);
    sprite.size = {1.2f, 1.2f};
    sprite.color = {1, 0.5f, 0, 1};
    // Has to stay the first sprite: the billboard test alters sprites[0].
    frame_.sprites.push_back(sprite);
    SpriteItem button;
    button.model = place(kButton);
    button.size = {1.5f, 1.5f};
    button.color = {0.1f, 0.8f, 0.3f, 1};
    button.layer = kInterfaceLayer;
    frame_.sprites.push_back(button);

    TextItem label;
    label.font = font_;
    label.text = "HORSE";
    label.characterSize = 1.0f;
    label.anchor = TextAnchor::MiddleCenter;
    label.color = {1, 0.9f, 0.1f, 1};
    label.model = place(kLabel);
    frame_.texts.push_back(label);

    // Thirteen points run from x = -3 to x = 3 while the second value falls from 1 to 0; the
    // middle one, i = 6, is at x = 0 with 0.5. The x = 3 end is the one that shows the full
    // colour, and tailColor has zero alpha, so the strip fades out towards x = -3.
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      trailPoints_.push_back({{-3.0f + 6.0f * t, 0.4f, -4.0f}, 1.0f - t});
    }
    TrailItem trail;
    trail.points = trailPoints_;
    trail.width = 0.5f;
    trail.color = {0, 1, 1, 1};
    trail.tailColor = {0, 1, 1, 0};
    frame_.trails.push_back(trail);

    frame_.blobShadows.push_back({kShadow, 0.8f, 0.6f, kWorldLayer});

    // Drawn in z order whatever the list order: red on top of green.
    frame_.screenImages.push_back({nullptr, kImageRect, {1, 0, 0, 1}, 2});
    // Covers exactly the same rectangle as the red image and is listed after it, so drawing in
    // list order would leave green on top.
    frame_.screenImages.push_back({nullptr, kImageRect, {0, 1, 0, 1}, 1});
  }

  // Where the interface camera sees the middle of the screen, 10 units in front of it.
  glm::vec3 hiddenCubePosition() const {
    // Index 0 is the interface camera, so the cameras must already be in the frame when this is
    // called.
    const CameraView& view = frame_.cameras[0].view;
    const Ray ray =
        screenPointToRay(view, glm::vec2(kWidth, kHeight) * 0.5f, glm::vec2(kWidth, kHeight));
    return ray.pointAt(10.0f);
  }

  // The picture is kWidth x kHeight, which lets the pixel helpers index it directly. Changes to
  // frame_ count from the next call on; an Image already taken stays as it was.
  Image render() { return renderer_.capture(frame_, kWidth, kHeight, 1); }

  // buildFrame and the tests share these places, so moving an object also moves the pixel where a
  // test looks for it.
  static constexpr glm::vec3 kRedCube{0, 1.2f, 0};
  static constexpr glm::vec3 kSphere{-2.6f, 1, 0.5f};
  static constexpr glm::vec3 kYellowCube{2.6f, 0.75f, 0.5f};
  static constexpr glm::vec3 kSkinnedBind{-1.5f, 3.4f, -2};
  static constexpr glm::vec3 kSkinnedPosed{1.5f, 3.4f, -2};
  static constexpr glm::vec3 kSprite{-4.2f, 2.6f, 1};
  static constexpr glm::vec3 kButton{94, -3.5f, 0};
  static constexpr glm::vec3 kLabel{0, 4.6f, 1};
  static constexpr glm::vec3 kShadow{0, 0, -6};
  // Left, bottom, width and height as fractions of the screen.
  static constexpr glm::vec4 kImageRect{0.82f, 0.78f, 0.14f, 0.18f};

  // Members are destroyed in reverse order: frame_, which points at the others, goes first and
  // renderer_ last, after the meshes and textures. Keep the two at the ends.
  Renderer renderer_;
  GpuMesh cube_, sphere_, plane_, quad_, skinnedQuad_;
  Texture grass_, yellow_;
  // Borrowed from the renderer's fonts and never freed here.
  const Font* font_ = nullptr;
  std::vector<glm::mat4> joints_;
  std::vector<TrailPoint> trailPoints_;
  std::size_t hiddenCube_ = 0;
  RenderFrame frame_;
};

TEST_F(RenderFixture, MeshesShowTheirColoursWhereTheyStand) {
  const Image image = render();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // The cube is unlit, so its colour can be held to nearly pure red. The lit objects below are
  // only compared channel against channel, since light and fog shift their values.
  const glm::vec3 red = at(image, worldPixel(kRedCube));
  EXPECT_GT(red.r, 220.0f);
  EXPECT_LT(red.g, 40.0f);
  EXPECT_LT(red.b, 40.0f);

  const glm::vec3 blue = at(image, worldPixel(kSphere));
  EXPECT_GT(blue.b, blue.r + 40.0f);
  EXPECT_GT(blue.b, blue.g + 40.0f);

  // The offset moves the sample up and towards the camera, from the cube's centre to its front
  // side. The texture's blue is only 40 against a red of 255, far below the 0.6 limit, which
  // leaves room for lighting and fog.
  const glm::vec3 yellow = at(image, worldPixel(kYellowCube + glm::vec3(0, 0.3f, -0.8f)));
  EXPECT_GT(yellow.r, 110.0f);
  EXPECT_GT(yellow.g, 100.0f);
  EXPECT_LT(yellow.b, yellow.r * 0.6f);

  const glm::vec3 ground = at(image, worldPixel({1.5f, 0, -5}));
  EXPECT_GT(ground.g, ground.r + 20.0f);
  EXPECT_GT(ground.g, ground.b + 20.0f);
}

TEST_F(RenderFixture, LightingIsBrighterOnTheSideFacingTheLight) {
  // The light travels along (0.4, -1, 0.6): it falls on the sphere's upper left.
  const Image image = render();
  // The two offsets have the same length and the same z and differ only in the signs of x and y.
  // Their dot products with the light's direction are -0.81, facing it, and 0.45, turned away.
  const float lit = luminance(at(image, worldPixel(kSphere + glm::vec3(-0.45f, 0.45f, -0.3f))));
  const float shaded = luminance(at(image, worldPixel(kSphere + glm::vec3(0.45f, -0.45f, -0.3f))));
  EXPECT_GT(lit, shaded + 30.0f);
}

TEST_F(RenderFixture, SkinnedMeshIsDrawnWhereItsJointsPutIt) {
  const Image image = render();
  const glm::vec3 posed = at(image, worldPixel(kSkinnedPosed));
  // The material's red of 0.6 comes out as 0.6 * 255 = 153, because the quad is unlit.
  EXPECT_NEAR(posed.r, 153.0f, 8.0f);
  EXPECT_LT(posed.g, 10.0f);
  EXPECT_GT(posed.b, 245.0f);
  const glm::vec3 bind = at(image, worldPixel(kSkinnedBind));
  // The quad's own green is 0, so a clearly green value here can only come from what lies behind
  // it.
  EXPECT_GT(bind.g, 60.0f) << "still drawn at its bind pose";
}

TEST_F(RenderFixture, SpritesTextAndTrailsAreBlendedIntoTheWorld) {
  const Image image = render();
  const glm::vec3 sprite = at(image, worldPixel(kSprite));
  EXPECT_GT(sprite.r, 230.0f);
  EXPECT_NEAR(sprite.g, 128.0f, 15.0f);
  EXPECT_LT(sprite.b, 30.0f);

  // The label's yellow glyphs cover part of its box.
  const glm::ivec2 labelCentre = worldPixel(kLabel);
  int yellowPixels = 0;
  for (int y = labelCentre.y - 12; y <= labelCentre.y + 12; ++y) {
    for (int x = labelCentre.x - 50; x <= labelCentre.x + 50; ++x) {
      // Radius 0 reads single pixels; the usual 5 x 5 mean would blur thin strokes into the
      // background. The box holds 101 x 25 = 2525 pixels, of which more than 150 must be yellow.
      const glm::vec3 c = colorAt(image, x, y, 0);
      yellowPixels += c.r > 200 && c.g > 170 && c.b < 90;
    }
  }
  EXPECT_GT(yellowPixels, 150);

  // x = 2.4 is nine tenths of the way along the trail, near its strong end, so the cyan must
  // almost cover the ground.
  const glm::vec3 trail = at(image, worldPixel({2.4f, 0.4f, -4}));
  EXPECT_GT(trail.b, 170.0f);
  EXPECT_GT(trail.g, 170.0f);
  EXPECT_LT(trail.r, 90.0f);

  const float shadow = luminance(at(image, worldPixel(kShadow)));
  // Same ground at the same z, 1.6 units to the side, so light and fog hardly differ and the drop
  // in brightness comes from the shadow.
  const float beside = luminance(at(image, worldPixel(kShadow + glm::vec3(1.6f, 0, 0))));
  EXPECT_LT(shadow, beside * 0.75f);
}

// Turned edge-on to the camera, a plain sprite all but vanishes; a billboard still
// shows its full face there, at its object's scale.
TEST_F(RenderFixture, ABillboardSpriteFacesTheCameraWhateverItsObjectsRotation) {
  // The heading that lays the sprite's face along the line of sight.
  const glm::vec3 sight = kSprite - worldCamera().view.position;
  // A heading h turns the sprite's x axis to (cos h, 0, -sin h), which is parallel to the sight
  // line when h = atan2(-z, x). Here the sight is (-4.2, 0.1, 10), which gives about -112.8
  // degrees.
  const float edgeOn = glm::degrees(std::atan2(-sight.z, sight.x));
  // Changes the fixture's sprite and leaves it changed, but sets the model and the billboard flag
  // on every call, so the calls do not depend on their order. Counts orange pixels along a single
  // row through the sprite's centre.
  const auto widthOfOrange = [&](bool billboard, float scale) {
    SpriteItem& sprite = frame_.sprites[0];
    sprite.model = place(kSprite, scale, edgeOn);
    sprite.billboard = billboard;
    const Image image = render();
    const glm::ivec2 centre = worldPixel(kSprite);
    int width = 0;
    for (int x = centre.x - 60; x <= centre.x + 60; ++x) {
      const glm::vec3 c = colorAt(image, x, centre.y, 0);
      width += c.r > 200.0f && c.g > 90.0f && c.g < 170.0f && c.b < 60.0f;
    }
    return width;
  };
  // The face is 1.2 units wide, 0.6 to each side, or roughly 37 pixels at this distance. Doubled,
  // it still fits in the 121 pixels scanned; a larger scale would need a longer row.
  const glm::vec2 faceWidth = glm::vec2(worldPixel(kSprite + glm::vec3(0.6f, 0, 0)) -
                                        worldPixel(kSprite - glm::vec3(0.6f, 0, 0)));
  EXPECT_LT(widthOfOrange(false, 1.0f), 4);
  EXPECT_NEAR(widthOfOrange(true, 1.0f), faceWidth.x, 3.0f);
  EXPECT_NEAR(widthOfOrange(true, 2.0f), 2.0f * faceWidth.x, 5.0f) << "the object's scale counts";
}

TEST_F(RenderFixture, InterfaceCameraDrawsOverTheWorldWithItsOwnLayers) {
  const Image image = render();
  const glm::vec3 button = at(image, interfacePixel(kButton));
  // The button's colour times 255: 25.5, 204 and 76.5.
  EXPECT_NEAR(button.r, 25.0f, 10.0f);
  EXPECT_NEAR(button.g, 204.0f, 10.0f);
  EXPECT_NEAR(button.b, 76.0f, 10.0f);

  // The hidden cube sits in front of the interface camera, over the red cube on screen: the
  // culling mask keeps it out and the depth-only clear keeps the world.
  const glm::ivec2 middle = interfacePixel(hiddenCubePosition());
  const glm::vec3 behind = at(image, middle);
  const glm::vec3 red = at(image, worldPixel(kRedCube));
  // The red cube's centre projects about 10 pixels above the middle of the screen, so both samples
  // should land on its face and agree.
  EXPECT_LT(glm::distance(behind, red), 12.0f);

  // The counter-check: once the mask lets the world layer in, the white cube must appear at the
  // same pixel. Without this, the check above would also pass if the cube were simply not in view.
  frame_.cameras[0].cullingMask |= 1u << kWorldLayer;
  const Image unmasked = render();
  const glm::vec3 white = at(unmasked, middle);
  EXPECT_GT(white.r, 240.0f);
  EXPECT_GT(white.g, 240.0f);
  EXPECT_GT(white.b, 240.0f);
}

// Far back in the interface camera's view, behind the depth the world left, a button still
// shows: whether or not that camera has opaque meshes of its own (and so clears depth).
TEST_F(RenderFixture, InterfaceFarBackIsNotHiddenByTheWorldsDepth) {
  // Both cases must give the button's colour, since an opaque mesh on the interface layer may
  // change when depth gets cleared.
  for (const bool withMesh : {false, true}) {
    RenderFrame frame;
    CameraItem world;
    world.clear = ClearMode::SolidColor;
    world.view.position = {0, 0, -100};
    world.cullingMask = 1u << kWorldLayer;
    CameraItem interface;
    interface.view.orthographic = true;
    interface.clear = ClearMode::DepthOnly;
    interface.cullingMask = 1u << kInterfaceLayer;
    interface.depth = 1.0f;
    frame.cameras = {world, interface};
    MeshItem near;  // fills the world camera's view right in front of it
    near.mesh = &cube_;
    near.model = place({0, 0, -98.5f}, 2.0f);
    near.material.unlit = true;
    frame.meshes.push_back(near);
    if (withMesh) {
      // Copies the mesh and the unlit flag, then stands 3 units to the side, so that it is drawn
      // by the interface camera without covering the middle pixel sampled below.
      MeshItem side = near;
      side.model = place({3, 0, 900});
      side.layer = kInterfaceLayer;
      frame.meshes.push_back(side);
    }
    SpriteItem button;
    button.model = place({0, 0, 900});
    button.size = {2, 2};
    button.color = {0.1f, 0.8f, 0.3f, 1};
    button.layer = kInterfaceLayer;
    frame.sprites.push_back(button);
    const glm::vec3 middle =
        colorAt(renderer_.capture(frame, kWidth, kHeight, 1), kWidth / 2, kHeight / 2);
    EXPECT_LT(glm::distance(middle, glm::vec3(25, 204, 76)), 12.0f) << "with mesh: " << withMesh;
  }
}

TEST_F(RenderFixture, ScreenImagesGoOnTopInZOrder) {
  const Image image = render();
  // The centre is (0.89, 0.87) of the screen, which the casts cut down to pixel (427, 278).
  const glm::vec2 centre(kImageRect.x + kImageRect.z * 0.5f, kImageRect.y + kImageRect.w * 0.5f);
  const glm::vec3 top =
      colorAt(image, static_cast<int>(centre.x * kWidth), static_cast<int>(centre.y * kHeight));
  EXPECT_GT(top.r, 250.0f);
  EXPECT_LT(top.g, 5.0f);
}

TEST_F(RenderFixture, SkyShowsAGradientAboveTheHorizon) {
  // buildFrame sets a cloud cover of 0.55; clouds would disturb the plain gradient compared here.
  frame_.sky.cloudCover = 0.0f;
  const Image image = render();
  const glm::vec3 high = colorAt(image, 20, kHeight - 5);
  // A far point 3.5 units above the camera's height and about 80 away, so only some 2.5 degrees
  // above the horizon.
  const glm::vec3 low = at(image, worldPixel({-40, 6, 60}));
  EXPECT_GT(low.r, high.r + 10.0f) << "the horizon is paler than the sky above";
  EXPECT_GT(high.b, high.r + 30.0f) << "the sky is blue";
}

TEST_F(RenderFixture, FogLeavesTheSkyAboveTheHorizonAndFillsItBelow) {
  // A tilted, rolled view with nothing but the sky: the horizon runs across the screen
  // aslant, where the sky's grid must be drawn and where fog alone may stand in for it.
  RenderFrame frame;
  frame.sky = frame_.sky;
  frame.fog = frame_.fog;
  CameraItem camera;
  camera.view.rotation = euler(-12, 30, 25);
  frame.cameras = {camera};
  const Image fogged = renderer_.capture(frame, kWidth, kHeight, 1);
  frame.fog.enabled = false;
  const Image clear = renderer_.capture(frame, kWidth, kHeight, 1);
  // Read after the fog was switched off, which leaves its colour unchanged.
  const glm::vec3 fogColor = frame.fog.color * 255.0f;
  int above = 0, below = 0;
  // Starting at 2 keeps the 5 x 5 window inside the picture. A step of 12 gives 40 columns and 27
  // rows, 1080 samples.
  for (int y = 2; y < kHeight; y += 12) {
    for (int x = 2; x < kWidth; x += 12) {
      // The y of a unit direction is the sine of its elevation: 0.25 is about 14.5 degrees up,
      // -0.01 about 0.6 degrees down. The band between is left unchecked, as fog and sky mix
      // there. The 0.5 aims the ray through the pixel's centre.
      const float height =
          glm::normalize(
              screenPointToRay(camera.view, {x + 0.5f, y + 0.5f}, {kWidth, kHeight}).direction)
              .y;
      if (height > 0.25f) {  // out of the fog: the sky as it is without it
        EXPECT_LT(glm::distance(colorAt(fogged, x, y), colorAt(clear, x, y)), 3.0f)
            << x << ", " << y;
        above += 1;
      } else if (height < -0.01f) {
        EXPECT_LT(glm::distance(colorAt(fogged, x, y), fogColor), 2.0f) << x << ", " << y;
        below += 1;
      }
    }
  }
  // Without these counts the test would pass even if no sample fell on one side of the horizon.
  EXPECT_GT(above, 50);
  EXPECT_GT(below, 50);
}

TEST_F(RenderFixture, ScreenshotWritesAPngAtTheRequestedFactor) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "render_fixture_screenshot.png").string();
  // Clears what an earlier run may have left, so the file loaded below is the one just written.
  std::remove(path.c_str());
  ASSERT_TRUE(renderer_.screenshot(frame_, kWidth, kHeight, 2, path));
  auto image = loadImageFile(path);
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->width, kWidth * 2);
  EXPECT_EQ(image->height, kHeight * 2);
  // worldPixel works in the 480 x 320 picture, so its result is doubled for the picture taken at
  // factor 2.
  const glm::ivec2 red = worldPixel(kRedCube) * 2;
  const glm::vec3 c = colorAt(*image, red.x, red.y);
  EXPECT_GT(c.r, 220.0f);
  EXPECT_LT(c.g, 40.0f);
  // Set this variable to a path to keep the picture for viewing; the copy has to come before the
  // temporary file is removed.
  if (const char* keep = std::getenv("HR_RENDER_FIXTURE_PNG")) {
    std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
  }
  std::remove(path.c_str());
}

TEST_F(RenderFixture, SpritesOfOneTextureGoOutInOneDrawCall) {
  RenderFrame frame;
  CameraItem camera;
  camera.clear = ClearMode::SolidColor;
  camera.view.position = {0, 0, -10};
  frame.cameras.push_back(camera);
  for (int i = 0; i < 40; ++i) {
    SpriteItem sprite;
    sprite.texture = &yellow_;
    // Lays out 8 columns and 5 rows at three depths: i = 13 goes to (1, -1, 1) with sorting order
    // 1. Mixed depths and orders must not split the batch, and 40 sprites of two triangles make
    // the 80 expected.
    sprite.model = place({static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 2.0f,
                          static_cast<float>(i % 3)});
    sprite.sortingOrder = i % 2;
    frame.sprites.push_back(sprite);
  }
  renderer_.render(frame, kWidth, kHeight);
  EXPECT_EQ(renderer_.stats().drawCalls, 1);
  EXPECT_EQ(renderer_.stats().triangles, 80);
}

TEST_F(RenderFixture, CopiesOfOneMeshInOneMaterialGoOutInOneDrawCall) {
  RenderFrame frame;
  frame.cameras = {worldCamera()};
  frame.cameras[0].clear = ClearMode::SolidColor;
  frame.light = frame_.light;
  for (int i = 0; i < 4; ++i) {
    MeshItem copy;
    copy.mesh = &cube_;
    // The copies stand at x = -3, -1, 1 and 3 with headings of 0, 25, 50 and 75 degrees, so a
    // batch that gave them all one transform would show.
    copy.model = place({-3.0f + 2.0f * static_cast<float>(i), 1, 2}, 1.2f, 25.0f * i);
    copy.material.color = {0.9f, 0.5f, 0.2f, 1};
    frame.meshes.push_back(copy);
  }
  MeshItem blue = frame.meshes[0];
  blue.material.color = {0.2f, 0.4f, 1, 1};
  blue.model = place({0, 3, 2});
  frame.meshes.push_back(blue);
  const Image together = renderer_.capture(frame, kWidth, kHeight, 1);
  // stats() is read straight after the capture it describes; the captures in the loop below
  // replace its numbers.
  EXPECT_EQ(renderer_.stats().drawCalls, 2) << "the orange copies in one call, the blue in another";
  // Each copy stands in its own place, lit by its own turn, as when it is drawn alone.
  const glm::vec3 clear = glm::vec3(frame.cameras[0].clearColor) * 255.0f;
  for (const MeshItem& item : frame.meshes) {
    RenderFrame alone = frame;
    alone.meshes = {item};
    const Image single = renderer_.capture(alone, kWidth, kHeight, 1);
    // Valid because the frame's camera is a copy of the fixture's world camera, so both project
    // alike.
    const glm::ivec2 pixel = worldPixel(glm::vec3(item.model[3]));
    // Keeps the comparison below from passing on two equally empty pictures.
    EXPECT_GT(glm::distance(at(single, pixel), clear), 50.0f) << "the cube shows";
    EXPECT_LT(glm::distance(at(together, pixel), at(single, pixel)), 2.0f)
        << "at " << pixel.x << ", " << pixel.y;
  }
}

TEST_F(RenderFixture, MeshesOutsideTheViewAreCulled) {
  RenderFrame frame;
  CameraItem camera;
  camera.clear = ClearMode::SolidColor;
  frame.cameras.push_back(camera);
  MeshItem inFront;
  inFront.mesh = &cube_;
  inFront.model = place({0, 0, 5});
  MeshItem behind = inFront;
  behind.model = place({0, 0, -5});
  frame.meshes = {inFront, behind};
  renderer_.render(frame, kWidth, kHeight);
  EXPECT_EQ(renderer_.stats().drawCalls, 1);
  EXPECT_EQ(renderer_.stats().culledMeshes, 1);
  EXPECT_EQ(renderer_.stats().triangles, cube_.indexCount() / 3)
      << "the copy behind is not among the instances drawn";
}

// A ground cut into tiles draws only the tiles in view, and looks as the whole ground does.
TEST_F(RenderFixture, GroundTilesOutOfViewAreLeftOut) {
  physics::HeightField field;
  // 41 samples one unit apart span 40 units, from -20 to 20 each way, so tiles of 10 units make 4
  // x 4 = 16.
  field.columns = field.rows = 41;
  field.cellSize = 1;
  field.heights.assign(41 * 41, 0.0f);
  const MeshData whole = buildGroundMesh(field, {-20, 0, -20}, 8);
  std::vector<GpuMesh> tiles;
  // The vector may move its meshes while it grows; their addresses are taken only in the later
  // loop, once it is complete.
  for (const MeshData& tile : splitIntoTiles(whole, 10.0f)) tiles.push_back(upload(tile));
  ASSERT_EQ(tiles.size(), 16u);
  const GpuMesh wholeMesh = upload(whole);
  RenderFrame frame;
  CameraItem camera;
  camera.clear = ClearMode::SolidColor;
  camera.view.position = {0, 2, 0};
  camera.view.rotation = euler(20, 0, 0);
  frame.cameras.push_back(camera);
  MeshItem ground;
  ground.material.mainTexture = &grass_;
  ground.mesh = &wholeMesh;
  frame.meshes = {ground};
  const Image one = renderer_.capture(frame, kWidth, kHeight, 1);
  frame.meshes.clear();
  for (const GpuMesh& tile : tiles) {
    ground.mesh = &tile;
    frame.meshes.push_back(ground);
  }
  const Image tiled = renderer_.capture(frame, kWidth, kHeight, 1);
  // The camera stands at the centre looking towards +z, so the 8 tiles on the -z side lie behind
  // it.
  EXPECT_GE(renderer_.stats().culledMeshes, 8) << "the tiles behind the camera";
  EXPECT_GE(renderer_.stats().drawCalls, 2) << "the tiles ahead";
  EXPECT_EQ(renderer_.stats().drawCalls + renderer_.stats().culledMeshes, 16);
  int differing = 0;
  for (std::size_t i = 0; i < one.rgba.size(); ++i) {
    // Compares single channel bytes and lets them differ by up to 2.
    differing += std::abs(int(one.rgba[i]) - int(tiled.rgba[i])) > 2;
  }
  EXPECT_EQ(differing, 0);
}

// A software rasteriser gets the ground first, on its own, to shade while the rest is set up;
// what stands on the ground still hides it, so the picture is the same.
TEST_F(RenderFixture, GroundHandedOverFirstLooksTheSame) {
  const Image plain = render();
  EXPECT_EQ(renderer_.stats().earlyFlushes, 0) << "no ground in the frame";
  frame_.meshes.front().ground = true;  // the grass plane
  const Image grounded = render();
  EXPECT_EQ(renderer_.stats().earlyFlushes, shadesOnlyWhenFlushed() ? 1 : 0);
  ASSERT_EQ(plain.rgba.size(), grounded.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < plain.rgba.size(); ++i) {
    differing += plain.rgba[i] != grounded.rgba[i];
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(RenderFixture, SkinnedMeshesAreCulledByWhereTheirJointsPutThem) {
  RenderFrame frame;
  CameraItem camera;
  camera.clear = ClearMode::SolidColor;
  frame.cameras.push_back(camera);
  const glm::vec3 ahead(0, 0, 5), behind(0, 0, -5);
  const struct {
    const char* what;
    glm::vec3 bound, posed;
    int drawn;
  } cases[] = {
      {"bound and posed ahead", ahead, ahead + glm::vec3(0.5f, 0, 0), 1},
      {"bound behind, posed ahead", behind, ahead, 1},
      {"bound and posed behind", behind, behind + glm::vec3(0, 0, -2), 0},
  };
  for (const auto& c : cases) {
    // Declared inside the loop but before both renders, so the joints outlive each use of the item
    // that refers to them.
    const std::vector<glm::mat4> joints = {glm::translate(glm::mat4(1.0f), c.posed - c.bound)};
    MeshItem item;
    item.mesh = &skinnedQuad_;
    item.model = place(c.bound);
    item.joints = joints;
    frame.meshes = {item};
    renderer_.render(frame, kWidth, kHeight);
    EXPECT_EQ(renderer_.stats().drawCalls, c.drawn) << c.what;
    EXPECT_EQ(renderer_.stats().culledMeshes, 1 - c.drawn) << c.what;
    // Repeats the case as a see-through mesh, checking only the culled count.
    item.material.transparent = true;
    frame.meshes = {item};
    renderer_.render(frame, kWidth, kHeight);
    EXPECT_EQ(renderer_.stats().culledMeshes, 1 - c.drawn) << c.what << ", see-through";
  }
}

// A far mesh stands in while the mesh's bounds span less than its share of the view's height:
// nearer or bigger it is the mesh itself, wherever in view it stands, opaque or see-through, on a
// perspective or an orthographic camera.
TEST_F(RenderFixture, AFarMeshStandsInWhileTheMeshIsSmallOnScreen) {
  constexpr float kShare = 0.1f;
  // Bounds of radius r span kShare of a 60-degree view's height at r / (kShare tan 30).
  const float radius = glm::length(sphere_.boundsMax() - sphere_.boundsMin()) * 0.5f;
  // About 17.3 radii away. The cases stand clear of the limit: at 0.8 of this distance the bounds
  // span 0.125 of the height, at 1.25 only 0.08, and 0.16 when twice as big.
  const float switchAt = radius / (kShare * std::tan(glm::radians(30.0f)));
  // The triangle count tells which mesh was drawn, so the two shapes must have different counts.
  const int sphere = sphere_.indexCount() / 3, cube = cube_.indexCount() / 3;
  const struct {
    const char* what;
    glm::vec3 position;
    float scale;
    bool orthographic;
    int triangles;
  } cases[] = {
      {"near", {0, 0, 0.8f * switchAt}, 1, false, sphere},
      {"far", {0, 0, 1.25f * switchAt}, 1, false, cube},
      {"far, off to the side", glm::vec3(0.3f, 0, 1.2f) * switchAt, 1, false, cube},
      {"far but twice as big", {0, 0, 1.25f * switchAt}, 2, false, sphere},
      // An orthographic view 5 high each side: the switch is at radius 0.5 whatever the distance.
      {"orthographic, big", {0, 0, 3}, 0.6f / radius, true, sphere},
      {"orthographic, small", {0, 0, 3}, 0.4f / radius, true, cube},
  };
  for (const auto& c : cases) {
    for (const bool seeThrough : {false, true}) {
      RenderFrame frame;
      CameraItem camera;
      camera.clear = ClearMode::SolidColor;
      camera.view.fieldOfView = 60;
      camera.view.orthographic = c.orthographic;
      camera.view.orthographicSize = 5;
      frame.cameras.push_back(camera);
      MeshItem item;
      item.mesh = &sphere_;
      item.farMesh = &cube_;
      item.farScreenHeight = kShare;
      item.model = place(c.position, c.scale);
      item.material.transparent = seeThrough;
      frame.meshes = {item};
      renderer_.render(frame, kWidth, kHeight);
      EXPECT_EQ(renderer_.stats().triangles, c.triangles)
          << c.what << (seeThrough ? ", see-through" : "");
    }
  }
}

// A skinned far mesh takes the item's joints as its near mesh would.
TEST_F(RenderFixture, ASkinnedFarMeshIsDrawnWhereTheJointsPutIt) {
  MeshData ball = makeSphere();
  ball.joints.assign(ball.positions.size(), glm::u16vec4(0));
  ball.weights.assign(ball.positions.size(), glm::vec4(1, 0, 0, 0));
  const GpuMesh nearBall = upload(ball);
  MeshData farQuad = makeQuad();
  farQuad.name = "FarQuad";
  farQuad.joints.assign(farQuad.positions.size(), glm::u16vec4(0));
  farQuad.weights.assign(farQuad.positions.size(), glm::vec4(1, 0, 0, 0));
  const GpuMesh far = upload(farQuad);
  RenderFrame frame;
  frame.cameras = {worldCamera()};
  frame.cameras[0].clear = ClearMode::SolidColor;
  MeshItem item;
  item.mesh = &nearBall;
  item.farMesh = &far;
  item.farScreenHeight = 0.99f;  // the quad is always small enough
  item.model = place(kSkinnedBind);
  item.joints = joints_;
  item.material.color = {0.6f, 0, 1, 1};
  item.material.unlit = true;
  frame.meshes = {item};
  const Image image = renderer_.capture(frame, kWidth, kHeight, 1);
  // Shows that the quad replaced the ball; the two colour checks then show that the joint moved it
  // from its bound place.
  EXPECT_EQ(renderer_.stats().triangles, far.indexCount() / 3);
  EXPECT_LT(glm::distance(at(image, worldPixel(kSkinnedPosed)), glm::vec3(153, 0, 255)), 30.0f);
  EXPECT_GT(glm::distance(at(image, worldPixel(kSkinnedBind)), glm::vec3(153, 0, 255)), 60.0f);
}

TEST(RendererWithoutInit, DrawsNothingAndSaysSoOnce) {
  REQUIRE_GL();
  int errors = 0;
  // The sink holds a reference to the local errors, so it must be replaced before the test
  // returns. That is why the checks below use EXPECT, which does not return early, and not ASSERT.
  setLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  // Messages logged only once are remembered across tests; forgetting them lets this one be
  // counted whatever ran before.
  resetLogOnce();
  Renderer renderer;
  RenderFrame frame;
  renderer.render(frame, kWidth, kHeight);
  renderer.render(frame, kWidth, kHeight);
  EXPECT_EQ(errors, 1);
  // Comes after the count is checked, so an error logged here cannot change it.
  EXPECT_FALSE(renderer.screenshot(frame, kWidth, kHeight, 1, "/tmp/never.png"));
  setLogSink({});
}

}  // namespace
}  // namespace engine
