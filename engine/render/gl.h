// The one include for OpenGL ES 3.0, which is also WebGL2 under Emscripten.
#pragma once
#include <GLES3/gl3.h>
