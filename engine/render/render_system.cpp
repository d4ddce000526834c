/*
 * Carries a scene to the screen once per run: trails move first, the builder then fills the stored
 * frame, and the renderer draws it. Screenshots come last because they draw that same stored frame
 * again. The frame outlives the run, so it has to be emptied when the scene changes.
 */
#include "engine/render/render_system.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/model_instance.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_components.h"
#include "engine/render/screenshot.h"
#include "engine/render/terrain_renderer.h"

namespace engine {

RenderSystem::RenderSystem(Renderer* renderer) : renderer_(renderer) {
  // The resources are made first because the builder is constructed from them. Without a renderer
  // both stay null, and run() returns before it would use the builder.
  if (renderer_) {
    resources_ = std::make_unique<GpuResources>(*renderer_);
    builder_ = std::make_unique<SceneFrameBuilder>(*resources_);
  }
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::drawing() const {
  return renderer_ && renderer_->ready();
}

void RenderSystem::moveTrails(const Scene& scene, double now) {
  // Inactive and disabled trails are told too: they drop their points.
  scene.forEachComponent<TrailRenderer>([now](TrailRenderer& trail) {
    if (trail.alive() && !trail.gameObject().destroyRequested()) trail.track(now);
  });
}

void RenderSystem::run(Engine& engine) {
  if (!engine.hasScene()) return;
  const Scene& scene = engine.scene();
  const double now = engine.time().now;
  moveTrails(scene, now);
  if (!drawing()) {
    // Requests are taken even though nothing can be drawn, so they do not wait for a later run.
    for (const ScreenshotRequest& r : takeScreenshotRequests()) {
      logOnce(LogLevel::Info, "render.screenshotWithoutWindow",
              "screenshot '" + r.file + "' not taken: nothing is drawn without a window");
    }
    return;
  }
  const Screen& screen = engine.screen();
  builder_->build(scene, now, frame_);
  renderer_->render(frame_, screen.width, screen.height);
  takeScreenshots(screen.width, screen.height);
}

void RenderSystem::takeScreenshots(int width, int height) {
  for (const ScreenshotRequest& r : takeScreenshotRequests()) {
    if (renderer_->screenshot(frame_, width, height, r.factor, r.file)) {
      logInfo("screenshot written: " + r.file);
    }
  }
}

void RenderSystem::sceneChanged(Engine&) {
  // Frame items refer to GPU meshes, so they are dropped before releaseUnused() may free those
  // meshes.
  frame_.clearItems();
  if (resources_) resources_->releaseUnused();
}

void registerRenderSystemTypes() {
  registerModelExtension();
  registerRenderSection();
  registerTerrainRenderer();
}

}  // namespace engine
