// The one translation unit that compiles stb_vorbis. Debian ships the whole library as
// stb_vorbis.h; every other file includes it with STB_VORBIS_HEADER_ONLY defined. Its
// warnings are silenced here only: it is third-party code we do not edit.
#include "engine/audio/stb_vorbis_options.h"
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-value"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#endif
#include <stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
