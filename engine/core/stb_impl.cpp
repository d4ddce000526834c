// The one translation unit that compiles the stb image, image-writer and font libraries.
#define STB_IMAGE_IMPLEMENTATION
// Textures and sprites are PNG, and glTF may embed PNG or JPEG: the other decoders stay out,
// and with them what a damaged file could do to them.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
