/*
 * Starts the desktop's opener as a child process with the address as its single argument, and
 * leaves the waiting to a detached thread.
 */
#include "platform/system/open_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace platform::system {

namespace {

constexpr const char* kOpener = "xdg-open";

}  // namespace

bool OpenAddress(const std::string& address) {
  if (address.empty()) {
    Log("open address: nothing to open (empty address)");
    return false;
  }
  std::string program = kOpener;
  std::string argument = address;
  // The spawn call takes mutable, null-terminated argument pointers, hence the two local copies,
  // which must stay alive until it returns.
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, kOpener, nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so the message is built from rc and not from
  // errno.
  if (rc != 0) {
    Log(std::string("open address: cannot start ") + kOpener + " for \"" + address + "\": " + std::strerror(rc));
    return false;
  }
  // The opener hands the address on and exits; it is reaped aside so the frame never waits.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  // True means only that the opener was started; its exit status is not looked at.
  return true;
}

bool StartIntent(const std::string& action, const std::string& dataAddress) {
  Log("intent " + action + ": opening its data address on the desktop");
  return OpenAddress(dataAddress);
}

}  // namespace platform::system
