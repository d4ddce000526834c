// Key-value store: the game's persistent integers (unlocked levels, the chosen level), and a
// few small files beside them (a recorded ride).
//
// Keys are any text; values are 32-bit signed integers; a key never written reads 0. Files
// are named by isFileName() and hold up to kLargestStoredFile bytes, each written whole: a
// read sees the old bytes or the new ones, never a mix. What a file means is its reader's
// business: one that finds a file damaged calls setFileAside, which keeps the bytes under
// another name, out of the way, says so once in the log, and reads the file as absent.
// The game holds a KeyValueStore& and does not care where values live: FileStore keeps them
// in a folder on the desktop (file_store.h), the web page in the browser's storage,
// MemoryStore for the run only (tests, and wherever nothing can be saved). Stores report
// trouble in the log and never stop the game.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace engine {

inline constexpr std::size_t kLargestStoredFile = 256 * 1024;

// Letters, digits, '_' and '-', 1 to 64 of them, then optionally '.' and 1 to 8 more: a name
// that is the same file on every platform and can never reach outside the store.
bool isFileName(const std::string& name);

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int getInt(const std::string& key) const = 0;  // 0 when never written
  virtual void setInt(const std::string& key, int value) = 0;
  virtual std::map<std::string, int> all() const = 0;

  // nullopt when never written, set aside, unreadable or too large (the last two reported).
  virtual std::optional<std::string> readFile(const std::string& name) = 0;
  // False, with one message in the log, when it cannot be kept (the old bytes stay then).
  virtual bool writeFile(const std::string& name, const std::string& bytes) = 0;
  virtual void setFileAside(const std::string& name, const std::string& problem) = 0;
};

class MemoryStore : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::map<std::string, int> values) : values_(std::move(values)) {}

  int getInt(const std::string& key) const override;
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  std::map<std::string, int> all() const override { return values_; }

  std::optional<std::string> readFile(const std::string& name) override;
  bool writeFile(const std::string& name, const std::string& bytes) override;
  void setFileAside(const std::string& name, const std::string& problem) override;

 private:
  std::map<std::string, int> values_;
  std::map<std::string, std::string> files_;
};

}  // namespace engine
