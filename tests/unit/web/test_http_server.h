#pragma once

// A tiny HTTP server on an ephemeral loopback port for the web client's tests. Each connection
// gets its own thread; `reply` decides, from the request as received, what goes back: raw bytes
// (an answer, or garbage), after a delay, or nothing at all while the connection is held open.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../support/loopback_listener.h"

namespace webtest {

struct Reply {
  std::string bytes;                     // sent as they are, then the connection closes
  std::chrono::milliseconds delay{0};    // before anything is sent
  bool silent = false;                   // send nothing and hold the connection until the end
};

inline Reply Answer(int status, const std::string& phrase, const std::string& body,
                    const std::string& type = "text/plain") {
  return Reply{"HTTP/1.1 " + std::to_string(status) + " " + phrase + "\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body};
}

inline Reply Silent() { return Reply{"", std::chrono::milliseconds(0), true}; }

// An address where nothing listens.
inline std::string RefusingAddress() { return "http://127.0.0.1:" + std::to_string(testsupport::RefusingPort()) + "/"; }

class TestHttpServer {
 public:
  using Handler = std::function<Reply(const std::string& request)>;

  explicit TestHttpServer(Handler reply) : reply_(std::move(reply)) {}
  ~TestHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    listener_.Stop();
    for (auto& c : connections_) c.join();
  }

  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(listener_.port()) + path;
  }

  // Requests received in full so far, as they came (head and body).
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Waits (at most `limit`) until `count` requests have been received.
  bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
  }

 private:
  // Reads the head and, when it announces one, the body.
  static std::string ReadRequest(int client) {
    std::string request;
    char buf[4096];
    while (true) {
      const auto head = request.find("\r\n\r\n");
      if (head != std::string::npos) {
        size_t length = 0;
        if (const auto at = request.find("Content-Length: "); at != std::string::npos && at < head) {
          length = std::stoul(request.substr(at + 16));
        }
        if (request.size() >= head + 4 + length) return request;
      }
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return request;
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return request;
      request.append(buf, static_cast<size_t>(n));
    }
  }

  void Serve(int client) {
    const std::string request = ReadRequest(client);
    const Reply reply = reply_(request);
    {
      std::unique_lock lock(mutex_);
      requests_.push_back(request);
      changed_.notify_all();
      if (reply.silent) {
        changed_.wait(lock, [&] { return stop_; });
      } else {
        changed_.wait_for(lock, reply.delay, [&] { return stop_; });
      }
    }
    if (!reply.silent) ::send(client, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  Handler reply_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stop_ = false;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;  // touched by the listener only, until it is stopped
  testsupport::LoopbackListener listener_{
      [this](int client) { connections_.emplace_back([this, client] { Serve(client); }); }};
};

}  // namespace webtest
