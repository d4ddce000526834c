// Page: what the engine asks of the web page around the canvas (web/index.html.in and
// web/page.js), through small JavaScript functions.
//
// Every call works on a bare page too: without the shell's elements and functions the page
// is never covered, the insets are 0 and the messages go only to the console.
#pragma once
#include <string>

namespace engine::web {

// The browser's user agent string.
std::string userAgent();
// True when the device can be touched: touch points, or a coarse pointer as its main one.
// (User agents lie: an iPad names a Mac, an Android tablet may show the desktop site.)
bool touchScreen();
// True when the page's address has ?name=1 (tests ask for readable canvases with ?test=1).
bool urlFlag(const char* name);
// True while the shell covers the game (the turn-your-phone notice in portrait).
bool pageCovered();

// Safe-area insets (notches, rounded corners) in CSS pixels, read from the shell's probe
// element that is padded with env(safe-area-inset-*): the part of each that reaches over the
// canvas (the shell keeps the canvas clear of them, so there it is 0).
struct CssInsets {
  double left = 0, right = 0, top = 0, bottom = 0;
};
CssInsets safeAreaInsets();

// Tells the page (and tests, through window.hrReady and window.hrFrames) that a frame was
// drawn; the first one takes the loading indicator away and fires the window's "hr-ready".
void reportFrame(int framesDrawn);
// Asks for full screen and a landscape lock; only works inside a touch or click handler.
void requestLandscape();
// The page's own messages. The page holds their words, in the player's language (the game's
// strings tables under "page_" + the name the page is given, web/page.js): the engine has none.
enum class PageMessage {
  NoWebGl2,         // this browser cannot show the game
  GraphicsLost,     // the WebGL context was taken away
  ProgressNotKept,  // the browser's storage refuses or is full
};
// Shows a message in place of the game when it cannot run.
void showProblem(PageMessage message);
// Shows a short message over the game for a few seconds; touches go through it to the game.
void showNotice(PageMessage message);

}  // namespace engine::web
