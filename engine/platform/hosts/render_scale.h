// RenderScale: how many framebuffer pixels a page draws per CSS pixel. A phone's full device
// pixel ratio (often 2.6 to 3.5) costs more fill than a cheap phone's GPU has for a 3D scene,
// and looks hardly sharper than 2, so the scale starts at most at 2; and when frames keep
// coming slower than 40 a second it steps down (by a fifth to a half, as slow as they are), to
// no less than one pixel per CSS pixel (or the device's own ratio, when that is lower). It
// never steps back up: a scale that hunts would blur and sharpen the picture in turn.
//
//   RenderScale scale;
//   double ratio = scale.pixelsPerCssPixel(devicePixelRatio);
//   if (scale.frameTook(seconds, devicePixelRatio)) resize the canvas;  // once per frame
#pragma once

namespace engine {

class RenderScale {
 public:
  static constexpr double kMaxScale = 2.0;
  static constexpr double kMinScale = 1.0;
  static constexpr double kSlowFrameSeconds = 1.0 / 40.0;
  static constexpr int kWindowFrames = 45;
  // Longer frames are hitches (loading a scene, a hidden page), not the steady rate.
  static constexpr double kHitchSeconds = 0.25;

  double pixelsPerCssPixel(double devicePixelRatio) const;
  // Counts one frame's time; true when the scale has just stepped down.
  bool frameTook(double seconds, double devicePixelRatio);

 private:
  double cap_ = kMaxScale;
  int frames_ = 0;
  double seconds_ = 0.0;
};

}  // namespace engine
