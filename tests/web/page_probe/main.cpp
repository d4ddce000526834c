// Page probe: opens the web host and shows what reaches the engine, for the browser tests.
//
// ?touchFromMouse=1 makes the left mouse button act as finger 0; the O key opens the site's
// manifest in a new tab (an address the test server has).
//
// It logs each touch ("touch down 0 at 262.5,950.7" in framebuffer pixels, origin bottom
// left), key, mouse button and wheel turn, the framebuffer size and safe area when they
// change, the platform, a file from its asset package, and a launch counter kept in the
// page's store. The canvas is cleared to a colour that tells how many fingers are down.
// Sound: an OpenAL context that is resumed on the first gesture, as the game's is.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/hosts/host.h"
#include "engine/platform/hosts/web/page.h"
#include "engine/platform/services/open_url.h"

extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);

namespace {

using engine::logInfo;

EM_JS(char*, hr_probe_manifest_url, (), {
  var text = new URL("manifest.webmanifest", location.href).href;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

void openManifest() {
  char* url = hr_probe_manifest_url();
  const bool asked = engine::openUrl(url);
  logInfo(std::string(asked ? "opened " : "did not open ") + url);
  std::free(url);
}

std::string at(glm::vec2 position) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f,%.1f", position.x, position.y);
  return text;
}

const char* phaseWord(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return "down";
    case engine::TouchPhase::Moved:
      return "move";
    case engine::TouchPhase::Ended:
      return "up";
    case engine::TouchPhase::Canceled:
      return "cancel";
    case engine::TouchPhase::Stationary:
      break;
  }
  return nullptr;
}

// Raw keys, buttons and wheel turns as the host pushes them.
void logEvent(const engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  static glm::vec2 mouse{0.0f};
  switch (event.kind) {
    case Kind::MouseMove:
      mouse = event.position;
      break;
    case Kind::Key:
      logInfo(std::string("key ") + (event.down ? "down " : "up ") + event.key);
      break;
    case Kind::MouseButton:
      logInfo(std::string("mouse ") + (event.down ? "down" : "up") + " at " + at(mouse));
      break;
    case Kind::Scroll:
      logInfo("scroll " + std::to_string(event.scroll));
      break;
    default:
      break;
  }
}

struct Probe {
  engine::Input input;
  std::unique_ptr<engine::Host> host = engine::createHost();
  std::unique_ptr<engine::KeyValueStore> store;
  ALCdevice* audioDevice = nullptr;
  int width = 0, height = 0;
  engine::SafeArea safeArea{-1, -1, -1, -1};

  bool frame() {
    input.poll();
    if (host->framebufferWidth() != width || host->framebufferHeight() != height) {
      width = host->framebufferWidth();
      height = host->framebufferHeight();
      logInfo("framebuffer " + std::to_string(width) + "x" + std::to_string(height));
    }
    const engine::SafeArea area = host->safeArea();
    if (area.left != safeArea.left || area.right != safeArea.right || area.top != safeArea.top ||
        area.bottom != safeArea.bottom) {
      safeArea = area;
      logInfo("safe area left " + std::to_string(area.left) + " right " +
              std::to_string(area.right) + " top " + std::to_string(area.top) + " bottom " +
              std::to_string(area.bottom));
    }
    if (input.keyWentDown("o")) openManifest();
    for (const engine::Touch& touch : input.touches()) {
      if (const char* word = phaseWord(touch.phase)) {
        logInfo(std::string("touch ") + word + " " + std::to_string(touch.fingerId) + " at " +
                at(touch.position));
      }
    }
    static constexpr std::array<std::array<float, 3>, 4> colours{{
        {0.10f, 0.16f, 0.35f},  // no finger
        {0.15f, 0.60f, 0.25f},  // one
        {0.90f, 0.55f, 0.10f},  // two
        {0.80f, 0.15f, 0.15f},  // three or more
    }};
    const auto& colour = colours[std::min<std::size_t>(input.touches().size(), 3)];
    glViewport(0, 0, width, height);
    glClearColor(colour[0], colour[1], colour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
  }
};

}  // namespace

int main() {
  // The browser calls frames after main() returns, so the probe lives on.
  static Probe probe;
  engine::HostOptions options;
  options.name = "horse-riding";  // the page's storage under the game's own prefix, as it plays
  options.touchFromMouse = engine::web::urlFlag("touchFromMouse");
  if (!probe.host->open(options, probe.input)) return 1;
  logInfo(std::string("platform ") + engine::platformName(probe.host->platform()));

  probe.store = probe.host->openStore("");
  const int launches = probe.store->getInt("launches") + 1;
  probe.store->setInt("launches", launches);
  logInfo("launches " + std::to_string(launches));
  // A stored file of every byte value and the launch that wrote it, checked whole next time.
  const auto fileOf = [](int launch) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes + std::to_string(launch);
  };
  if (const auto kept = probe.store->readFile("visits.bin")) {
    logInfo(*kept == fileOf(launches - 1) ? "file whole from launch " + std::to_string(launches - 1)
                                          : "file changed");
  } else {
    logInfo("file absent");
  }
  probe.store->writeFile("visits.bin", fileOf(launches));

  const auto packaged = engine::readTextFile(engine::assetPath("probe.txt"));
  if (packaged) {
    logInfo("asset probe.txt: " + packaged->substr(0, packaged->find('\n')));
  } else {
    engine::logError(packaged.error());
  }

  probe.audioDevice = alcOpenDevice(nullptr);
  ALCcontext* context = probe.audioDevice ? alcCreateContext(probe.audioDevice, nullptr) : nullptr;
  if (context) alcMakeContextCurrent(context);
  probe.host->onFirstGesture([] {
    if (!probe.audioDevice) return;
    // OpenAL resumes only a device it paused itself.
    emscripten_alcDevicePauseSOFT(probe.audioDevice);
    emscripten_alcDeviceResumeSOFT(probe.audioDevice);
    logInfo("audio resumed");
  });

  probe.input.setObserver(logEvent);
  probe.host->run([](float) { return probe.frame(); });
  return 0;
}
