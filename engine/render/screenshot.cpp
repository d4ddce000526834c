/*
 * Queues screenshot requests in one function-local list, raising factors below 1 to 1, until
 * takeScreenshotRequests() hands the list over and leaves it empty.
 */
#include "engine/render/screenshot.h"

#include <utility>

namespace engine {
namespace {
std::vector<ScreenshotRequest>& pending() {
  static std::vector<ScreenshotRequest> requests;
  return requests;
}
}  // namespace

void captureScreenshot(const std::string& file, int factor) {
  pending().push_back({file, factor < 1 ? 1 : factor});
}

std::vector<ScreenshotRequest> takeScreenshotRequests() {
  return std::exchange(pending(), {});
}

}  // namespace engine
