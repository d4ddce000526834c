// Frame cost of the renderer on a scene of the game's size: about 50,000 lit triangles, one
// skinned mesh with a full joint palette, 40 sprites, labels, trails, shadows and an interface
// camera, at 960 x 640. Needs a display: run under `xvfb-run -a` (Mesa's software renderer).
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"

namespace {

using namespace engine;

constexpr int kWidth = 960, kHeight = 640;
// Used as a bit index in the culling masks: 1 << 5 is 32.
constexpr int kInterfaceLayer = 5;

// Returns null both when GLFW cannot start and when no window with an OpenGL ES 3.0 context can be
// made; the caller reports either as a missing display. On success the context is current on this
// thread, which the renderer's setup and uploads depend on.
GLFWwindow* openWindow() {
  if (!glfwInit()) return nullptr;
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, "render bench", nullptr, nullptr);
  if (!window) return nullptr;
  glfwMakeContextCurrent(window);
  glfwSwapInterval(0);  // measure the renderer, not the display's refresh
  return window;
}

// Matrices apply from right to left: scale, then heading, then position. In another order the
// offset itself would be turned or stretched.
glm::mat4 place(glm::vec3 position, glm::vec3 scale, float heading = 0.0f) {
  return glm::translate(glm::mat4(1.0f), position) *
         glm::rotate(glm::mat4(1.0f), glm::radians(heading), glm::vec3(0, 1, 0)) *
         glm::scale(glm::mat4(1.0f), scale);
}

// A skinned tube standing on the ground: 64 joints up its height, each ring bound to one.
MeshData makeSkinnedTube() {
  MeshData mesh = makeSphere(32, 24);
  mesh.name = "Tube";
  for (const glm::vec3& p : mesh.positions) {
    // Maps local heights -0.5 to 0.5 onto joints 0 to 63. Height 0 gives joint 32; the very top
    // gives 64, one past the end, which the clamp brings back to 63.
    const int joint = std::clamp(static_cast<int>((p.y + 0.5f) * 64.0f), 0, 63);
    // Only the first slot has weight, so the zeros in the other three do not pull the vertex
    // towards joint 0.
    mesh.joints.push_back(glm::u16vec4(joint, 0, 0, 0));
    mesh.weights.push_back({1, 0, 0, 0});
  }
  return mesh;
}

// Owns what the frame's items refer to: meshes and textures are stored in them as plain pointers
// to these members. A Scene must therefore stay at one address once built, and its members must
// outlive every render of the frame.
struct Scene {
  Renderer renderer;
  GpuMesh ground, cube, sphere, tube, quad;
  Texture grass, bark;
  std::vector<glm::mat4> joints;
  std::vector<TrailPoint> trailPoints;
  RenderFrame frame;
  // Sum over the mesh items added in build(); sprites, trails, shadows and text are not counted.
  int triangles = 0;

  // Call once, with the GL context current. It fills the frame that is then drawn over and over,
  // with only animate() changing it between draws.
  bool build() {
    if (!renderer.init()) return false;
    ground = std::move(*GpuMesh::upload(makePlane(40)));
    cube = std::move(*GpuMesh::upload(makeCube()));
    sphere = std::move(*GpuMesh::upload(makeSphere(24, 16)));
    tube = std::move(*GpuMesh::upload(makeSkinnedTube()));
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 64 * 64; ++i) {
      // Squares of 8 pixels in a checkerboard: pixel 0 is light, pixel 8 (next square) dark, and
      // pixel 520 (one square across and one down) light again.
      const bool dark = ((i % 64) / 8 + (i / 64) / 8) % 2 != 0;
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(dark ? 80 : 100),
                                   static_cast<std::uint8_t>(dark ? 150 : 175), 60, 255});
    }
    grass = Texture::fromRgba(pixels.data(), 64, 64);
    // The bark texture reuses the same pixels with the blue byte, at offset 2 of each four,
    // lowered from 60 to 30.
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i + 2] = 30;
    bark = Texture::fromRgba(pixels.data(), 64, 64);

    frame.fog = {true, {0.74f, 0.82f, 0.9f}, 25.0f, 120.0f};
    CameraItem world;
    world.view.position = {0, 4, -14};
    world.view.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));
    // The two masks are complements: this camera takes every layer except 5 and the interface
    // camera only layer 5, so no item is drawn by both.
    world.cullingMask = ~(1u << kInterfaceLayer);
    CameraItem interface;
    interface.view.orthographic = true;
    interface.view.orthographicSize = 3.2f;
    interface.view.position = {0, 0, -10};
    // Clearing depth alone keeps the world picture behind the interface, while world depth cannot
    // hide interface items.
    interface.clear = ClearMode::DepthOnly;
    interface.cullingMask = 1u << kInterfaceLayer;
    interface.depth = 1;
    frame.cameras = {world, interface};

    // Stores the addresses of the mesh and texture, so pass members of this Scene and not
    // temporaries.
    const auto add = [&](const GpuMesh& mesh, glm::mat4 model, glm::vec4 color,
                         const Texture* texture) {
      MeshItem item;
      item.mesh = &mesh;
      item.model = model;
      item.material.color = color;
      item.material.mainTexture = texture;
      frame.meshes.push_back(item);
      triangles += mesh.indexCount() / 3;
    };
    add(ground, place({0, 0, 20}, {8, 1, 8}), glm::vec4(1), &grass);
    // Trees: a trunk and a crown each, spread over the field in front of the camera.
    for (int i = 0; i < 64; ++i) {
      // An 8 by 8 grid, 5 units apart and centred on x = 0. Tree 10 is column 2 of row 1, at x =
      // -7.5, z = 7.
      const float x = static_cast<float>(i % 8) * 5.0f - 17.5f;
      const float z = static_cast<float>(i / 8) * 5.0f + 2.0f;
      add(cube, place({x, 1, z}, {0.4f, 2, 0.4f}, static_cast<float>(i) * 17.0f), glm::vec4(1),
          &bark);
      add(sphere, place({x, 2.8f, z}, glm::vec3(2.2f)), {0.35f, 0.7f, 0.3f, 1}, nullptr);
    }
    add(tube, place({0, 1, -4}, {1.2f, 2, 1.2f}), {0.55f, 0.35f, 0.2f, 1}, nullptr);
    // One matrix for each joint that makeSkinnedTube() binds to. The next line attaches them to
    // the last mesh item, so the tube must be the most recent one added.
    joints.assign(64, glm::mat4(1.0f));
    frame.meshes.back().joints = joints;

    for (int i = 0; i < 40; ++i) {
      SpriteItem sprite;
      // Neighbouring sprites differ in both texture and sorting order, so the list is not already
      // in a convenient drawing order. The first 20 stand in the world and the other 20 on the
      // interface layer.
      sprite.texture = i % 2 ? &grass : &bark;
      sprite.size = {0.6f, 0.6f};
      sprite.color = {1, 1, 1, 0.9f};
      sprite.layer = i < 20 ? 0 : kInterfaceLayer;
      sprite.sortingOrder = i % 3;
      sprite.model = i < 20 ? place({static_cast<float>(i) - 10.0f, 0.5f, -6}, glm::vec3(1))
                            : place({static_cast<float>(i - 30) * 0.45f, -2.6f, 0}, glm::vec3(1));
      frame.sprites.push_back(sprite);
    }
    // 31 points, with z running from -6 to -3 and the second value from 0 to 1.
    for (int i = 0; i <= 30; ++i) {
      trailPoints.push_back({{std::sin(i * 0.2f) * 2.0f, 0.3f, -6.0f + i * 0.1f}, i / 30.0f});
    }
    TrailItem trail;
    trail.points = trailPoints;
    frame.trails = {trail, trail};
    frame.blobShadows.push_back({{0, 0, -4}, 1.0f, 0.5f, 0});
    // Without this font file the labels are left out and the benchmark still runs, so its figures
    // are not comparable with those of a machine that has the font.
    if (const Font* font =
            renderer.fonts().getFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {
      TextItem time;
      time.font = font;
      time.text = "01:23";
      time.characterSize = 0.5f;
      time.layer = kInterfaceLayer;
      time.model = place({-4.5f, 3, 0}, glm::vec3(1));
      TextItem carrots = time;
      carrots.text = "Carrots 3 / 10";
      carrots.model = place({1, 3, 0}, glm::vec3(1));
      frame.texts = {time, carrots};
    }
    return true;
  }

  void animate(int frameIndex) {
    const float t = static_cast<float>(frameIndex) / 60.0f;
    for (int j = 0; j < 64; ++j) {
      // The sway grows with the joint number: joint 0 never moves and joint 63 moves by up to
      // 0.126, so the foot stays put. The phase shifts 0.1 radians per joint, about one full wave
      // over the height.
      const float bend = std::sin(t * 3.0f + static_cast<float>(j) * 0.1f) * 0.002f * j;
      joints[static_cast<std::size_t>(j)] = glm::translate(glm::mat4(1.0f), glm::vec3(bend, 0, 0));
    }
    frame.time = t;
  }
};

void BM_RenderGameSizedFrame(benchmark::State& state) {
  GLFWwindow* window = openWindow();
  if (!window) {
    state.SkipWithError("no display with OpenGL ES 3.0; run under xvfb-run -a");
    return;
  }
  auto scene = std::make_unique<Scene>();
  if (!scene->build()) {
    state.SkipWithError("renderer did not initialise");
    return;
  }
  int frameIndex = 0;
  for (auto _ : state) {
    scene->animate(frameIndex++);
    scene->renderer.render(scene->frame, kWidth, kHeight);
    glfwSwapBuffers(window);
    glfwPollEvents();
  }
  // Waits, outside the timed loop, for drawing still queued before the scene is torn down.
  glFinish();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = scene->triangles;
  state.counters["drawCalls"] = scene->renderer.stats().drawCalls;
  // GL objects can only be deleted while their context exists, so the scene goes before the
  // window.
  scene.reset();
  glfwDestroyWindow(window);
}
// Wall-clock time is used because drawing done by the GPU or by driver threads does not show in
// this thread's CPU time.
BENCHMARK(BM_RenderGameSizedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
