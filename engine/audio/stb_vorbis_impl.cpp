// The one translation unit that compiles stb_vorbis. Debian ships the whole library as
// stb_vorbis.h; every other file includes it with STB_VORBIS_HEADER_ONLY defined. Its
// warnings are silenced here only: it is third-party code we do not edit.
#include "engine/audio/stb_vorbis_options.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// Optimised g++ builds cannot prove some of its decoder state is set before use.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_vorbis.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
