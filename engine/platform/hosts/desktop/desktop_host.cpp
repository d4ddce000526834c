// The desktop host: the game in a GLFW window.
#include "engine/platform/hosts/desktop/desktop_window.h"
#include "engine/platform/hosts/host.h"
#include "engine/platform/services/file_store.h"

namespace engine {
namespace {

// Wraps one DesktopWindow that open() creates. The methods that reach through window_ need open()
// to have run first; openStore() does not touch the window.
class DesktopHost : public Host {
 public:
  bool open(const HostOptions& options, Input& input) override {
    // Assigning here destroys any earlier window, whose close() terminates GLFW; the new one has
    // not started GLFW yet, so its own open() starts it afresh.
    window_ = std::make_unique<DesktopWindow>(input);
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.title = options.title;
    w.fullscreen = options.fullscreen;
    w.touchFromMouse = options.touchFromMouse;
    return window_->open(w);
  }

  void run(std::function<bool(float)> frame) override {
    // Starting the clock here keeps time spent before the loop out of the first step. Steps are
    // not capped, so a stall reaches the frame function as one long dt.
    double last = window_->timeSeconds();
    while (!window_->shouldClose()) {
      window_->pollEvents();
      const double now = window_->timeSeconds();
      const float dt = static_cast<float>(now - last);
      last = now;
      if (!frame(dt)) break;
    }
  }

  int framebufferWidth() const override { return window_->framebufferSize().x; }
  int framebufferHeight() const override { return window_->framebufferSize().y; }
  std::unique_ptr<KeyValueStore> openStore(const std::string& dir) override {
    return std::make_unique<FileStore>(dir);
  }
  void onFirstGesture(std::function<void()> callback) override {
    window_->onFirstGesture(std::move(callback));
  }
  void swapBuffers() override { window_->swapBuffers(); }

 private:
  std::unique_ptr<DesktopWindow> window_;
};

}  // namespace

std::unique_ptr<Host> createHost() {
  return std::make_unique<DesktopHost>();
}

}  // namespace engine
