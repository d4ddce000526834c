// WebHost: the Host of the web build, the page's <canvas id="canvas"> with a WebGL2 context.
//
//   std::unique_ptr<Host> host = createHost();      // a WebHost in the web build
//   host->open(options, input);                     // context, input callbacks
//   host->run(frame);                               // returns at once; the browser calls frames
//
// The canvas fills the page's safe area and follows it (checked every frame, so resizes,
// rotations and zoom changes all land), drawn at the device pixel ratio up to a cap that
// steps down while frames are slow (render_scale.h). Touches, mouse and keys come from html5.h
// callbacks and go into the Input as they arrive, in framebuffer pixels with the origin at
// the bottom left; touches get small stable finger ids (finger_ids.h). Browser gestures never
// see a touch that reached the canvas: its handlers prevent the default. Losing focus or
// hiding the page releases every touch, button and key. Fingers are never the mouse: what
// reads touches asks Engine::touchInput(), so a finger counts once. While the page is hidden
// or the shell covers the game (the turn-your-phone notice) no frames run and onOutOfSight
// hears it (the sound holds), and the first frame after takes a normal time step, so the game
// resumes as it was. The first touch asks for full screen and
// a landscape lock.
//
// run() returns at once, and main() returns after it, yet the browser keeps calling frames:
// the host, the Input and all that the frame function uses must outlive main() (static
// storage or a deliberate leak). Destroying a running host stops its frames and says so.
// A page without WebGL 2 makes open() fail with one message, shown on the page too.
#pragma once
#include <emscripten/html5.h>

#include <functional>
#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/hosts/host.h"
#include "engine/platform/hosts/render_scale.h"
#include "engine/platform/hosts/web/finger_ids.h"

namespace engine::web {

class WebHost : public Host {
 public:
  WebHost() = default;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  bool open(const HostOptions& options, Input& input) override;
  void run(std::function<bool(float deltaSeconds)> frame) override;
  int framebufferWidth() const override { return width_; }
  int framebufferHeight() const override { return height_; }
  SafeArea safeArea() const override { return safeArea_; }
  PlatformKind platform() const override { return platform_; }
  bool touchScreen() const override { return touchScreen_; }
  // The browser's localStorage; `dir` has no meaning on the web.
  std::unique_ptr<KeyValueStore> openStore(const std::string& dir) override;
  void onFirstGesture(std::function<void()> callback) override;
  void onOutOfSight(std::function<void(bool away)> callback) override {
    outOfSight_ = std::move(callback);
  }
  void swapBuffers() override {}

 private:
  static void tick(void* self);
  void step();
  void followCanvasSize();
  glm::vec2 toFramebuffer(long cssX, long cssY) const;
  void gesture(bool byTouch);
  void releaseAll();
  void sightChanged();
  void pollGamepad();

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL onContextLost(int type, const void* reserved, void* self);

  Input* input_ = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  HostOptions options_;
  PlatformKind platform_ = PlatformKind::Other;
  bool touchScreen_ = false;
  int width_ = 1, height_ = 1;           // framebuffer pixels
  double cssWidth_ = 1, cssHeight_ = 1;  // canvas size on the page
  SafeArea safeArea_;
  RenderScale renderScale_;
  FingerIds fingers_;
  GamepadFeed gamepad_;

  std::function<bool(float)> frame_;
  bool running_ = false;
  bool covered_ = false;
  bool hidden_ = false;
  bool away_ = false;  // covered_ or hidden_, as last told
  std::function<void(bool)> outOfSight_;
  double lastTime_ = 0;  // milliseconds, emscripten_get_now()
  int framesDrawn_ = 0;

  std::function<void()> firstGesture_;
  bool gestureSeen_ = false;
  bool landscapeAsked_ = false;
};

}  // namespace engine::web
