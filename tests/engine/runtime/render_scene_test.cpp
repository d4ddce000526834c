// The player's view of the Fixture scene: loaded through the engine with its systems, drawn by
// the render system into a hidden window, captured and checked at the screen places where
// known objects must show their colours. The capture is also written to
// build/render-test-output/fixture.png for a person to look at.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/animation/animation_player.h"
#include "engine/core/core.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/platform/hosts/desktop/desktop_window.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_components.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

constexpr int kWidth = 960, kHeight = 640;

std::filesystem::path outputDir() {
  return std::filesystem::path(HR_BINARY_DIR).parent_path() / "render-test-output";
}

// Mean colour of the 5 x 5 pixels around (x, y); y from the bottom, as on screen.
glm::vec3 colorAt(const Image& image, glm::vec2 pixel) {
  glm::vec3 sum(0.0f);
  const int cx = static_cast<int>(pixel.x), cy = static_cast<int>(pixel.y);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = std::clamp(cx + dx, 0, image.width - 1);
      const int row = image.height - 1 - std::clamp(cy + dy, 0, image.height - 1);
      const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(row * image.width + x) * 4];
      sum += glm::vec3(p[0], p[1], p[2]);
    }
  }
  return sum / 25.0f;
}

// Places inside an image file where a 5 x 5 block of texels is opaque and of one colour, so
// the drawn image must show that colour there whatever the filtering. From the top-left.
struct FlatTexel {
  glm::ivec2 at;
  glm::vec3 color;
};
std::vector<FlatTexel> flatTexels(const std::string& file) {
  std::vector<FlatTexel> found;
  auto image = loadImageFile(assetPath(file));
  EXPECT_TRUE(image) << image.error();
  if (!image) return found;
  const auto texel = [&](int x, int y) {
    const std::uint8_t* p = &image->rgba[static_cast<std::size_t>(y * image->width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]);
  };
  for (int y = 4; y < image->height - 4; y += 6) {
    for (int x = 4; x < image->width - 4; x += 6) {
      const glm::vec4 centre = texel(x, y);
      bool flat = centre.a == 255.0f;
      for (int dy = -2; dy <= 2 && flat; ++dy) {
        for (int dx = -2; dx <= 2 && flat; ++dx) {
          const glm::vec4 d = glm::abs(texel(x + dx, y + dy) - centre);
          flat = std::max({d.r, d.g, d.b, d.a}) <= 4.0f;
        }
      }
      if (flat) found.push_back({{x, y}, glm::vec3(centre)});
    }
  }
  return found;
}

float difference(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b});
}

// One hidden window with its renderer for the whole suite.
class FixtureScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerEngineTypes();
    // Kept open until the process ends: closing it would unload the GL driver, whose own
    // allocations the leak checker could then no longer tell apart from ours.
    if (!window_) window_ = new DesktopWindow(windowInput_);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    options.resizable = false;
    if (!window_->isOpen() && !window_->open(options)) return;
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->init()) renderer_.reset();
  }
  static void TearDownTestSuite() { renderer_.reset(); }

  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no display with OpenGL ES 3.0 (run under xvfb-run -a)";
    engine_ = std::make_unique<Engine>();
    engine_->screen().width = kWidth;
    engine_->screen().height = kHeight;
    engine_->setSceneBuilder([this](const std::string& name, Scene& into) {
      auto built = SceneLoader::global().loadScene(name, into);
      if (!built) loadError_ = built.error();
      return built.ok();
    });
    rendering_ = std::make_unique<RenderSystem>(renderer_.get());
    engine_->addSystem(System::Phase::Simulation, &animation_);
    engine_->addSystem(System::Phase::Simulation, &physics_);
    engine_->addSystem(System::Phase::Render, rendering_.get());
    ASSERT_TRUE(engine_->loadSceneNow("Fixture")) << loadError_;
    frames(30);
  }
  void TearDown() override {
    rendering_.reset();
    engine_.reset();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) engine_->runFrame(1.0f / 60.0f);
  }
  Image capture() { return renderer_->capture(rendering_->frame(), kWidth, kHeight); }
  GameObject& object(const std::string& path) {
    GameObject* o = engine_->scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Where a point of the world lands on screen, through the main (world) camera.
  glm::vec2 onScreen(Vec3 world) {
    const Vec3 p = Camera::main()->worldToScreenPoint(world);
    EXPECT_GT(p.z, 0.0f) << "in front of the camera";
    EXPECT_TRUE(p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight) << p.x << ", " << p.y;
    return {p.x, p.y};
  }

  static inline Input windowInput_;
  static inline DesktopWindow* window_ = nullptr;
  static inline std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Engine> engine_;
  AnimationSystem animation_;
  PhysicsSystem physics_;
  std::unique_ptr<RenderSystem> rendering_;
  std::string loadError_;
};

TEST_F(FixtureScene, WorldObjectsShowTheirColoursWhereTheCameraSeesThem) {
  const Image image = capture();
  ASSERT_EQ(image.width, kWidth);
  std::filesystem::create_directories(outputDir());
  writePng(image, (outputDir() / "fixture.png").string());

  const glm::vec3 red = colorAt(image, onScreen(object("Red Cube").transform().position()));
  EXPECT_GT(red.r, red.g + 60) << "red cube";
  EXPECT_GT(red.r, red.b + 60) << "red cube";
  const glm::vec3 blue = colorAt(image, onScreen(object("Blue Cube").transform().position()));
  EXPECT_GT(blue.b, blue.r + 60) << "blue cube";
  EXPECT_GT(blue.b, blue.g + 30) << "blue cube";
  const glm::vec3 yellow = colorAt(image, onScreen(object("Yellow Sphere").transform().position()));
  EXPECT_GT(yellow.r, yellow.b + 80) << "yellow sphere";
  EXPECT_GT(yellow.g, yellow.b + 60) << "yellow sphere";
  // Grass beside the objects, and the sky above the horizon.
  const glm::vec3 grass = colorAt(image, onScreen({-6.0f, 0.0f, 10.0f}));
  EXPECT_GT(grass.g, grass.r) << "grass";
  EXPECT_GT(grass.g, grass.b) << "grass";
  const glm::vec3 sky = colorAt(image, {kWidth * 0.7f, kHeight - 20.0f});
  EXPECT_GT(sky.b, sky.r) << "sky";
  EXPECT_GT(sky.b, 150.0f) << "sky";
}

TEST_F(FixtureScene, FacesTurnedToTheLightAreBrighterThanThoseAway) {
  // The light travels toward +X and +Z: the cube's -Z face (toward the camera) takes it, and
  // the +X face (seen from the camera on its right) gets only the ambient light.
  GameObject& cube = object("Red Cube");
  cube.transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
  frames(1);
  const Image image = capture();
  const Vec3 centre = cube.transform().position();
  const glm::vec3 lit = colorAt(image, onScreen(centre + Vec3(0.0f, 0.0f, -0.5f)));
  const glm::vec3 shaded = colorAt(image, onScreen(centre + Vec3(0.5f, 0.0f, 0.0f)));
  EXPECT_GT(lit.r, shaded.r + 40);
}

TEST_F(FixtureScene, TheHorseModelIsDrawnWhereItStands) {
  const glm::vec2 body = onScreen(object("Horse").transform().position() + Vec3(0, 1.25f, 0));
  const glm::vec3 withHorse = colorAt(capture(), body);
  object("Horse").setActive(false);
  frames(1);
  const glm::vec3 without = colorAt(capture(), body);
  EXPECT_GT(difference(withHorse, without), 40.0f)
      << "the horse's body covers the middle of its place on screen";
}

// Where each flat texel of an image drawn 1:1 with its top-left corner at `topLeft` (screen
// pixels, y up) lands, with the colour it must show there.
std::vector<std::pair<glm::vec2, glm::vec3>> expectedPixels(const std::string& file,
                                                            glm::vec2 topLeft) {
  std::vector<std::pair<glm::vec2, glm::vec3>> pixels;
  for (const FlatTexel& t : flatTexels(file)) {
    pixels.push_back({topLeft + glm::vec2(t.at.x + 0.5f, -t.at.y - 0.5f), t.color});
  }
  EXPECT_GE(pixels.size(), 4u) << file << " has too few flat places to check";
  return pixels;
}

TEST_F(FixtureScene, TheInterfaceCameraDrawsItsSpriteOverTheWorld) {
  Camera* ui = object("Interface Camera").findComponent<Camera>();
  ASSERT_NE(ui, nullptr);
  // The sprite at 100 pixels per unit through the interface camera: one texel per pixel,
  // centred on its object.
  const auto* sprite = object("Play Sprite").findComponent<SpriteRenderer>();
  ASSERT_TRUE(sprite && sprite->sprite);
  const Vec3 centre = ui->worldToScreenPoint(object("Play Sprite").transform().position());
  const Vec2 size = sprite->spriteSize() * 100.0f;
  const auto pixels =
      expectedPixels("sprites/play.png", {centre.x - size.x / 2, centre.y + size.y / 2});
  const Image withInterface = capture();
  ui->setEnabled(false);
  frames(1);
  const Image worldOnly = capture();
  float largestChange = 0.0f;
  for (const auto& [pixel, color] : pixels) {
    EXPECT_LT(difference(colorAt(withInterface, pixel), color), 20.0f)
        << pixel.x << ", " << pixel.y;
    largestChange = std::max(largestChange, difference(colorAt(worldOnly, pixel), color));
  }
  EXPECT_GT(largestChange, 40.0f) << "without the interface camera the world shows there";
}

TEST_F(FixtureScene, ScreenImagesGoOverEverything) {
  const ScreenImage* image = object("Carrot Counter").findComponent<ScreenImage>();
  ASSERT_NE(image, nullptr);
  // Drawn 1:1 on the 960 x 640 screen.
  const Vec4 r = image->screenRect();
  const Image frame = capture();
  for (const auto& [pixel, color] :
       expectedPixels("sprites/hud_carrot.png", {r.x * kWidth, (r.y + r.w) * kHeight})) {
    EXPECT_LT(difference(colorAt(frame, pixel), color), 20.0f) << pixel.x << ", " << pixel.y;
  }
}

TEST_F(FixtureScene, TheTrailFollowsTheSpinningComet) {
  ASSERT_EQ(rendering_->frame().trails.size(), 1u);
  const auto points = rendering_->frame().trails.front().points;
  ASSERT_GE(points.size(), 4u);
  EXPECT_LT(glm::distance(points.back().position, object("Carousel/Comet").transform().position()),
            1e-3f);
  // The points lie on the comet's circle round the carousel.
  const Vec3 hub = object("Carousel").transform().position();
  for (const TrailPoint& p : points) EXPECT_NEAR(glm::distance(p.position, hub), 1.6f, 0.05f);
}

TEST_F(FixtureScene, AScreenshotRequestWritesAPngOfFactorTimesTheSize) {
  const std::string file = (outputDir() / "fixture_x2.png").string();
  std::filesystem::create_directories(outputDir());
  std::filesystem::remove(file);
  captureScreenshot(file, 2);
  frames(1);
  int w = 0, h = 0, channels = 0;
  ASSERT_TRUE(stbi_info(file.c_str(), &w, &h, &channels)) << file << " was not written";
  EXPECT_EQ(w, kWidth * 2);
  EXPECT_EQ(h, kHeight * 2);
}

}  // namespace
}  // namespace engine
