/*
 * Asks the surrounding page questions and passes it news through small JavaScript functions, each
 * wrapped by a C++ function that converts flags, pointers and numbers. Nothing is cached on the
 * C++ side, so each question reads the page as it is at that moment. The frame count and the ready
 * flag live on the window object.
 */
#include "engine/platform/hosts/web/page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine::web {
namespace {

EM_JS(char*, hr_page_user_agent, (), {
  var text = navigator.userAgent || "";
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, hr_page_touch_screen, (), {
  var coarse = window.matchMedia && matchMedia("(pointer: coarse)").matches;
  return (navigator.maxTouchPoints || 0) > 0 || coarse ? 1 : 0;
});

EM_JS(int, hr_page_url_flag, (const char* name),
      { return new URLSearchParams(location.search).get(UTF8ToString(name)) == "1" ? 1 : 0; });

EM_JS(int, hr_page_covered, (), {
  var notice = document.getElementById("turn-notice");
  return notice && getComputedStyle(notice).display != "none" ? 1 : 0;
});

// The insets that reach over the canvas: none when the shell keeps the canvas inside the safe
// area, all of them for a canvas that fills the window.
EM_JS(void, hr_page_safe_area, (double* out), {
  var probe = document.getElementById("safe-area-probe");
  var canvas = document.getElementById("canvas");
  var style = probe ? getComputedStyle(probe) : null;
  var box = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, right : 0, bottom : 0};
  var margins = [ box.left, innerWidth - box.right, box.top, innerHeight - box.bottom ];
  [ "paddingLeft", "paddingRight", "paddingTop", "paddingBottom" ].forEach(function(side, i) {
    // parseFloat() drops the unit, so "44px" gives 44; a missing or unreadable padding counts as
    // 0.
    var inset = style ? (parseFloat(style[side]) || 0) : 0;
    // The pointer is a byte address and HEAPF64 counts 8-byte doubles, hence the shift by 3. An
    // inset of 44 with the canvas 30 from that edge leaves 14; with the canvas 50 away it leaves
    // 0.
    HEAPF64[(out >> 3) + i] = Math.max(0, inset - margins[i]);
  });
});

EM_JS(void, hr_page_report_frame, (int frames), {
  window.hrFrames = frames;
  if (!window.hrReady) {
    // Set before the event is sent, so listeners already see it true, and later frames skip this
    // block.
    window.hrReady = true;
    document.documentElement.classList.add("hr-running");
    window.dispatchEvent(new Event("hr-ready"));
  }
});

EM_JS(void, hr_page_request_landscape, (), {
  if (typeof window.hrRequestLandscape == "function") window.hrRequestLandscape();
});

EM_JS(void, hr_page_show_problem, (const char* name), {
  if (typeof window.hrShowProblem == "function") window.hrShowProblem(UTF8ToString(name));
});

EM_JS(void, hr_page_show_notice, (const char* name), {
  if (typeof window.hrShowNotice == "function") window.hrShowNotice(UTF8ToString(name));
});

// The message's name as the page knows it.
const char* nameOf(PageMessage message) {
  switch (message) {
    case PageMessage::NoWebGl2:
      return "no_webgl2";
    case PageMessage::GraphicsLost:
      return "graphics_lost";
    case PageMessage::ProgressNotKept:
      return "progress_not_kept";
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // about an unhandled message.
  return "";
}

}  // namespace

std::string userAgent() {
  char* text = hr_page_user_agent();
  std::string result(text);
  // The JavaScript side allocated the text with _malloc, so it is freed here once copied.
  std::free(text);
  return result;
}

bool touchScreen() {
  return hr_page_touch_screen() != 0;
}

bool urlFlag(const char* name) {
  return hr_page_url_flag(name) != 0;
}

bool pageCovered() {
  return hr_page_covered() != 0;
}

CssInsets safeAreaInsets() {
  // Left, right, top, bottom: the order of the JavaScript side list and of the CssInsets fields,
  // so all three must change together. The script fills all four, even without a probe element.
  double sides[4];
  hr_page_safe_area(sides);
  return {sides[0], sides[1], sides[2], sides[3]};
}

void reportFrame(int framesDrawn) {
  hr_page_report_frame(framesDrawn);
}

void requestLandscape() {
  hr_page_request_landscape();
}

void showProblem(PageMessage message) {
  hr_page_show_problem(nameOf(message));
}

void showNotice(PageMessage message) {
  hr_page_show_notice(nameOf(message));
}

}  // namespace engine::web
