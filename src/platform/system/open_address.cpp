/*
 * Starts the desktop's opener as a child process with the address as its single argument.
 * OpenWebAddress puts a check of scheme and characters in front of OpenAddress; StartIntent logs
 * the action and passes its address on without that check.
 */
#include "platform/system/open_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace platform::system {

namespace {

constexpr const char* kOpener = "xdg-open";

}  // namespace

// True means only that the opener was started; its exit status is not looked at.
bool OpenAddress(const std::string& address) {
  if (address.empty()) {
    Log("open address: nothing to open (empty address)");
    return false;
  }
  std::string program = kOpener;
  std::string argument = address;
  // posix_spawnp takes writable strings and a null at the end, hence the local copies.
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, kOpener, nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so strerror gets `rc`, not errno.
  if (rc != 0) {
    Log(std::string("open address: cannot start ") + kOpener + " for \"" + address + "\": " + std::strerror(rc));
    return false;
  }
  // The opener hands the address on and exits; it is reaped aside so the frame never waits.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool IsWebAddress(const std::string& address) {
  auto startsWith = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  // One line of visible characters: nothing the opener could read as more than an address.
  for (unsigned char c : address) {
    // Refuses spaces, control characters and DEL; bytes from 0x80 up pass, so UTF-8 addresses are
    // accepted.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool OpenWebAddress(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log("open address: \"" + address + "\" is not a web address (http or https); not opened");
    return false;
  }
  return OpenAddress(address);
}

bool StartIntent(const std::string& action, const std::string& dataAddress) {
  Log("intent " + action + ": opening its data address on the desktop");
  return OpenAddress(dataAddress);
}

}  // namespace platform::system
