#pragma once

// Shared by the analytics tests: a fresh folder, the event file's lines, a loopback port with
// nothing behind it, and a small collector that answers HTTP posts on a loopback port.

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "../support/loopback_listener.h"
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

inline std::string Address(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }

// An address where nothing listens.
inline std::string DeadAddress() { return Address(testsupport::RefusingPort()); }

// Accepts connections into its backlog but never answers: a collector that hangs.
class SilentCollector {
 public:
  SilentCollector() {
    fd_ = testsupport::LoopbackSocket(&port_);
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
  explicit TestCollector(int refuse = 0) : refuse_(refuse) {}
  std::string address() const { return Address(listener_.port()); }
  std::vector<std::string> accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  int requests() const { return requests_; }

 private:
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
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> accepted_;
  // Last, so that it stops before what it serves with goes.
  testsupport::LoopbackListener listener_{[this](int client) {
    Answer(client);
    ::close(client);
  }};
};

}  // namespace analytics_test
