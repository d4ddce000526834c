// Includes tinygltf with the options every file of ours must agree on (they change its class
// layout): images are decoded by our own stb_image callback, images given by uri are not
// opened (they stay resource names), and nothing is ever written. tinygltf and its JSON
// library compile without warnings here (checked with -Wall -Wextra -Wsystem-headers on g++
// and Emscripten's clang), so no warning is silenced.
#pragma once
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
