/*
 * Drives the frame loop through a DesktopWindow that is kept only if it opens. Without one, run
 * returns at once, the framebuffer sizes are 0 and swapBuffers does nothing. The gesture callback
 * may be registered before or after open, because the host keeps a copy to hand over.
 */
#include "engine/platform/desktop/desktop_host.h"

#include "engine/platform/file_store.h"

namespace engine {

bool DesktopHost::open(const HostOptions& options, Input& input) {
  window_ = std::make_unique<DesktopWindow>(input);
  WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.title = options.title;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.touchFromMouse = options.touchFromMouse;
  if (firstGesture_) window_->onFirstGesture(firstGesture_);
  if (window_->open(windowOptions)) return true;
  // Dropping the failed window puts the other methods back on their no-window path.
  window_.reset();
  return false;
}

void DesktopHost::run(std::function<bool(float deltaSeconds)> frame) {
  if (!window_) return;
  double previous = window_->timeSeconds();
  while (!window_->shouldClose()) {
    window_->pollEvents();
    const double now = window_->timeSeconds();
    // The delta is not capped: after a two-second stall the next frame receives about 2.
    const auto delta = static_cast<float>(now - previous);
    previous = now;
    if (!frame(delta)) break;
  }
}

int DesktopHost::framebufferWidth() const {
  return window_ ? window_->framebufferSize().x : 0;
}

int DesktopHost::framebufferHeight() const {
  return window_ ? window_->framebufferSize().y : 0;
}

std::unique_ptr<KeyValueStore> DesktopHost::openStore(const std::string& dir) {
  return std::make_unique<FileStore>(dir);
}

void DesktopHost::onFirstGesture(std::function<void()> callback) {
  // Copied, not moved, because the window may still need the callback below.
  firstGesture_ = callback;
  if (window_) window_->onFirstGesture(std::move(callback));
}

void DesktopHost::swapBuffers() {
  if (window_) window_->swapBuffers();
}

std::unique_ptr<Host> createHost() {
  return std::make_unique<DesktopHost>();
}

}  // namespace engine
