// The one translation unit that compiles tinygltf. Its JSON parser is nlohmann-json from the
// system; stb_image is compiled in engine/core and used through our own image callback.
#define TINYGLTF_IMPLEMENTATION
#include "engine/animation/gltf/tinygltf.h"
