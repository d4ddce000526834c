#ifndef __EMSCRIPTEN__
#include "engine/platform/services/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

std::string errnoText() {
  return std::strerror(errno);
}

// Keys may hold any bytes in memory, but only valid UTF-8 can go into a JSON file.
bool isUtf8(const std::string& key) {
  try {
    (void)json(key).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

std::string quoted(const std::string& key) {
  return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool readAll(int fd, std::string& text) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Past this a file is no progress of ours; reading it would only cost memory at every start.
constexpr off_t kLargestFile = 1 << 20;

bool fitsInt32(const json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
  if (v.is_number_integer()) {
    return v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
  }
  return false;
}

// Stands in for a number too large for a double, which the JSON library refuses outright: the
// file's other keys must not be lost for it.
constexpr const char* kTooLarge =
    "\x01"
    "a number too large to hold";
constexpr const char* kTooLargeJson = "\"\\u0001a number too large to hold\"";

// The text with every number beyond a double replaced by the marker string.
std::string withoutHugeNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      continue;
    }
    const std::size_t end = text.find_first_not_of("0123456789+-.eE", i);
    const std::string token = text.substr(i, end == std::string::npos ? end : end - i);
    const bool huge = std::isinf(std::strtod(token.c_str(), nullptr));
    out += huge ? kTooLargeJson : token;
    i += token.size() - 1;
  }
  return out;
}

std::string describeValue(const json& v) {
  if (v.is_string() && v.get_ref<const std::string&>() == kTooLarge) return kTooLarge + 1;
  return jsonExcerpt(v);
}

// Why a file's text cannot be a store at all, or empty when it is an object. Its good keys go
// into values; the bad ones are described in badKeys, since one bad value must not cost the
// others.
std::string findProblem(const std::string& text, std::map<std::string, int>& values,
                        std::string& badKeys) {
  if (text.empty()) return "the file is empty";
  auto root = parseJsonText(withoutHugeNumbers(text));
  if (!root) return "not valid JSON (" + root.error() + ")";
  if (!root->is_object()) {
    return "expected an object of key: integer pairs, found " + jsonExcerpt(*root);
  }
  int bad = 0;
  for (auto it = root->begin(); it != root->end(); ++it) {
    if (fitsInt32(it.value())) {
      values[it.key()] = it.value().get<int>();
    } else if (bad++ == 0) {
      badKeys = "key " + jsonExcerpt(it.key()) + ": expected a 32-bit integer, found " +
                describeValue(it.value());
    }
  }
  if (bad > 1) {
    badKeys +=
        " (and " + std::to_string(bad - 1) + (bad == 2 ? " more bad key)" : " more bad keys)");
  }
  return {};
}

// <file>.tmp-<pid> of a save that was killed before its rename.
bool isLeftoverTemporary(const std::string& name) {
  const std::size_t mark = name.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return false;
  const std::string digits = name.substr(mark + 5);
  if (digits.empty()) return false;
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
    return false;
  }
  const pid_t pid = static_cast<pid_t>(std::stol(digits));
  // A writer that still runs is left alone; ours is never mid-save when this runs.
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

// Writes `text` to `path` whole or not at all: a temporary file beside it, flushed, renamed
// over it, then the folder flushed. Empty on success, else the step that failed and why.
std::string writeAtomically(const std::string& dir, const std::string& path,
                            const std::string& text) {
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  std::string failedStep;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    failedStep = "create " + temporary;
  } else {
    if (!writeAll(fd, text)) {
      failedStep = "write " + temporary;
    } else if (::fsync(fd) != 0) {
      failedStep = "flush " + temporary;
    }
    if (::close(fd) != 0 && failedStep.empty()) failedStep = "close " + temporary;
    if (failedStep.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
      failedStep = "rename " + temporary;
    }
  }
  if (!failedStep.empty()) {
    const std::string reason = errnoText();
    ::unlink(temporary.c_str());
    return failedStep + ": " + reason;
  }
  // The rename is durable only once the folder's entry is on disk too.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dirFd >= 0 && ::fsync(dirFd) == 0;
  const std::string reason = synced ? "" : errnoText();
  if (dirFd >= 0) ::close(dirFd);
  if (!synced) return "flush the folder " + dir + ": " + reason;
  return {};
}

// Moves `path` to the first free `path`.corrupt-<n>; that name, or empty when it failed.
std::string moveAside(const std::string& path) {
  for (int n = 1;; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    struct stat info;
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (errno == ENOENT && ::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
}

}  // namespace

FileStore::FileStore(std::string dir) : dir_(std::move(dir)), path_(dir_ + "/progress.json") {
  std::error_code error;
  std::filesystem::create_directories(dir_, error);
  if (error) {
    memoryOnly_ = true;
    reportFailure(dir_ + ": cannot create the folder for saved progress (" + error.message() +
                  "); progress is kept in memory for this run only");
    return;
  }
  load();
}

int FileStore::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FileStore::setInt(const std::string& key, int value) {
  if (!isUtf8(key)) {
    logError(path_ + ": key " + quoted(key) + " is not valid UTF-8 text; not stored");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && saved_) return;
  values_[key] = value;
  saved_ = save();
}

void FileStore::load() {
  removeLeftoverTemporaries();
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;  // nothing saved yet
    memoryOnly_ = true;           // an unreadable file must not be replaced blindly
    reportFailure(path_ + ": cannot read saved progress (" + errnoText() +
                  "); progress is kept in memory for this run only");
    return;
  }
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > kLargestFile) {
    ::close(fd);
    setAside("the file holds " + std::to_string(info.st_size) + " bytes, more than " +
             std::to_string(kLargestFile) + " that saved progress can take");
    return;
  }
  std::string text;
  const bool read = readAll(fd, text);
  const std::string readError = read ? "" : errnoText();
  ::close(fd);
  if (!read) {
    memoryOnly_ = true;
    reportFailure(path_ + ": cannot read saved progress (" + readError +
                  "); progress is kept in memory for this run only");
    return;
  }
  std::map<std::string, int> values;
  std::string badKeys;
  const std::string problem = findProblem(text, values, badKeys);
  if (!problem.empty()) {
    setAside(problem);
    return;
  }
  values_ = std::move(values);
  // The next save leaves the bad keys out; the good ones were never in doubt.
  if (!badKeys.empty()) logError(path_ + ": " + badKeys + "; ignored, the other keys are kept");
}

void FileStore::removeLeftoverTemporaries() {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end;
       it.increment(error)) {
    if (isLeftoverTemporary(it->path().filename().string())) ::unlink(it->path().c_str());
  }
}

void FileStore::setAside(const std::string& problem) {
  const std::string aside = moveAside(path_);
  if (!aside.empty()) {
    logError(path_ + ": " + problem + "; saved progress starts empty, the broken file is kept as " +
             aside);
    return;
  }
  // The broken file stays where it is, so nothing may be written over it.
  memoryOnly_ = true;
  reportFailure(path_ + ": " + problem + "; saved progress starts empty, and the broken file " +
                "could not be moved aside (" + errnoText() +
                "), so progress is kept in memory for this run only");
}

bool FileStore::save() {
  if (memoryOnly_) return false;
  const std::string failure = writeAtomically(dir_, path_, json(values_).dump(2) + "\n");
  if (failure.empty()) return true;
  reportFailure(path_ + ": cannot save progress (" + failure + "); progress is kept in memory " +
                "for this run");
  return false;
}

std::optional<std::string> FileStore::readFile(const std::string& name) {
  if (!isFileName(name)) return std::nullopt;
  auto kept = files_.find(name);
  if (kept != files_.end()) return kept->second;
  if (memoryOnly_ || asideFiles_.count(name)) return std::nullopt;
  const std::string path = dir_ + "/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) logError(path + ": cannot read (" + errnoText() + ")");
    return std::nullopt;
  }
  struct stat info;
  std::string text;
  const bool tooLarge = ::fstat(fd, &info) == 0 && info.st_size > off_t(kLargestStoredFile);
  const bool read = !tooLarge && readAll(fd, text);
  const std::string readError = read ? "" : errnoText();
  ::close(fd);
  if (tooLarge) {
    setFileAside(name, "holds " + std::to_string(info.st_size) + " bytes, more than " +
                           std::to_string(kLargestStoredFile) + " that a stored file can take");
    return std::nullopt;
  }
  if (!read) {
    logError(path + ": cannot read (" + readError + ")");
    return std::nullopt;
  }
  return text;
}

bool FileStore::writeFile(const std::string& name, const std::string& bytes) {
  if (!isFileName(name) || bytes.size() > kLargestStoredFile) {
    logError(dir_ + ": \"" + name + "\" is no name or size of a stored file; not stored");
    return false;
  }
  // Kept in memory too, so the run goes on with what it made even where disks fail.
  files_[name] = bytes;
  asideFiles_.erase(name);
  if (memoryOnly_) return false;
  const std::string path = dir_ + "/" + name;
  const std::string failure = writeAtomically(dir_, path, bytes);
  if (failure.empty()) return true;
  reportFailure(path + ": cannot save (" + failure + "); it is kept in memory for this run");
  return false;
}

void FileStore::setFileAside(const std::string& name, const std::string& problem) {
  if (!isFileName(name) || asideFiles_.count(name)) return;
  files_.erase(name);
  asideFiles_.insert(name);
  const std::string path = dir_ + "/" + name;
  if (memoryOnly_) return;
  const std::string aside = moveAside(path);
  logError(path + ": " + problem +
           (aside.empty() ? "; it is not read again this run"
                          : "; it is kept as " + aside + " and not read"));
}

void FileStore::reportFailure(const std::string& message) {
  if (reported_) return;
  reported_ = true;
  logError(message);
}

std::string defaultStoreDir(const std::string& gameName) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/" + gameName;
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] == '\0') return gameName;
  return std::string(home) + "/.local/share/" + gameName;
}

}  // namespace engine
#endif
