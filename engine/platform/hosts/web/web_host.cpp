#include "engine/platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/hosts/web/key_names.h"
#include "engine/platform/hosts/web/local_storage_store.h"
#include "engine/platform/hosts/web/page.h"

namespace engine {

std::unique_ptr<Host> createHost() {
  return std::make_unique<web::WebHost>();
}

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxStepSeconds = 0.1;  // a stalled or hidden page must not make a leap
// The mouse takes a finger id like a touch when HostOptions::touchFromMouse is set or the
// device has a touch screen (a touch laptop's trackpad, an iPad's mouse); browser touch
// identifiers are never negative.
constexpr long kMouseFinger = -1;

}  // namespace

WebHost::~WebHost() {
  if (running_) {
    emscripten_cancel_main_loop();
    logError(
        "the web host was destroyed while the page runs, so the game stops: on the web, main() "
        "returns while the browser keeps calling frames, so keep the host, the Input and what "
        "the frame function uses alive after it");
  }
  if (input_) emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebHost::open(const HostOptions& options, Input& input) {
  options_ = options;
  touchScreen_ = web::touchScreen();
  platform_ = platformFromUserAgent(userAgent(), touchScreen_);

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  // Tests read the canvas back after the frame; players need not pay for keeping it.
  attributes.preserveDrawingBuffer = urlFlag("test") ? EM_TRUE : EM_FALSE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    logError("cannot create a WebGL 2 context on the page's canvas (error " +
             std::to_string(context_) + "): this browser or device does not offer WebGL 2");
    showProblem(PageMessage::NoWebGl2);
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  input_ = &input;
  followCanvasSize();

  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, onWheel);
  // Keys go to the focused element, which is rarely the canvas; the window sees them all.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, onContextLost);
  return true;
}

void WebHost::run(std::function<bool(float deltaSeconds)> frame) {
  frame_ = std::move(frame);
  running_ = true;
  lastTime_ = emscripten_get_now();
  // fps 0: the browser's requestAnimationFrame paces the frames. No simulated infinite loop:
  // its unwinding would run the destructors of main()'s objects.
  emscripten_set_main_loop_arg(tick, this, 0, EM_FALSE);
}

void WebHost::tick(void* self) {
  static_cast<WebHost*>(self)->step();
}

void WebHost::step() {
  followCanvasSize();
  const double now = emscripten_get_now();
  const bool covered = pageCovered();
  if (covered != covered_) {
    covered_ = covered;
    if (covered) {
      releaseAll();
      logInfo("game paused while the page asks to turn the phone");
    } else {
      logInfo("game resumed");
    }
    sightChanged();
  }
  // A hidden page may still be given frames (some browsers slow them down rather than stop).
  if (covered_ || hidden_) {
    lastTime_ = now;
    return;
  }
  const double interval = std::max(0.0, (now - lastTime_) / 1000.0);
  const float dt = static_cast<float>(std::min(interval, kMaxStepSeconds));
  lastTime_ = now;
  const double ratio = emscripten_get_device_pixel_ratio();
  if (renderScale_.frameTook(interval, ratio)) {
    char text[96];
    std::snprintf(text, sizeof text, "frames are slow: drawing %.2f pixels per CSS pixel",
                  renderScale_.pixelsPerCssPixel(ratio));
    logInfo(text);
  }
  pollGamepad();
  bool more = false;
  try {
    more = frame_(dt);
  } catch (const std::exception& error) {
    logError(std::string("the game stopped: ") + error.what());
  }
  reportFrame(++framesDrawn_);
  if (!more) {
    running_ = false;
    emscripten_cancel_main_loop();
    logInfo("the game has ended");
  }
}

void WebHost::followCanvasSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  cssWidth_ = std::max(cssWidth, 1.0);
  cssHeight_ = std::max(cssHeight, 1.0);
  const double ratio = renderScale_.pixelsPerCssPixel(emscripten_get_device_pixel_ratio());
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
  if (width != width_ || height != height_) {
    // Resting fingers report no move, yet their pixels are now of another size.
    if (input_) {
      input_->screenRescaled({static_cast<float>(width) / static_cast<float>(width_),
                              static_cast<float>(height) / static_cast<float>(height_)});
    }
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
  }
  const CssInsets insets = safeAreaInsets();
  const double scaleX = width_ / cssWidth_, scaleY = height_ / cssHeight_;
  safeArea_.left = static_cast<int>(std::lround(insets.left * scaleX));
  safeArea_.right = static_cast<int>(std::lround(insets.right * scaleX));
  safeArea_.top = static_cast<int>(std::lround(insets.top * scaleY));
  safeArea_.bottom = static_cast<int>(std::lround(insets.bottom * scaleY));
}

glm::vec2 WebHost::toFramebuffer(long cssX, long cssY) const {
  const double x = static_cast<double>(cssX) * width_ / cssWidth_;
  const double y = height_ - static_cast<double>(cssY) * height_ / cssHeight_;
  return {static_cast<float>(x), static_cast<float>(y)};
}

void WebHost::gesture(bool byTouch) {
  // Sound first: entering full screen uses up the gesture's permission.
  if (!gestureSeen_) {
    gestureSeen_ = true;
    if (firstGesture_) firstGesture_();
  }
  // Browsers lock the orientation only in full screen, and allow both only from a gesture.
  if (byTouch && !landscapeAsked_) {
    landscapeAsked_ = true;
    requestLandscape();
  }
}

void WebHost::onFirstGesture(std::function<void()> callback) {
  if (gestureSeen_) {
    callback();  // the page may already play sound
    return;
  }
  firstGesture_ = std::move(callback);
}

void WebHost::sightChanged() {
  const bool away = covered_ || hidden_;
  if (away == away_) return;
  away_ = away;
  if (outOfSight_) outOfSight_(away);
}

void WebHost::releaseAll() {
  fingers_.clear();
  input_->releaseAll();
}

std::unique_ptr<KeyValueStore> WebHost::openStore(const std::string&) {
  return std::make_unique<LocalStorageStore>(options_.name + ":");
}

EM_BOOL WebHost::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    if (!point.isChanged) continue;
    const glm::vec2 at = host.toFramebuffer(point.targetX, point.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (const auto stale = host.fingers_.find(point.identifier)) {
          host.input_->touchEvent(RawTouch::Cancel, *stale, at);  // its end never came
        }
        {
          const int id = host.fingers_.press(point.identifier);
          host.input_->touchEvent(RawTouch::Down, id, at);
        }
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (const auto id = host.fingers_.find(point.identifier)) {
          host.input_->touchEvent(RawTouch::Move, *id, at);
        }
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        if (const auto id = host.fingers_.release(point.identifier)) {
          host.input_->touchEvent(RawTouch::Up, *id, at);
        }
        break;
      case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        if (const auto id = host.fingers_.release(point.identifier)) {
          host.input_->touchEvent(RawTouch::Cancel, *id, at);
        }
        break;
    }
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) host.gesture(true);
  return EM_TRUE;  // no scrolling, zooming, menus or emulated mouse events
}

EM_BOOL WebHost::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  const glm::vec2 at = host.toFramebuffer(event->targetX, event->targetY);
  host.input_->mouseMove(at);
  const bool left = event->button == 0;
  const bool asFinger = host.options_.touchFromMouse || host.touchScreen_;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (!left) return EM_FALSE;
      host.input_->mouseButton(true);
      if (asFinger) host.input_->touchEvent(RawTouch::Down, host.fingers_.press(kMouseFinger), at);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (!left) return EM_FALSE;
      host.input_->mouseButton(false);
      if (const auto id = asFinger ? host.fingers_.release(kMouseFinger) : std::nullopt) {
        host.input_->touchEvent(RawTouch::Up, *id, at);
      }
      host.gesture(false);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (const auto id = asFinger ? host.fingers_.find(kMouseFinger) : std::nullopt) {
        host.input_->touchEvent(RawTouch::Move, *id, at);
      }
      return EM_FALSE;
  }
  return EM_FALSE;
}

EM_BOOL WebHost::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  // Notches, positive away from the user: the browser counts pixels, lines or pages downward.
  double perNotch = 100.0;
  if (event->deltaMode == DOM_DELTA_LINE) perNotch = 3.0;
  if (event->deltaMode == DOM_DELTA_PAGE) perNotch = 1.0;
  host.input_->mouseScroll(static_cast<float>(-event->deltaY / perNotch));
  return EM_TRUE;
}

EM_BOOL WebHost::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  // Browser shortcuts (reload, developer tools, copy) stay the browser's; a release always
  // counts, so no key sticks.
  if (down && (event->ctrlKey || event->metaKey || event->altKey)) return EM_FALSE;
  const std::string name = engineKeyName(event->key, event->code);
  if (name.empty()) return EM_FALSE;
  if (!(down && event->repeat)) host.input_->keyEvent(name, down);
  if (down) host.gesture(false);
  return EM_TRUE;  // space must not scroll, arrows must not move the page
}

// The first gamepad in the browser's standard layout (A is button 0, Start 9, the d-pad 12
// to 15; stick y grows downward). Pads in another layout are left alone: their buttons
// would mean other things.
void WebHost::pollGamepad() {
  GamepadReading pad;
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count && !pad.connected; ++i) {
      EmscriptenGamepadEvent state;
      if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS) continue;
      if (!state.connected || std::string_view(state.mapping) != "standard") continue;
      if (state.numAxes < 2 || state.numButtons < 16) continue;
      pad.connected = true;
      pad.stick = {static_cast<float>(state.axis[0]), static_cast<float>(-state.axis[1])};
      static constexpr int kButtons[GamepadReading::ButtonCount] = {0, 9, 12, 13, 14, 15};
      for (std::size_t b = 0; b < pad.buttons.size(); ++b) {
        pad.buttons[b] = state.digitalButton[kButtons[b]] != 0;
      }
    }
  }
  gamepad_.read(pad, *input_);
}

EM_BOOL WebHost::onBlur(int, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebHost*>(self)->releaseAll();
  return EM_FALSE;
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  host.hidden_ = event->hidden;
  if (host.hidden_) host.releaseAll();
  host.sightChanged();
  return EM_FALSE;
}

EM_BOOL WebHost::onContextLost(int, const void*, void*) {
  logError("the browser took the WebGL context away: reload the page to play on");
  showProblem(PageMessage::GraphicsLost);
  return EM_TRUE;
}

}  // namespace web
}  // namespace engine
