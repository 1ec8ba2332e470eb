#pragma once

// kucheh-server: the game's own services in one process (see platform/services/service_paths.h
// for what answers where). Content comes from a data folder (server_content.h); accounts, gift
// uses and the analytics events it collects are kept in SQLite in its state folder, each
// change synced before it is answered (an analytics batch of at most 1,000 events and 512 KB
// in one transaction). It runs on its own
// threads, in the game's process (the default) or in a program of its own, and never touches a
// game world.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/http_server.h"
#include "platform/records/record_store.h"
#include "server/server_content.h"

namespace server {

class KuchehServer {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::filesystem::path stateFolder;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port
    // Connections and request sizes it takes (http_server.h).
    platform::http::ServerLimits limits;
    // The server's clock, in milliseconds since 1970-01-01 00:00 UTC.
    std::function<int64_t()> now = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
  };

  // Opens the state and starts serving; null with `error` set when either fails.
  static std::unique_ptr<KuchehServer> Start(Options options, std::string* error);
  ~KuchehServer();

  // "http://127.0.0.1:PORT": the base address of every service.
  std::string url() const;
  int port() const { return port_; }
  // What the analytics collector has received, one event a line, oldest first.
  std::vector<std::string> CollectedEvents() const;
  // The client connections it holds now.
  unsigned OpenConnections() const { return http_.connections(); }
  void Stop();

 private:
  explicit KuchehServer(Options options);
  void Route();

  Options options_;
  ServerContent content_;
  std::unique_ptr<platform::RecordStore> state_;
  platform::http::HttpServer http_;
  int port_ = 0;
};

}  // namespace server
