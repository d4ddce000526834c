// Key-value store: the game's persistent integers (unlocked levels, the chosen level).
//
// Keys are any text; values are 32-bit signed integers; a key never written reads 0. The game
// holds a KeyValueStore& and does not care where values live: FileStore keeps them in a file
// on the desktop (file_store.h), MemoryStore keeps them for the run only (tests, and wherever
// nothing can be saved). Stores report trouble in the log and never stop the game.
#pragma once
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int getInt(const std::string& key) const = 0;  // 0 when never written
  virtual void setInt(const std::string& key, int value) = 0;
  virtual std::map<std::string, int> all() const = 0;
};

class MemoryStore : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::map<std::string, int> values) : values_(std::move(values)) {}

  int getInt(const std::string& key) const override;
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  std::map<std::string, int> all() const override { return values_; }

 private:
  std::map<std::string, int> values_;
};

}  // namespace engine
