// gen_sounds: synthesises the game's sounds into WAV files (22050 Hz, 16-bit; mono, the music
// stereo). tools/generate-ui-assets.sh encodes them to the committed OGG files.
//
//   gen_sounds --out DIR [--only NAME,...]
//
// Exits non-zero with one message when a file cannot be written or a name is unknown.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sounds/horse_sounds.h"
#include "tools/sounds/music.h"
#include "tools/sounds/ui_sounds.h"

namespace {

struct Clip {
  const char* name;
  std::function<sounds::Sound()> make;
};

// The table sets both the file names and the order of synthesis; --only filters it but doesn't
// reorder it. An entry needs a callable without arguments, hence the lambda that fixes whinny's
// parameter.
const std::vector<Clip>& clips() {
  static const std::vector<Clip> all = {
      {"music", sounds::music},
      {"breathing", sounds::breathing},
      {"horse_stand", sounds::standingSnort},
      {"sniff", sounds::sniff},
      {"kick_ground", sounds::kickGround},
      {"look_around", sounds::lookAround},
      {"eating", sounds::eating},
      {"button_click", sounds::buttonClick},
      {"trot", sounds::trot},
      {"walk", sounds::walk},
      {"gallop", sounds::gallop},
      {"whinny", [] { return sounds::whinny(false); }},
      {"crash", sounds::crash},
      {"carrot_pickup", sounds::carrotPickup},
      {"win_whinny", sounds::winWhinny},
  };
  return all;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "gen_sounds: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::set<std::string> only;
  // Options are read in pairs, so a last option without a value is never looked at here. The
  // parity test below catches it: the program name plus whole pairs makes argc odd.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--out") {
      out = argv[i + 1];
    } else if (arg == "--only") {
      std::stringstream list(argv[i + 1]);
      // Repeated --only options add to the same set, and duplicates collapse.
      for (std::string name; std::getline(list, name, ',');) only.insert(name);
    } else {
      return fail("unknown option " + arg);
    }
  }
  if (out.empty() || argc % 2 == 0) return fail("usage: gen_sounds --out DIR [--only NAME,...]");

  // All names are checked before any clip is made, so a misspelt one fails without writing a file.
  for (const std::string& name : only) {
    const bool known =
        std::any_of(clips().begin(), clips().end(), [&](const Clip& c) { return name == c.name; });
    if (!known) return fail("--only: there is no sound named " + name);
  }
  for (const Clip& clip : clips()) {
    if (!only.empty() && !only.count(clip.name)) continue;
    const sounds::Sound sound = clip.make();
    auto saved = sounds::writeWav(out + "/" + clip.name + ".wav", sound);
    // The first failed write ends the run; files written before it stay in place.
    if (!saved) return fail(saved.error());
    std::printf("%-14s %6.2f s %s\n", clip.name, static_cast<double>(sound.seconds()),
                sound.channels == 2 ? "stereo" : "mono");
  }
  return 0;
}
