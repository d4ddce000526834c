// The progress store opening any file: it never crashes, and the store it yields still saves
// and reads back what it saved.
#include <filesystem>

#include "engine/platform/services/file_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string dir = fuzz::scratchDir() + "/store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  fuzz::writeFile(dir + "/progress.json", {data, size});
  {
    engine::FileStore store(dir);
    for (const auto& [key, value] : store.all()) fuzz::require(store.getInt(key) == value);
    store.setInt("UnlockedLevels", 2);
  }
  fuzz::require(engine::FileStore(dir).getInt("UnlockedLevels") == 2);
  return 0;
}
