// Renderer: draws a RenderFrame with OpenGL ES 3.0 / WebGL2.
//
//   Renderer renderer;
//   if (!renderer.init()) ...;              // needs a current GL context; logs why it failed
//   (or renderer.start(): the shaders build while the program goes on; the first render
//   waits for them)
//   renderer.render(frame, width, height);  // into the bound framebuffer, every frame
//   renderer.screenshot(frame, width, height, 4, "Screenshot.png");
//
// See render_frame.h for what is drawn in which order. Textures and fonts are loaded through
// textures() and fonts(), whose objects the frame's items then point to. A renderer that failed
// to initialise draws nothing (and says so once). Per frame it allocates nothing once its
// working lists have grown to the scene's size. Destroy it while its GL context is current.
#pragma once
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_stats.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts building the shaders and makes the built-in textures and buffers.
  void start();
  // start(), then waits for the shaders; false (logged) when one failed.
  bool init();
  // Started, and no shader has failed yet.
  bool ready() const;

  void render(const RenderFrame& frame, int width, int height);

  // Renders off screen at factor times the size and returns the pixels (top row first, alpha
  // 255). The factor shrinks, with a warning, when the GPU cannot hold the enlarged image;
  // the result is empty when nothing could be rendered.
  Image capture(const RenderFrame& frame, int width, int height, int factor = 1);
  // capture() written to a PNG file; false (with one logged error) when it failed.
  bool screenshot(const RenderFrame& frame, int width, int height, int factor,
                  const std::string& pngPath);

  TextureCache& textures();
  FontCache& fonts();
  // Counts of the last render() or capture().
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
