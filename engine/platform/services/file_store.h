// FileStore: the desktop's persistent key-value store, one JSON file per folder.
//
//   FileStore store(defaultStoreDir("my-game"));   // loads <dir>/progress.json, creating <dir> if
//   needed store.setInt("UnlockedLevels", 3);    // on disk when setInt returns
//
// The file is a JSON object of key: integer pairs. Each setInt rewrites it atomically (a
// temporary file in the same folder, flushed to disk, renamed over the old one, then the
// folder flushed), so a crash or kill at any moment leaves either the old or the new file.
// Errors never stop the game: a file that is no JSON object (or larger than 1 MB) is reported
// once, moved aside as progress.json.corrupt-<n> (never deleted or overwritten) and its values
// read as absent; a key whose value is not a 32-bit integer is reported and left out, the
// other keys kept; a folder that cannot be written is reported once and the values live in
// memory for the run. Temporary files of a save that was killed are removed at the next start.
// Stored files (readFile, writeFile) lie in the same folder under their own names and are
// written by the same atomic steps; one set aside becomes <name>.corrupt-<n>.
// One process writes a folder at a time; a store is not for use from several threads.
// Native only: the web build keeps progress in the browser's storage instead.
#pragma once
#ifndef __EMSCRIPTEN__
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/services/key_value_store.h"

namespace engine {

class FileStore : public KeyValueStore {
 public:
  explicit FileStore(std::string dir);

  int getInt(const std::string& key) const override;
  void setInt(const std::string& key, int value) override;
  std::map<std::string, int> all() const override { return values_; }

  std::optional<std::string> readFile(const std::string& name) override;
  bool writeFile(const std::string& name, const std::string& bytes) override;
  void setFileAside(const std::string& name, const std::string& problem) override;

  const std::string& path() const { return path_; }

 private:
  void load();
  void removeLeftoverTemporaries();
  void setAside(const std::string& problem);
  bool save();
  void reportFailure(const std::string& message);

  std::string dir_;
  std::string path_;
  std::map<std::string, int> values_;
  std::map<std::string, std::string> files_;  // written this run
  std::set<std::string> asideFiles_;          // found damaged this run
  bool memoryOnly_ = false;  // nothing may be written: no folder, or a broken file stuck in place
  bool saved_ = true;        // the file holds what memory holds
  bool reported_ = false;    // the one error about saving has been logged
};

// $XDG_DATA_HOME/<gameName>, else $HOME/.local/share/<gameName>.
std::string defaultStoreDir(const std::string& gameName);

}  // namespace engine
#endif
