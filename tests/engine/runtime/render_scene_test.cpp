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
#include "engine/platform/desktop/desktop_window.h"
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

// The mean colour of a texture file's 5 x 5 texels around (x, y) from its top-left corner;
// they must be opaque.
glm::vec3 texelsAt(const std::string& file, int x, int y) {
  auto image = loadImageFile(assetPath(file));
  EXPECT_TRUE(image) << image.error();
  if (!image) return glm::vec3(-1000.0f);
  glm::vec3 sum(0.0f);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const std::uint8_t* p =
          &image->rgba[static_cast<std::size_t>((y + dy) * image->width + x + dx) * 4];
      EXPECT_EQ(p[3], 255) << file << " is not opaque at " << x + dx << ", " << y + dy;
      sum += glm::vec3(p[0], p[1], p[2]);
    }
  }
  return sum / 25.0f;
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
    window_ = std::make_unique<DesktopWindow>(windowInput_);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    options.resizable = false;
    if (!window_->open(options)) {
      window_.reset();
      return;
    }
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->init()) renderer_.reset();
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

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
  static inline std::unique_ptr<DesktopWindow> window_;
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

TEST_F(FixtureScene, TheInterfaceCameraDrawsItsSpriteOverTheWorld) {
  Camera* ui = object("Interface Camera").findComponent<Camera>();
  ASSERT_NE(ui, nullptr);
  // The play sprite (250 x 104) at 100 pixels per unit, centred on its object: its texel
  // (113, 52), on the flat green left of the word, lands 12 pixels left of that point.
  const Vec3 at = ui->worldToScreenPoint(object("Play Sprite").transform().position());
  const glm::vec2 pixel{at.x - 12.0f, at.y};
  const glm::vec3 withInterface = colorAt(capture(), pixel);
  EXPECT_LT(difference(withInterface, texelsAt("sprites/play.png", 113, 52)), 16.0f);
  ui->setEnabled(false);
  frames(1);
  const glm::vec3 worldOnly = colorAt(capture(), pixel);
  EXPECT_GT(difference(withInterface, worldOnly), 40.0f) << "without it the world shows there";
}

TEST_F(FixtureScene, ScreenImagesGoOverEverything) {
  const ScreenImage* image = object("Carrot Counter").findComponent<ScreenImage>();
  ASSERT_NE(image, nullptr);
  const Vec4 r = image->screenRect();
  const glm::vec2 centre{(r.x + r.z * 0.5f) * kWidth, (r.y + r.w * 0.5f) * kHeight};
  EXPECT_LT(difference(colorAt(capture(), centre), texelsAt("sprites/hud_carrot.png", 90, 36)),
            16.0f);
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
