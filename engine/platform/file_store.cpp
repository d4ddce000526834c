/*
 * Reads a folder's saved integers into a map once, at construction, then answers lookups from that
 * map and rewrites the whole file after a change. load() passes the text to findProblem(), and a
 * file that fails the check goes to setAside(). Three flags steer what follows: memoryOnly_ keeps
 * save() off the disk, saved_ lets setInt() skip a write that would change nothing, and reported_
 * limits reportFailure() to one log line.
 */
#ifndef __EMSCRIPTEN__
#include "engine/platform/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

std::string errnoText() {
  return std::strerror(errno);
}

// Keys may hold any bytes in memory, but only valid UTF-8 can go into a JSON file.
bool isUtf8(const std::string& key) {
  // dump() is strict by default and throws type_error on bytes that are not UTF-8, so the
  // serializer that writes the file also judges the key.
  try {
    (void)json(key).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

std::string quoted(const std::string& key) {
  // Bad bytes become U+FFFD here instead of raising an exception, so a key that isUtf8() refused
  // can still be named in a message.
  return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal can interrupt the call before any byte is taken, and a write may accept only part
    // of the text; done grows by what was accepted, so the next round resumes there.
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

// The reason a file's text is not a valid store, or empty when it is one.
std::string findProblem(const std::string& text, std::map<std::string, int>& values) {
  if (text.empty()) return "the file is empty";
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // The library's messages start with a tag such as "[json.exception.parse_error.101] "; only
    // the part after it is kept.
    const auto bracket = what.find("] ");
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    return "not valid JSON (" + what + ")";
  }
  if (!root.is_object()) return "expected an object of key: integer pairs, found " + root.dump();
  for (auto it = root.begin(); it != root.end(); ++it) {
    const json& v = it.value();
    // The unsigned case must come first, because is_number_integer() is true for unsigned values
    // too: 18446744073709551615 read as int64_t would become -1 and pass. So 2147483648 is
    // refused, -2147483648 is accepted, and 3.0 is refused because it parses as a float.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                      : v.is_number_integer()
                          ? v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX
                          : false;
    if (!fits) return "key " + quoted(it.key()) + ": expected a 32-bit integer, found " + v.dump();
    // Pairs are stored as they pass, so a bad pair later on leaves a partial map. load() therefore
    // gives a scratch map and moves it into values_ only when no problem came back.
    values[it.key()] = v.get<int>();
  }
  return {};
}

}  // namespace

// path_ is built from the member dir_, not from the moved-from parameter; this relies on dir_
// being declared before path_.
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
  // An equal value is skipped only while the file is up to date. After a failed save, setting the
  // same value again retries the write. A key never written is stored even when the value is 0, so
  // it then appears in all().
  if (it != values_.end() && it->second == value && saved_) return;
  values_[key] = value;
  saved_ = save();
}

void FileStore::load() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;  // nothing saved yet
    memoryOnly_ = true;           // an unreadable file must not be replaced blindly
    reportFailure(path_ + ": cannot read saved progress (" + errnoText() +
                  "); progress is kept in memory for this run only");
    return;
  }
  std::string text;
  const bool read = readAll(fd, text);
  // The error text is taken before close(), which may change errno.
  const std::string readError = read ? "" : errnoText();
  ::close(fd);
  if (!read) {
    memoryOnly_ = true;
    reportFailure(path_ + ": cannot read saved progress (" + readError +
                  "); progress is kept in memory for this run only");
    return;
  }
  std::map<std::string, int> values;
  const std::string problem = findProblem(text, values);
  if (problem.empty()) {
    values_ = std::move(values);
  } else {
    setAside(problem);
  }
}

void FileStore::setAside(const std::string& problem) {
  for (int n = 1;; ++n) {
    const std::string aside = path_ + ".corrupt-" + std::to_string(n);
    struct stat info;
    // lstat() also counts a dangling symbolic link as a taken name, where stat() would report it
    // missing. With -1 and -2 present, the loop settles on -3.
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (errno == ENOENT && ::rename(path_.c_str(), aside.c_str()) == 0) {
      // Logged directly, not through reportFailure(), so reported_ stays false and a later failure
      // to save still gets its own message.
      logError(path_ + ": " + problem +
               "; saved progress starts empty, the broken file is kept as " + aside);
      return;
    }
    // The broken file stays where it is, so nothing may be written over it.
    memoryOnly_ = true;
    reportFailure(path_ + ": " + problem + "; saved progress starts empty, and the broken file " +
                  "could not be moved aside (" + errnoText() +
                  "), so progress is kept in memory for this run only");
    return;
  }
}

bool FileStore::save() {
  if (memoryOnly_) return false;
  const std::string text = json(values_).dump(2) + "\n";
  // The temporary file sits in the same folder because rename() replaces a file atomically only
  // within one file system.
  const std::string temporary = path_ + ".tmp-" + std::to_string(::getpid());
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
    // Runs only after the data was written, flushed and closed without error; renaming earlier
    // could put an incomplete file in place of the good one.
    if (failedStep.empty() && ::rename(temporary.c_str(), path_.c_str()) != 0) {
      failedStep = "rename " + temporary;
    }
  }
  if (!failedStep.empty()) {
    // Read before unlink(), which may overwrite errno.
    const std::string reason = errnoText();
    ::unlink(temporary.c_str());
    reportFailure(path_ + ": cannot save progress (" + failedStep + ": " + reason +
                  "); progress is kept in memory for this run");
    return false;
  }
  // The rename is durable only once the folder's entry is on disk too.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dirFd >= 0 && ::fsync(dirFd) == 0;
  const std::string reason = synced ? "" : errnoText();
  if (dirFd >= 0) ::close(dirFd);
  if (!synced) {
    reportFailure(path_ + ": cannot flush the folder " + dir_ + " (" + reason +
                  "); the last change may be lost in a power cut");
    // The new file is already in place here, but false keeps saved_ unset, so the next setInt()
    // writes again even for an equal value.
    return false;
  }
  return true;
}

void FileStore::reportFailure(const std::string& message) {
  if (reported_) return;
  reported_ = true;
  logError(message);
}

std::string defaultStoreDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/horse-riding";
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    // HOME can be unset or empty, so the account's home folder from the user database stands in.
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  // The last resort is a relative path, which depends on the working directory.
  if (!home || home[0] == '\0') return "horse-riding";
  return std::string(home) + "/.local/share/horse-riding";
}

}  // namespace engine
#endif
