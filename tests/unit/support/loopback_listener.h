#pragma once

// The loopback side of the tests that talk to a server: a socket on a port the system picked,
// an address where nothing listens, and a listener that hands each connection to the test's own
// server on a thread of its own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

// A loopback socket bound to a port the system picked (written to `port`), not yet listening.
inline int LoopbackSocket(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

// A loopback port where nothing listens: it was bound and released again.
inline int RefusingPort() {
  int port = 0;
  ::close(LoopbackSocket(&port));
  return port;
}

// Listens on a loopback port and calls `serve` with every connection it accepts, which then
// belongs to `serve` (to answer and close), until Stop or the end of the listener.
class LoopbackListener {
 public:
  explicit LoopbackListener(std::function<void(int client)> serve) : serve_(std::move(serve)) {
    fd_ = LoopbackSocket(&port_);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { Accept(); });
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  ~LoopbackListener() {
    Stop();
    ::close(fd_);
  }

  int port() const { return port_; }

  // Accepts no more connections; returns once `serve` is called no more.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Accept() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client >= 0) serve_(client);
    }
  }

  std::function<void(int)> serve_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
