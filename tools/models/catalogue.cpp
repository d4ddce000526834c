/*
 * Fixed table pairing each output file name with the function that builds its model; rows hold
 * only function pointers, so nothing is built until a caller invokes one.
 */
#include "tools/models/catalogue.h"

#include "tools/models/horse_model.h"
#include "tools/models/props.h"

namespace tools {

const std::vector<CatalogueEntry>& catalogue() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<CatalogueEntry> entries = {
      {"horse.glb", horse::buildHorse},    {"carrot.glb", props::carrot},
      {"horseshoe.glb", props::horseshoe}, {"tree_broadleaf.glb", props::broadleafTree},
      {"tree_pine.glb", props::pineTree},  {"fence.glb", props::fence},
      {"rail.glb", props::rail},           {"rock.glb", props::rock},
      {"haybale.glb", props::hayBale},     {"barn.glb", props::barn},
      {"sign.glb", props::sign},           {"lantern.glb", props::lantern},
      {"flag.glb", props::flag},           {"hill.glb", props::hill},
  };
  return entries;
}

}  // namespace tools
