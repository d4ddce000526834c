/*
 * Loads the integers under the prefix into values_ once, at construction, and answers getInt()
 * from that map; setInt() updates the map and then localStorage. Files are decoded from storage
 * when asked for, unless writeFile() has already put their bytes in files_ this visit. A name in
 * asideFiles_ reads as nothing until it is written again. When load() finds no access, memoryOnly_
 * stays set and the other methods leave the storage alone.
 */
#include "engine/platform/hosts/web/local_storage_store.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "engine/platform/hosts/web/page.h"

namespace engine::web {
namespace {

// Every entry under the prefix as a JSON array of [key without prefix, stored text], or null
// when the browser refuses access to its storage.
EM_JS(char*, hr_storage_entries, (const char* prefix), {
  var start = UTF8ToString(prefix);
  var text;
  try {
    var entries = [];
    for (var i = 0; i < localStorage.length; ++i) {
      var key = localStorage.key(i);
      // Only a match at position 0 counts, so a key that merely contains the prefix further on is
      // not ours.
      if (key != null && key.indexOf(start) == 0) {
        entries.push([ key.substring(start.length), localStorage.getItem(key) ]);
      }
    }
    text = JSON.stringify(entries);
  } catch (e) {
    console.warn("localStorage: " + e);
    // Parses to a JSON null, which is no array, and that is how load() recognises a refusal.
    text = "null";
  }
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Returns 1 when stored; setItem() throws when the quota is used up or storage is refused, which
// becomes 0.
EM_JS(int, hr_storage_set, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    console.warn("localStorage: " + e);
    return 0;
  }
});

// The stored text of one key, or null when it is absent or storage refuses.
EM_JS(char*, hr_storage_get, (const char* key), {
  var text = null;
  try {
    text = localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    console.warn("localStorage: " + e);
  }
  if (text == null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Moves a key's text to the first free key + ".corrupt-<n>"; that key's number, or 0.
EM_JS(int, hr_storage_set_aside, (const char* key), {
  try {
    var from = UTF8ToString(key);
    var text = localStorage.getItem(from);
    if (text == null) return 0;
    for (var n = 1;; ++n) {
      if (localStorage.getItem(from + ".corrupt-" + n) != null) continue;
      // Copy first, remove second: if the copy throws for lack of room, the original entry is
      // still in place.
      localStorage.setItem(from + ".corrupt-" + n, text);
      localStorage.removeItem(from);
      return n;
    }
  } catch (e) {
    console.warn("localStorage: " + e);
    return 0;
  }
});

// Files are kept as text (base64), the browser's storage holding strings only.
constexpr std::string_view kFilePrefix = "file:";

// Decimal text of a 32-bit integer, nothing before or after it.
std::optional<int> parseStoredInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // "12a" stops before the "a" and 2147483648 is out of range, so both give nullopt; "-5" gives
  // -5.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

LocalStorageStore::LocalStorageStore(std::string prefix) : prefix_(std::move(prefix)) {
  load();
}

void LocalStorageStore::load() {
  char* text = hr_storage_entries(prefix_.c_str());
  // With exceptions off, unparsable text gives a discarded value, which fails the array test below
  // just as null does.
  const auto entries = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!entries.is_array()) {
    memoryOnly_ = true;
    logWarning("the browser gives no access to its storage: progress is kept for this visit only");
    tellPlayer();
    return;
  }
  for (const auto& entry : entries) {
    const std::string key = entry.at(0).get<std::string>();
    if (key.rfind(kFilePrefix, 0) == 0) continue;  // a stored file, read when asked for
    const std::string stored = entry.at(1).is_string() ? entry.at(1).get<std::string>() : "";
    if (const auto value = parseStoredInt(stored)) {
      values_[key] = *value;
    } else {
      // The key stays out of values_, so all() does not list it either.
      logError("the browser's storage holds \"" + stored + "\" for \"" + key +
               "\", which is not a whole number: it reads as 0 until the game writes it again");
    }
  }
}

void LocalStorageStore::tellPlayer() {
  if (toldPlayer_) return;
  toldPlayer_ = true;
  showNotice(PageMessage::ProgressNotKept);
}

int LocalStorageStore::getInt(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void LocalStorageStore::setInt(const std::string& key, int value) {
  // The map is updated before the storage is tried, so the new value holds for this visit even if
  // the write fails.
  values_[key] = value;
  if (memoryOnly_) return;
  const std::string storedKey = prefix_ + key;
  // The write is tried on every call; the flag, shared with writeFile(), only limits the reporting
  // to the first failure.
  if (!hr_storage_set(storedKey.c_str(), std::to_string(value).c_str()) && !reportedWriteFailure_) {
    reportedWriteFailure_ = true;
    logError("cannot save \"" + key +
             "\" in the browser's storage (full or refused): progress may not survive a reload");
    tellPlayer();
  }
}

std::optional<std::string> LocalStorageStore::readFile(const std::string& name) {
  if (!isFileName(name) || asideFiles_.count(name)) return std::nullopt;
  // Memory comes first because it may hold a newer file than the storage, when the browser refused
  // the write.
  if (const auto kept = files_.find(name); kept != files_.end()) return kept->second;
  if (memoryOnly_) return std::nullopt;
  const std::string key = prefix_ + std::string(kFilePrefix) + name;
  char* text = hr_storage_get(key.c_str());
  if (!text) return std::nullopt;
  auto bytes = fromBase64(text);
  std::free(text);
  // Text that is not base64 and files over the size limit are both moved away, so the next read
  // does not decode them again.
  if (!bytes || bytes->size() > kLargestStoredFile) {
    setFileAside(name, "the browser's storage holds no file of ours under it");
    return std::nullopt;
  }
  return bytes;
}

bool LocalStorageStore::writeFile(const std::string& name, const std::string& bytes) {
  if (!isFileName(name) || bytes.size() > kLargestStoredFile) {
    logError("\"" + name + "\" is no name or size of a stored file; not stored");
    return false;
  }
  // Kept before storing: false from here on means the file may not outlast the visit, yet
  // readFile() still returns it.
  files_[name] = bytes;
  asideFiles_.erase(name);
  if (memoryOnly_) return false;
  const std::string key = prefix_ + std::string(kFilePrefix) + name;
  if (hr_storage_set(key.c_str(), toBase64(bytes).c_str())) return true;
  if (!reportedWriteFailure_) {
    reportedWriteFailure_ = true;
    logError("cannot save \"" + name +
             "\" in the browser's storage (full or refused): it may not survive a reload");
    tellPlayer();
  }
  return false;
}

void LocalStorageStore::setFileAside(const std::string& name, const std::string& problem) {
  // A second call for the same name stops here, so one damaged file is moved and logged once until
  // writeFile() clears the mark.
  if (!isFileName(name) || asideFiles_.count(name)) return;
  files_.erase(name);
  asideFiles_.insert(name);
  if (memoryOnly_) return;
  const std::string key = prefix_ + std::string(kFilePrefix) + name;
  // 0 means that the key was absent or the storage threw; the name is then blocked only by
  // asideFiles_, for this visit.
  const int n = hr_storage_set_aside(key.c_str());
  logError("the browser's storage: \"" + name + "\": " + problem +
           (n > 0 ? "; it is kept as \"" + key + ".corrupt-" + std::to_string(n) + "\" and not read"
                  : "; it is not read again this visit"));
}

}  // namespace engine::web
