// The one translation unit that compiles the stb image, image-writer and font libraries.
#define STB_IMAGE_IMPLEMENTATION
// Every image of ours is PNG (textures, sprites and the pictures models embed): the other
// decoders stay out, and with them what a damaged file could do to them (the JPEG one indexes
// past its tables on a bad Huffman table).
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
