// Every model gen_models writes, by file name, with the function that builds it.
#pragma once
#include <vector>

#include "tools/models/model_file.h"

namespace tools {

struct CatalogueEntry {
  const char* file;  // under assets/models/
  ModelFile (*build)();
};

const std::vector<CatalogueEntry>& catalogue();

}  // namespace tools
