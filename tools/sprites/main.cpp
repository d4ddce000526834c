// gen_sprites: draws the interface sprites of the game into PNG files with a sprites.json
// manifest, or lays existing sprites out on a contact sheet for review.
//
//   gen_sprites [--font FILE] [--out DIR] [--only NAME,...]
//   gen_sprites --contact-sheet OUT.png [--font FILE] [--sprites DIR]
//
// Defaults are the source tree's assets/fonts/game.ttf and assets/sprites. --only redraws the
// named sprites and leaves the manifest alone. Exits non-zero with one message on any error.
#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/files.h"
#include "tools/sprites/catalogue.h"
#include "tools/sprites/contact_sheet.h"
#include "tools/sprites/manifest.h"

namespace {

struct Options {
  std::string font = engine::assetPath("fonts/game.ttf");
  std::string out = engine::assetPath("sprites");
  std::string contactSheet;
  std::set<std::string> only;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--font") {
      o.font = value;
    } else if (arg == "--out" || arg == "--sprites") {
      o.out = value;
    } else if (arg == "--contact-sheet") {
      o.contactSheet = value;
    } else if (arg == "--only") {
      std::stringstream list(value);
      for (std::string name; std::getline(list, name, ',');) o.only.insert(name);
    } else {
      return false;
    }
  }
  return true;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "gen_sprites: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    return fail(
        "usage: gen_sprites [--font FILE] [--out DIR] [--only NAME,...] | --contact-sheet OUT.png "
        "[--font FILE] [--sprites DIR]");
  }
  auto font = sprites::Font::load(options.font);
  if (!font) return fail(font.error());

  if (!options.contactSheet.empty()) {
    auto written = sprites::writeContactSheet(options.out, *font, options.contactSheet);
    return written ? 0 : fail(written.error());
  }

  const sprites::Catalogue catalogue = sprites::allSprites(*font);
  for (const std::string& name : options.only) {
    const bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                   [&](const sprites::SpriteDef& d) { return d.name == name; });
    if (!known) return fail("--only: there is no sprite named " + name);
  }
  std::vector<sprites::ManifestEntry> entries;
  for (const sprites::SpriteDef& def : catalogue) {
    if (!options.only.empty() && !options.only.count(def.name)) continue;
    const sprites::Canvas canvas = def.draw();
    auto saved = canvas.savePng(options.out + "/" + def.name + ".png");
    if (!saved) return fail(saved.error());
    entries.push_back({&def, canvas.width(), canvas.height()});
  }
  if (!options.only.empty()) return 0;
  const std::string manifestPath = options.out + "/sprites.json";
  std::FILE* f = std::fopen(manifestPath.c_str(), "wb");
  if (!f) return fail(manifestPath + ": cannot write the manifest");
  const std::string json = sprites::manifestJson(entries);
  const bool ok = std::fwrite(json.data(), 1, json.size(), f) == json.size();
  if (std::fclose(f) != 0 || !ok) return fail(manifestPath + ": cannot write the manifest");
  std::printf("gen_sprites: wrote %zu sprites and sprites.json to %s\n", entries.size(),
              options.out.c_str());
  return 0;
}
