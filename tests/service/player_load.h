#pragma once

// Simulated players against kucheh-server programs on loopback, as behind a load balancer:
// each player logs in, fetches title data and the server's time, dials a gift code and posts
// analytics, each request to the next server in turn; a request whose server is gone (refused,
// or its connection dropped before an answer) goes to another one, as a balancer retries. What
// every player was answered is kept, so the caller can check that no answer was wrong, no
// event lost and no gift given past its limits. Shared by the service tests (a few players) and
// the scale benchmark (many).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/json.h"
#include "platform/services/service_paths.h"
#include "raw_http.h"

extern char** environ;

namespace playerload {

using Clock = std::chrono::steady_clock;

// The kucheh-server program, started on a free port; killed when it goes out of scope.
class ServerProcess {
 public:
  ServerProcess(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {program, "--listen", "127.0.0.1:0", "--no-access-log"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (failed != 0) {
      ::close(pipeFds[0]);
      throw std::runtime_error("cannot start " + program);
    }
    // Its messages are read to the end, so it never waits on a full pipe; the port is in the
    // first: "... at http://127.0.0.1:PORT, records in ...".
    reader_ = std::thread([this, fd = pipeFds[0]] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        std::lock_guard lock(mutex_);
        said_.append(buffer, static_cast<size_t>(n));
      }
      ::close(fd);
    });
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end && port_ == 0) {
      {
        std::lock_guard lock(mutex_);
        const size_t at = said_.find("http://127.0.0.1:");
        if (at != std::string::npos) port_ = std::atoi(said_.c_str() + at + 17);
      }
      int status = 0;
      if (port_ == 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (port_ == 0) {
      Kill();
      throw std::runtime_error("the server did not start: " + Said());
    }
  }
  ~ServerProcess() { Kill(); }

  int port() const { return port_; }
  std::string Said() {
    std::lock_guard lock(mutex_);
    return said_;
  }
  // Gone at once, as a machine failing.
  void Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
  }
  // Asked to stop (SIGTERM); its exit status once it has, -1 when it did not within a minute.
  int Terminate() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    return Wait();
  }
  void SignalStop() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  int Wait() {
    const auto end = Clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (Clock::now() < end) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        if (reader_.joinable()) reader_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::string said_;
};

// One kept-alive connection to a server; `Send` dials again when the last one was closed.
class Connection {
 public:
  explicit Connection(int port) : port_(port) {}
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  struct Answer {
    int status = 0;  // 0: none came (refused, or dropped before its answer)
    std::string body;
  };
  Answer Send(const std::string& method, const std::string& path, const std::string& body, const std::string& type) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool fresh = fd_ < 0;
      if (fresh) fd_ = rawhttp::Dial(port_);
      if (fd_ < 0) return {};
      std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
      if (method == "POST") request += "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
      request += "\r\n" + body;
      Answer answer;
      if (rawhttp::SendAll(fd_, request)) answer = Read();
      if (answer.status != 0) return answer;
      Close();
      // A kept-alive connection the server closed while idle is dialled again once; a fresh
      // one that brought no answer means the server is gone.
      if (fresh) return {};
    }
    return {};
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  Answer Read() {
    std::string got;
    char buffer[16384];
    size_t headEnd = std::string::npos;
    size_t length = 0;
    bool closes = false;
    for (;;) {
      if (headEnd == std::string::npos && (headEnd = got.find("\r\n\r\n")) != std::string::npos) {
        std::string head = got.substr(0, headEnd);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        const size_t at = head.find("content-length:");
        length = at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 15, nullptr, 10);
        closes = head.find("connection: close") != std::string::npos;
      }
      if (headEnd != std::string::npos && got.size() >= headEnd + 4 + length) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 30000) <= 0) return {};
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return {};
      got.append(buffer, static_cast<size_t>(n));
    }
    Answer answer{rawhttp::StatusOf(got), got.substr(headEnd + 4, length)};
    if (closes) Close();
    return answer;
  }
  int port_;
  int fd_ = -1;
};

struct Settings {
  int players = 32;
  int threads = 4;
  int batchesPerPlayer = 2;
  int eventsPerBatch = 5;
  std::string code = "777";  // a code of the catalogue the servers read, one use a player
};

// What the players were answered, over every request.
struct Outcome {
  std::atomic<long> requests{0};
  std::atomic<long> retried{0};  // sent again to another server, its first gone
  std::atomic<long> unanswered{0};  // no server answered at all
  std::atomic<long> wrong{0};    // an answer that is not what the request should get
  std::atomic<long> gifts{0};    // gift answers that gave ("done")
  std::atomic<long> giftsRefused{0};
  std::mutex mutex;
  std::vector<double> milliseconds;  // every answered request's round trip
  std::vector<std::string> problems;  // the first few wrong answers, for the report
  std::vector<std::string> playerIds;  // by player
  double seconds = 0;

  void Wrong(const std::string& what) {
    ++wrong;
    std::lock_guard lock(mutex);
    if (problems.size() < 10) problems.push_back(what);
  }
  double Percentile(double p) {
    std::lock_guard lock(mutex);
    if (milliseconds.empty()) return 0;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * sorted.size()))];
  }
};

// An event's id, as the players name them: "p<player>e<n>".
inline std::string EventId(int player, int n) { return "p" + std::to_string(player) + "e" + std::to_string(n); }

// The players run from `threads` threads against `ports` (read at every request, so the caller
// may drop one); `afterPlayer` is called as each player finishes, with how many have.
inline void RunPlayers(const Settings& settings, const std::function<std::vector<int>()>& ports, Outcome& outcome,
                       const std::function<void(int finished)>& afterPlayer = {}) {
  namespace paths = platform::services;
  outcome.playerIds.assign(static_cast<size_t>(settings.players), "");
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::atomic<unsigned> turn{0};
  const auto start = Clock::now();
  auto worker = [&] {
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<int> connected;
    // One request, to the next server in turn and, when it is gone, to the others.
    auto send = [&](const std::string& method, const std::string& path, const std::string& body, const std::string& type) {
      const std::vector<int> now = ports();
      const unsigned first = turn++;
      for (size_t tried = 0; tried < now.size(); ++tried) {
        const int port = now[(first + tried) % now.size()];
        auto it = std::find(connected.begin(), connected.end(), port);
        if (it == connected.end()) {
          connected.push_back(port);
          connections.push_back(std::make_unique<Connection>(port));
          it = connected.end() - 1;
        }
        Connection& connection = *connections[static_cast<size_t>(it - connected.begin())];
        const auto began = Clock::now();
        auto answer = connection.Send(method, path, body, type);
        ++outcome.requests;
        if (answer.status != 0) {
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
          std::lock_guard lock(outcome.mutex);
          outcome.milliseconds.push_back(ms);
          return answer;
        }
        ++outcome.retried;
      }
      ++outcome.unanswered;
      return Connection::Answer{};
    };
    for (int player = next++; player < settings.players; player = next++) {
      const std::string customId = "player-" + std::to_string(player);
      const std::string login = R"({"titleId":"KUCHEH","customId":")" + customId + R"(","createAccount":true})";
      auto answer = send("POST", paths::kLoginPath, login, "application/json");
      std::string error;
      auto json = platform::Json::Parse(answer.body, &error);
      const platform::Json* id = json && json->IsObject() ? json->Find("playerId") : nullptr;
      if (answer.status != 200 || !id || !id->IsString()) {
        outcome.Wrong("login " + customId + ": " + std::to_string(answer.status) + " " + answer.body);
        continue;
      }
      const std::string playerId = id->AsString();
      outcome.playerIds[static_cast<size_t>(player)] = playerId;
      answer = send("POST", paths::kTitleDataPath, R"({"titleId":"KUCHEH"})", "application/json");
      if (answer.status != 200 || answer.body.find("\"data\"") == std::string::npos) outcome.Wrong("title data: " + answer.body);
      answer = send("POST", paths::kCloudFunctionPath, R"({"titleId":"KUCHEH","name":"getUTC"})", "application/json");
      if (answer.status != 200 || answer.body.find("messageValue") == std::string::npos) outcome.Wrong("time: " + answer.body);
      // The same request id each time it is sent again: a lost answer is answered the same.
      const std::string dial = "email=" + settings.code + "&player=" + playerId + "&request=dial-" + customId;
      answer = send("POST", paths::kGiftsPath, dial, "application/x-www-form-urlencoded");
      if (answer.status == 200 && answer.body.rfind("done\n", 0) == 0) {
        ++outcome.gifts;
      } else if (answer.status == 200 && answer.body.rfind("error\n", 0) == 0) {
        ++outcome.giftsRefused;
      } else {
        outcome.Wrong("gift: " + std::to_string(answer.status) + " " + answer.body);
      }
      for (int b = 0; b < settings.batchesPerPlayer; ++b) {
        std::string batch;
        for (int e = 0; e < settings.eventsPerBatch; ++e) {
          batch += R"({"kind":"design","id":")" + EventId(player, b * settings.eventsPerBatch + e) + "\"}\n";
        }
        answer = send("POST", paths::kAnalyticsPath, batch, "application/x-ndjson");
        if (answer.status != 204) outcome.Wrong("analytics: " + std::to_string(answer.status) + " " + answer.body);
      }
      // Logging in again, likely on the other server: the same account.
      answer = send("POST", paths::kLoginPath, login, "application/json");
      if (answer.status != 200 || answer.body.find("\"" + playerId + "\"") == std::string::npos ||
          answer.body.find("\"newlyCreated\":false") == std::string::npos) {
        outcome.Wrong("login again " + customId + ": " + answer.body);
      }
      const int done = ++finished;
      if (afterPlayer) afterPlayer(done);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < settings.threads; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace playerload
