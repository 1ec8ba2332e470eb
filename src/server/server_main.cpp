// kucheh-server on its own: the game's services for a deployment or for trying content
// (server_config.h says how it is set up). It serves until it is interrupted (Ctrl+C) or
// terminated; then it stops taking connections and answers the requests it has begun before
// it ends. Standard output carries the access log, one JSON line a request; standard error
// the server's own messages.

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "server/kucheh_server.h"
#include "server/server_config.h"

namespace {

// A signal handler may portably write little more than this type, so it only raises the flag and
// main does the actual stopping.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// How long a stop waits for the requests begun: longer than any answer takes, shorter than a
// service manager waits before it kills.
constexpr std::chrono::seconds kDrainPatience{10};

// Every held connection is an open file: a server takes what the system lets it, not the 1024
// a shell starts with.
void MayOpenAllTheFilesAllowed() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  server::ServerConfig defaults;
  defaults.dataFolder = std::filesystem::path(KUCHEH_ASSETS_DIR) / "server";
  std::string error;
  const auto config = server::ReadServerConfig(std::vector<std::string>(argv + 1, argv + argc),
                                               [](const char* name) { return std::getenv(name); }, defaults, &error);
  if (!config) {
    std::cerr << "kucheh-server: " << error << "\n" << server::kServerUsage;
    return 2;
  }
  if (config->help) {
    std::cout << server::kServerUsage;
    return 0;
  }
  platform::SetLogSink([](std::string_view line) { std::cerr << line << std::endl; });
  MayOpenAllTheFilesAllowed();

  server::KuchehServer::Options options;
  options.dataFolder = config->dataFolder;
  options.stateFolder = config->stateFolder;
  options.database = config->database;
  options.host = config->host;
  options.port = config->port;
  static std::mutex accessMutex;
  if (config->accessLog) {
    options.accessLog = [](const platform::http::AccessRecord& record) {
      const std::string line = server::AccessLogLine(record, NowMilliseconds());
      std::lock_guard lock(accessMutex);
      std::cout << line << '\n' << std::flush;
    };
  }
  if (config->importContent) {
    auto records = server::KuchehServer::OpenRecords(options, &error);
    auto result = records ? server::ImportContent(*records, options.dataFolder, server::ImportWhen::Always, &error) : std::nullopt;
    if (!result) {
      std::cerr << "kucheh-server: the content is not imported: " << error << "\n";
      return 1;
    }
    std::cerr << "kucheh-server: " << (result->written ? "imported " : "nothing changed in ") << options.dataFolder.string()
              << (result->written ? " into " : " against ") << records->name() << ", content version " << result->version
              << std::endl;
    return 0;
  }
  auto server = server::KuchehServer::Start(options, &error);
  if (!server) {
    std::cerr << "kucheh-server: " << error << "\n";
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  std::cerr << "kucheh-server: serving " << options.dataFolder.string() << " at " << server->url() << ", records in "
            << server->storeName() << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::cerr << "kucheh-server: stopping; answering the requests begun" << std::endl;
  const bool allAnswered = server->Drain(kDrainPatience);
  std::cerr << "kucheh-server: stopped" << (allAnswered ? "" : " (some requests were not answered in time)") << std::endl;
  return 0;
}
