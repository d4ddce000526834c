// WAV sounds: any bytes give a clip or one message, never a crash.
#include "engine/audio/audio_decoders.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto clip = engine::audio_detail::decodeWav("fuzz.wav", {data, size});
  fuzz::require(clip.ok() || !clip.error().empty());
  return 0;
}
