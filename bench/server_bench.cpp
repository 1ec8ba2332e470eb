// kucheh-server on loopback beside a bare server of the same library (libmicrohttpd, the same
// threads and limits, answering "ok" to anything at once), in one run, interleaved:
//   - /ping, title data, a gift dial and a 100-event analytics batch, at 1, 16 and 64 clients,
//     each client one kept-alive connection sending a request as soon as the last is answered:
//     requests a second and the p50/p99 of their round trips, both servers side by side;
//   - /ping's p99 while 500 idle connections (from ten other loopback addresses) are held.
// Every gift dial of "gift, new use" names a new player, so each one is a use counted and synced
// to disk before its answer: the route's dearest case; "gift, used" is one player dialling again
// a code it has had (read and answered, nothing to write). Analytics batches are kept, synced.
//
// Run on the disk the server will use (tmpfs makes fsync free): KUCHEH_BENCH_DIR chooses the
// folder, the system's temporary folder by default; KUCHEH_BENCH_SECONDS how long each cell
// runs on each server (2 by default, in four turns taken with the other server);
// KUCHEH_BENCH_ONLY one route by its name (such as "gift, used"), for a profiler.

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/http_server.h"
#include "platform/services/service_paths.h"
#include "server/kucheh_server.h"

namespace {

namespace fs = std::filesystem;
namespace paths = platform::services;
using Clock = std::chrono::steady_clock;

// The bare server: what the library costs on its own, with kucheh-server's daemon settings.
class BareServer {
 public:
  BareServer() {
    const platform::http::ServerLimits limits;
    const char kOk[] = "ok";
    ok_ = MHD_create_response_from_buffer(2, const_cast<char*>(kOk), MHD_RESPMEM_MUST_COPY);
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Answer, this,
                               MHD_OPTION_THREAD_POOL_SIZE, limits.threads, MHD_OPTION_CONNECTION_LIMIT, 4000u,
                               MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.perAddress, MHD_OPTION_CONNECTION_TIMEOUT,
                               limits.idleSeconds, MHD_OPTION_END);
    if (!daemon_) throw std::runtime_error("the bare server did not start");
    port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
  }
  ~BareServer() {
    MHD_stop_daemon(daemon_);
    MHD_destroy_response(ok_);
  }
  int port() const { return port_; }

 private:
  static MHD_Result Answer(void* self, MHD_Connection* connection, const char*, const char*, const char*, const char*,
                           size_t* uploadSize, void** slot) {
    if (!*slot) {
      *slot = self;  // the head: the body, if any, comes next
      return MHD_YES;
    }
    if (*uploadSize) {
      *uploadSize = 0;
      return MHD_YES;
    }
    return MHD_queue_response(connection, 200, static_cast<BareServer*>(self)->ok_);
  }
  MHD_Daemon* daemon_ = nullptr;
  MHD_Response* ok_ = nullptr;
  int port_ = 0;
};

int Dial(int port, const std::string& source) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// One kept-alive connection: a request out, its whole answer in; false when the server closed
// the connection or answered something else than `wanted`.
class Connection {
 public:
  Connection(int port) : fd_(Dial(port, "127.0.0.1")) {}
  ~Connection() { close(fd_); }
  bool RoundTrip(const std::string& request, int wanted) {
    size_t sent = 0;
    while (sent < request.size()) {
      const ssize_t n = send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    std::string in;
    size_t headEnd = std::string::npos;
    size_t total = 0;
    char buffer[16384];
    for (;;) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      in.append(buffer, static_cast<size_t>(n));
      if (headEnd == std::string::npos) {
        headEnd = in.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        size_t length = 0;
        std::string head = in.substr(0, headEnd);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        if (const size_t at = head.find("content-length:"); at != std::string::npos) length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
        total = headEnd + 4 + length;
        if (std::atoi(in.c_str() + 9) != wanted) return false;
      }
      if (in.size() >= total) return true;
    }
  }

 private:
  int fd_;
};

struct Route {
  const char* name;
  std::function<std::string(int client, long n)> request;
  int status;      // what kucheh-server answers
};

struct Figures {
  double perSecond = 0;
  double p50 = 0, p99 = 0;  // milliseconds
  long failures = 0;
};

double Percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

// Round trips of one cell, gathered over its rounds.
struct Sample {
  std::vector<double> times;  // milliseconds
  double elapsed = 0;         // seconds
  long failures = 0;

  Figures Summary() {
    std::sort(times.begin(), times.end());
    Figures f;
    f.perSecond = elapsed > 0 ? static_cast<double>(times.size()) / elapsed : 0;
    f.p50 = Percentile(times, 0.50);
    f.p99 = Percentile(times, 0.99);
    f.failures = failures;
    return f;
  }
};

void Run(int port, const Route& route, int clients, int status, double seconds, Sample* sample) {
  std::vector<std::vector<double>> times(static_cast<size_t>(clients));
  std::atomic<long> failures{0};
  std::atomic<bool> go{false}, stop{false};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      Connection connection(port);
      while (!go) std::this_thread::yield();
      while (!stop) {
        // Numbered over the whole run: a new-use dial is never the repeat of an earlier one.
        static std::atomic<long> serial{0};
        const std::string request = route.request(c, serial++);
        const auto start = Clock::now();
        if (!connection.RoundTrip(request, status)) {
          ++failures;
          return;
        }
        times[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // every client connected
  go = true;
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& t : threads) t.join();
  sample->elapsed += std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& t : times) sample->times.insert(sample->times.end(), t.begin(), t.end());
  sample->failures += failures;
}

// kucheh-server and the bare server in turns, `rounds` times, so that the machine's load at
// any moment weighs on both alike.
std::pair<Figures, Figures> Compare(int kucheh, int bare, const Route& route, int clients, double seconds, int rounds) {
  Sample k, b;
  for (int r = 0; r < rounds; ++r) {
    Run(kucheh, route, clients, route.status, seconds / rounds, &k);
    Run(bare, route, clients, 200, seconds / rounds, &b);
  }
  return {k.Summary(), b.Summary()};
}

std::string Post(const char* path, const std::string& body, const char* type) {
  return std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

int main() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 4096 && files.rlim_max >= 4096) {
    files.rlim_cur = 4096;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  const char* seconds_env = std::getenv("KUCHEH_BENCH_SECONDS");
  const double seconds = seconds_env ? std::atof(seconds_env) : 2.0;
  const int rounds = 4;
  const char* dir_env = std::getenv("KUCHEH_BENCH_DIR");
  const fs::path folder = fs::path(dir_env ? dir_env : fs::temp_directory_path().string()) /
                          ("kucheh-server-bench-" + std::to_string(getpid()));
  Write(folder / "data" / "titles" / "KUCHEH.json", R"({"titleData": {"DiscountPrice": "0.8", "Nowruz": "1", "WantedPoster": "2"}})");
  Write(folder / "data" / "remote_config.json", R"({"CServer": "KUCHEH"})");
  Write(folder / "data" / "gifts.json",
        R"({"codes": {"1404": {"uses": 1000000000, "gifts": [{"kind": "coins", "amount": 500, "reason": "نوروز مبارک"}]}}})");

  server::KuchehServer::Options options;
  options.dataFolder = folder / "data";
  options.stateFolder = folder / "state";
  std::string error;
  auto kucheh = server::KuchehServer::Start(options, &error);
  if (!kucheh) {
    std::fprintf(stderr, "server_bench: %s\n", error.c_str());
    return 1;
  }
  BareServer bare;

  std::string batch;
  for (int i = 0; i < 100; ++i) {
    batch += R"({"kind":"resource","flow":"Source","currency":"Coin","amount":)" + std::to_string(10 + i) +
             R"(,"itemType":"Reward","itemId":"none","time":1766540000000})" "\n";
  }
  const Route routes[] = {
      {"/ping", [](int, long) { return std::string("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); }, 200},
      {"title data", [](int, long) { return Post(paths::kTitleDataPath, R"({"titleId": "KUCHEH"})", "application/json"); }, 200},
      {"gift, new use", [](int c, long n) {
         const std::string id = "b" + std::to_string(getpid()) + "c" + std::to_string(c) + "n" + std::to_string(n);
         return Post(paths::kGiftsPath, "email=1404&request=" + id + "&player=" + id, "application/x-www-form-urlencoded");
       }, 200},
      // A player who has had the code's gifts dials again: read, answered, nothing written.
      {"gift, used", [](int c, long n) {
         return Post(paths::kGiftsPath, "email=1404&request=again" + std::to_string(c) + "n" + std::to_string(n) + "&player=P1", "application/x-www-form-urlencoded");
       }, 200},
      {"analytics 100", [&batch](int, long) { return Post(paths::kAnalyticsPath, batch, "application/x-ndjson"); }, 204},
  };

  std::printf("kucheh-server against a bare libmicrohttpd server, %.1f s a cell each in %d turns, state in %s\n", seconds, rounds,
              folder.c_str());
  std::printf("%-14s %7s | %10s %8s %8s | %10s %8s %8s | %6s\n", "route", "clients", "req/s", "p50 ms", "p99 ms", "bare req/s",
              "p50 ms", "p99 ms", "ratio");
  const char* only = std::getenv("KUCHEH_BENCH_ONLY");  // one route by its name, for profiling
  for (const Route& route : routes) {
    if (only && route.name != std::string(only)) continue;
    for (int clients : {1, 16, 64}) {
      const auto [k, b] = Compare(kucheh->port(), bare.port(), route, clients, seconds, rounds);
      std::printf("%-14s %7d | %10.0f %8.3f %8.3f | %10.0f %8.3f %8.3f | %6.2f%s\n", route.name, clients, k.perSecond, k.p50,
                  k.p99, b.perSecond, b.p50, b.p99, b.perSecond > 0 ? k.perSecond / b.perSecond : 0.0,
                  k.failures + b.failures ? "  (connections lost)" : "");
    }
  }

  // 500 idle connections held on each server from ten other addresses, then /ping.
  auto holdIdle = [](int port) {
    std::vector<int> held;
    for (int i = 0; i < 500; ++i) held.push_back(Dial(port, "127.0.0." + std::to_string(2 + i / 50)));
    return held;
  };
  std::printf("\n/ping with 500 idle connections held:\n");
  std::printf("%-14s %7s | %10s %8s %8s | %10s %8s %8s\n", "", "clients", "req/s", "p50 ms", "p99 ms", "bare req/s", "p50 ms",
              "p99 ms");
  const std::vector<int> idleK = holdIdle(kucheh->port());
  const std::vector<int> idleB = holdIdle(bare.port());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // accepted
  std::printf("(held: kucheh-server %u connections)\n", kucheh->OpenConnections());
  for (int clients : {1, 16}) {
    const auto [k, b] = Compare(kucheh->port(), bare.port(), routes[0], clients, seconds, rounds);
    std::printf("%-14s %7d | %10.0f %8.3f %8.3f | %10.0f %8.3f %8.3f\n", "/ping", clients, k.perSecond, k.p50, k.p99, b.perSecond,
                b.p50, b.p99);
  }
  for (int fd : idleK) close(fd);
  for (int fd : idleB) close(fd);
  kucheh.reset();
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
