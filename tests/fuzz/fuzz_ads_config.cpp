// Ad settings: any text gives settings or one message that names the file.
#include "game/ads/ads_config.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto config = game::parseAdsConfig(text, "ads.json");
  fuzz::require(config.ok() || config.error().rfind("ads.json: ", 0) == 0);
  return 0;
}
