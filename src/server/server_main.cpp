// kucheh-server on its own: the game's services for a deployment or for trying content.
//   kucheh-server [--data DIR] [--state DIR] [--host HOST] [--port N]
// It serves until it is interrupted (Ctrl+C) or terminated.

#include <sys/resource.h>

#include <charconv>
#include <csignal>
#include <iostream>
#include <thread>
#include <string>
#include <vector>

#include "platform/log.h"
#include "server/kucheh_server.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// Every held connection is an open file: a server takes what the system lets it, not the 1024
// a shell starts with.
void MayOpenAllTheFilesAllowed() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

int Usage(std::ostream& out, int code) {
  out << "usage: kucheh-server [--data DIR] [--state DIR] [--host HOST] [--port N]\n"
         "  --data DIR    the content it serves (default: the game's assets/server)\n"
         "  --state DIR   where accounts and collected events are kept (default: ./kucheh-server-state)\n"
         "  --host HOST   the address to listen on (default: 127.0.0.1)\n"
         "  --port N      the port (default: 8080; 0 picks a free one)\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  server::KuchehServer::Options options;
  options.dataFolder = std::filesystem::path(KUCHEH_ASSETS_DIR) / "server";
  options.stateFolder = "kucheh-server-state";
  options.port = 8080;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") return Usage(std::cout, 0);
    if (a != "--data" && a != "--state" && a != "--host" && a != "--port") {
      std::cerr << "kucheh-server: unknown argument \"" << a << "\"\n";
      return Usage(std::cerr, 2);
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      std::cerr << "kucheh-server: " << a << " needs a value\n";
      return 2;
    }
    const std::string& v = args[++i];
    if (a == "--data") options.dataFolder = v;
    if (a == "--state") options.stateFolder = v;
    if (a == "--host") options.host = v;
    if (a == "--port") {
      int port = -1;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
      if (ec != std::errc() || end != v.data() + v.size() || port < 0 || port > 65535) {
        std::cerr << "kucheh-server: --port needs a number from 0 to 65535, not \"" << v << "\"\n";
        return 2;
      }
      options.port = port;
    }
  }
  platform::SetLogSink([](std::string_view line) { std::cerr << line << "\n"; });
  MayOpenAllTheFilesAllowed();
  std::string error;
  auto server = server::KuchehServer::Start(options, &error);
  if (!server) {
    std::cerr << "kucheh-server: " << error << "\n";
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "kucheh-server: serving " << options.dataFolder.string() << " at " << server->url() << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server->Stop();
  return 0;
}
