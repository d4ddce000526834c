// Screenshots: a request to save the next rendered frame as a PNG at a size factor.
//
// The render system takes pending requests after it draws a frame and renders that frame
// again off screen at factor times the screen size. Without a window (headless runs) nothing
// is drawn, so requests are dropped with one notice in the log.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
  std::string file;
  int factor = 1;
};

// Files are written in the current folder unless the name has a folder of its own.
void captureScreenshot(const std::string& file, int factor);
// Takes every pending request (the render system calls it once per frame).
std::vector<ScreenshotRequest> takeScreenshotRequests();

}  // namespace engine
