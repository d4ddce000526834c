// DesktopHost: the Host of native builds, a DesktopWindow driving the frame loop.
//
// run() polls the window's events into Input, then calls the frame function with the real
// time since the previous frame, until the window closes or the frame function returns false.
// The frame function draws and calls swapBuffers(). Progress is kept in a FileStore.
#pragma once
#include <memory>

#include "engine/platform/desktop/desktop_window.h"
#include "engine/platform/host.h"

namespace engine {

class DesktopHost : public Host {
 public:
  bool open(const HostOptions& options, Input& input) override;
  void run(std::function<bool(float deltaSeconds)> frame) override;
  int framebufferWidth() const override;
  int framebufferHeight() const override;
  std::unique_ptr<KeyValueStore> openStore(const std::string& dir) override;
  void onFirstGesture(std::function<void()> callback) override;
  void swapBuffers() override;

  DesktopWindow* window() { return window_.get(); }

 private:
  std::unique_ptr<DesktopWindow> window_;
  std::function<void()> firstGesture_;
};

}  // namespace engine
