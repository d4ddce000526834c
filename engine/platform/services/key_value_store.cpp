/*
 * Checks the names of stored files and implements the store that keeps its integers and files in
 * maps, for as long as the object lives.
 */
#include "engine/platform/services/key_value_store.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Checks the half-open range [from, to). An empty range fails before the unsigned subtraction
// could wrap.
bool isNamePart(const std::string& text, std::size_t from, std::size_t to, std::size_t longest) {
  if (to <= from || to - from > longest) return false;
  for (std::size_t i = from; i < to; ++i) {
    const char c = text[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool isFileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return isNamePart(name, 0, name.size(), 64);
  // The split is at the first dot, so "ride.json" passes as 4 and 4 characters, while "a.b.c"
  // fails on the dot left in "b.c" and "ride." on its empty ending.
  return isNamePart(name, 0, dot, 64) && isNamePart(name, dot + 1, name.size(), 8);
}

int MemoryStore::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

std::optional<std::string> MemoryStore::readFile(const std::string& name) {
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::writeFile(const std::string& name, const std::string& bytes) {
  if (!isFileName(name) || bytes.size() > kLargestStoredFile) return false;
  files_[name] = bytes;
  return true;
}

void MemoryStore::setFileAside(const std::string& name, const std::string& problem) {
  if (files_.erase(name) > 0) logError(name + ": " + problem + "; set aside");
}

}  // namespace engine
