/*
 * Checks a web address and passes it to a launcher that can be replaced. openUrl refuses whatever
 * isOpenableUrl rejects, then calls the function held by currentLauncher or, when that is empty,
 * launchInBrowser. That one opens a window from JavaScript in an Emscripten build; otherwise it
 * starts xdg-open in a separate process and waits to learn whether the exec succeeded.
 */
#include "engine/platform/services/open_url.h"

#include <cctype>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace engine {
namespace {

UrlLauncher& currentLauncher() {
  static UrlLauncher launcher;
  return launcher;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The host of the authority part (between "//" and the first '/', '?' or '#'), without user
// information or port.
std::string hostOf(const std::string& rest) {
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  const auto at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  // A bracketed IPv6 host has colons of its own, so it is taken before the port is cut: "[::1]:80"
  // gives "[::1]". Without a closing bracket there is no host.
  if (!authority.empty() && authority[0] == '[') {
    const auto close = authority.find(']');
    return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
  }
  // "example.com:8080" gives "example.com"; ":80" gives an empty host, which isOpenableUrl
  // refuses.
  return authority.substr(0, authority.find(':'));
}

// The address as it can be shown in one log line.
std::string printable(const std::string& url) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      // The high and low half of the byte become one digit each, so a newline (0x0a) shows as
      // \x0a.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

#ifdef __EMSCRIPTEN__
EM_JS(void, hr_window_open, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
#endif

}  // namespace

bool isOpenableUrl(const std::string& url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  }
  std::string rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  return !hostOf(rest).empty();
}

bool openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logWarning("not opening \"" + printable(url) +
               "\": only http:// and https:// addresses with a host are opened");
    return false;
  }
  const UrlLauncher& launcher = currentLauncher();
  return launcher ? launcher(url) : launchInBrowser(url);
}

void setUrlLauncher(UrlLauncher launcher) {
  currentLauncher() = std::move(launcher);
}

#ifdef __EMSCRIPTEN__
bool launchInBrowser(const std::string& url) {
  // With "noopener" window.open returns null even when it worked, so there is nothing to check.
  hr_window_open(url.c_str());
  return true;
}
#else
bool launchInBrowser(const std::string& url) {
  // The grandchild runs xdg-open, so no zombie is left behind; a close-on-exec pipe tells
  // whether its exec worked.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    logError("cannot open " + url + ": pipe failed (" + std::strerror(errno) + ")");
    return false;
  }
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execvp(argv[0], const_cast<char* const*>(argv));
      // execvp returns only on failure; its errno goes through the pipe to the process that called
      // launchInBrowser.
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  ::close(report[1]);
  if (child < 0) {
    const int error = errno;
    ::close(report[0]);
    logError("cannot open " + url + ": fork failed (" + std::strerror(error) + ")");
    return false;
  }
  // The child exits right after its own fork, so this wait does not last as long as the browser;
  // it is repeated when a signal interrupts it.
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    // Blocks until an error number arrives or every write end is closed. That is why the parent
    // closes its own copy first; a successful exec closes the grandchild's.
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  // A whole int is the errno of a failed second fork or exec; end of file, 0 bytes, means that
  // xdg-open started.
  if (got == static_cast<ssize_t>(sizeof error)) {
    logError("cannot open " + url + ": xdg-open could not be started (" + std::strerror(error) +
             ")");
    return false;
  }
  return true;
}
#endif

}  // namespace engine
