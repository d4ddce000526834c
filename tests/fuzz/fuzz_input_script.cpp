// Input scripts: any text gives a script or one message; a script written back out reads
// again as the same events, so every recording replays.
#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto script = engine::parseInputScript(text, "fuzz.json");
  if (!script) return 0;
  auto again = engine::parseInputScript(script->toJson(), "again.json");
  fuzz::require(again.ok());
  fuzz::require(again->events() == script->events());
  return 0;
}
