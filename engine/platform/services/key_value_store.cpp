#include "engine/platform/services/key_value_store.h"

namespace engine {

int MemoryStore::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

}  // namespace engine
