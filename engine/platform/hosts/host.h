// Host: the window or web page the game runs in, with its GL context and main loop.
//
// The runtime opens a host, then hands it the frame function; the host calls it once per
// display frame with the real time step, feeding its input events into the engine's Input
// before each call. Natively the host is a GLFW window (engine/platform/hosts/desktop/); on the web
// it is the page's canvas (engine/platform/hosts/web/). Headless runs use no host.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/services/key_value_store.h"
#include "engine/platform/services/platform_kind.h"

namespace engine {

class Input;

struct HostOptions {
  int width = 960;  // window size in screen units (ignored on the web: the page decides)
  int height = 640;
  bool fullscreen = false;
  bool touchFromMouse = false;  // the left mouse button acts as finger 0
  std::string name;   // the game's name, for what the host keeps in its name (the page's storage)
  std::string title;  // the window's title
};

// Screen-edge insets in framebuffer pixels that the interface should keep clear (notches,
// rounded corners).
struct SafeArea {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // Creates the window or takes the canvas, with an OpenGL ES 3.0 / WebGL2 context. False,
  // with one clear message, when that cannot be done (no display, no WebGL2).
  virtual bool open(const HostOptions& options, Input& input) = 0;
  // Calls frame(deltaSeconds) once per display frame until it returns false or the window
  // closes. On the web it returns at once and the browser drives the frames.
  virtual void run(std::function<bool(float deltaSeconds)> frame) = 0;
  // Size of the drawing surface in pixels.
  virtual int framebufferWidth() const = 0;
  virtual int framebufferHeight() const = 0;
  virtual SafeArea safeArea() const { return {}; }
  // The device as the host sees it (the web page reads the browser's user agent).
  virtual PlatformKind platform() const { return PlatformKind::Other; }
  // The device has a touch screen (a phone, a tablet, a touch laptop): the player steers by
  // touch there, and the host gives a mouse, if any, as a finger too.
  virtual bool touchScreen() const { return false; }
  // The place the player's progress is kept: a file in `dir` natively, the browser's
  // storage on the web.
  virtual std::unique_ptr<KeyValueStore> openStore(const std::string& dir) = 0;
  // Called on the first touch or click (browsers allow sound only after one).
  virtual void onFirstGesture(std::function<void()> callback) = 0;
  // Called with true when the game goes out of sight (the page hidden, or covered by the
  // turn-your-phone notice) and runs no frames, and with false when it is back. A window that
  // is always in sight never calls it.
  virtual void onOutOfSight(std::function<void(bool away)>) {}
  // Shows what was drawn this frame (a no-op on the web, where the browser does it).
  virtual void swapBuffers() = 0;
};

std::unique_ptr<Host> createHost();

}  // namespace engine
