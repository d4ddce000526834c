// Contact sheet: every sprite of a folder's sprites.json on one picture, each scaled into a
// cell over its name, so the whole set can be reviewed at a glance (artists' replacements
// included, since the sheet is made from the files).
#pragma once
#include <string>

#include "engine/core/expected.h"
#include "tools/sprites/text.h"

namespace sprites {

// Reads spritesDir/sprites.json and the PNGs it names; writes the sheet to outPath.
// The error names the file that could not be read or written.
engine::Expected<bool> writeContactSheet(const std::string& spritesDir, const Font& font,
                                         const std::string& outPath);

}  // namespace sprites
