#pragma once

// Shared by the analytics tests: a fresh folder, the event file's lines, a loopback port with
// nothing behind it, and a small collector that answers HTTP posts on a loopback port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"

namespace analytics_test {

struct TempFolder : testsupport::TempFolder {
  TempFolder() : testsupport::TempFolder("kucheh-analytics") {}
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A loopback socket bound to a port the system picked; listening only when asked.
inline int BoundSocket(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

inline std::string Address(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }

// An address where nothing listens: the port was bound and released again.
inline std::string DeadAddress() {
  int port = 0;
  ::close(BoundSocket(&port));
  return Address(port);
}

// Accepts connections into its backlog but never answers: a collector that hangs.
class SilentCollector {
 public:
  SilentCollector() {
    fd_ = BoundSocket(&port_);
    ::listen(fd_, 16);
  }
  ~SilentCollector() { ::close(fd_); }
  std::string address() const { return Address(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Answers every post; the first `refuse` of them with 503, the others with 200 (and keeps
// the bodies it accepted).
class TestCollector {
 public:
  explicit TestCollector(int refuse = 0) : refuse_(refuse) {
    fd_ = BoundSocket(&port_);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TestCollector() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string address() const { return Address(port_); }
  std::vector<std::string> accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }
  void Answer(int client) {
    std::string request;
    char buf[4096];
    size_t bodyStart = std::string::npos;
    size_t length = 0;
    while (true) {
      if (bodyStart == std::string::npos) {
        bodyStart = request.find("\r\n\r\n");
        if (bodyStart != std::string::npos) {
          bodyStart += 4;
          const auto at = request.find("Content-Length: ");
          if (at != std::string::npos) length = std::stoul(request.substr(at + 16));
        }
      }
      if (bodyStart != std::string::npos && request.size() >= bodyStart + length) break;
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    const bool refuse = requests_++ < refuse_;
    if (!refuse) {
      std::lock_guard lock(mutex_);
      accepted_.push_back(request.substr(bodyStart, length));
    }
    const std::string answer = refuse ? "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                      : "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  const int refuse_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> accepted_;
  std::thread thread_;
};

}  // namespace analytics_test
