// LocalStorageStore: the web page's persistent key-value store, in the browser's localStorage.
//
//   auto store = std::make_unique<LocalStorageStore>("horse-riding:");
//   store->setInt("UnlockedLevels", 3);   // in localStorage when setInt returns
//
// Same rules as the desktop's FileStore: 32-bit integers under text keys, a key never written
// reads 0, every write is stored at once and survives a reload. Each key is kept as
// prefix + key, its value as decimal text, so the game's entries stand apart from anything
// else on the same site. Trouble never stops the game: a stored value that is not a 32-bit
// whole number is reported once (naming the key and the text) and reads 0; a browser that
// refuses storage (disabled, private mode, full) is reported once and the values live in
// memory for the visit. The player is told too, once, on the page: progress is not kept.
// Stored files sit under prefix + "file:" + name as base64 text; one set aside moves to that
// key + ".corrupt-<n>".
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/services/key_value_store.h"

namespace engine::web {

class LocalStorageStore : public KeyValueStore {
 public:
  explicit LocalStorageStore(std::string prefix);

  int getInt(const std::string& key) const override;
  void setInt(const std::string& key, int value) override;
  std::map<std::string, int> all() const override { return values_; }

  std::optional<std::string> readFile(const std::string& name) override;
  bool writeFile(const std::string& name, const std::string& bytes) override;
  void setFileAside(const std::string& name, const std::string& problem) override;

 private:
  void load();
  void tellPlayer();

  std::string prefix_;
  std::map<std::string, int> values_;
  std::map<std::string, std::string> files_;  // written this visit
  std::set<std::string> asideFiles_;          // found damaged this visit
  bool memoryOnly_ = false;
  bool reportedWriteFailure_ = false;
  bool toldPlayer_ = false;
};

}  // namespace engine::web
