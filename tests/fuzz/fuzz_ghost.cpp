// The ghost reader on any bytes: it never crashes, and what it accepts it writes back to
// bytes that read the same.
#include "game/state/ghost_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto ride = game::decodeGhost({reinterpret_cast<const char*>(data), size});
  if (!ride) return 0;
  const auto again = game::decodeGhost(game::encodeGhost(*ride));
  fuzz::require(again && again->size() == ride->size());
  for (std::size_t i = 0; i < ride->size(); ++i) fuzz::require((*again)[i].clip == (*ride)[i].clip);
  return 0;
}
