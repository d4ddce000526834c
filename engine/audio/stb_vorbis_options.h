// The stb_vorbis build options, shared by the file that compiles the library and the file that
// calls it (internal to engine/audio). Whole files are decoded from memory to floats, so the
// file, push and integer-output parts are left out.
#pragma once
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
