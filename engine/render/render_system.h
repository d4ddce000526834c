// RenderSystem: the engine's rendering step (the Render phase of engine/core/engine.h).
//
//   Renderer renderer;                        // with a window or canvas: GL context current
//   renderer.init();
//   RenderSystem rendering(&renderer);        // or RenderSystem rendering; for headless runs
//   engine.addSystem(System::Phase::Render, &rendering);
//
// Every frame it moves each TrailRenderer on by the engine's time, with or without a window,
// so a headless run leaves trails exactly as a windowed one. With a renderer it then builds
// the frame from the scene (engine/render/scene_frame_builder.h), draws it into the bound
// framebuffer at the engine's screen size, and serves the screenshot requests of the frame
// (engine/render/screenshot.h) by rendering that frame again at factor times the size. Without
// a renderer, or one that failed to start, screenshot requests are dropped with one notice.
// GPU copies of meshes no longer used are let go when the scene changes.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/frame_resources.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_frame_builder.h"

namespace engine {

class Renderer;

class RenderSystem : public System {
 public:
  // No renderer: nothing is drawn (headless runs).
  explicit RenderSystem(Renderer* renderer = nullptr);
  ~RenderSystem() override;

  void run(Engine& engine) override;
  void sceneChanged(Engine& engine) override;

  // The frame drawn last (empty without a renderer).
  const RenderFrame& frame() const { return frame_; }
  bool drawing() const;

 private:
  static void moveTrails(const Scene& scene, double now);
  void takeScreenshots(int width, int height);

  Renderer* renderer_;
  std::unique_ptr<GpuResources> resources_;
  std::unique_ptr<SceneFrameBuilder> builder_;
  RenderFrame frame_;
};

// Registers what the render system adds to scene files: the "model" object key, the "render"
// scene section and the TerrainRenderer component.
void registerRenderSystemTypes();

}  // namespace engine
