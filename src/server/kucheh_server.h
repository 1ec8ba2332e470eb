#pragma once

// kucheh-server: the game's own services in one process (see platform/services/service_paths.h
// for what answers where). Its content (server_content.h), read from a data folder, accounts,
// gift uses and the analytics events it collects are kept in a record store (record_store.h): SQLite
// in its state folder by default, or a PostgreSQL database shared with other server processes.
// Each change is synced before it is answered (an analytics batch of at most 1,000 events and
// 512 KB in one transaction). The process keeps nothing of its own between requests, so any
// number of them can serve behind a load balancer on one database. It runs on its own threads,
// in the game's process (the default) or in a program of its own, and never touches a game world.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/http_server.h"
#include "platform/records/record_store.h"
#include "server/stored_content.h"

namespace server {

class KuchehServer {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::filesystem::path stateFolder;
    // The records' database: a PostgreSQL address ("postgresql://..."), or empty for SQLite
    // in the state folder.
    std::string database;
    // When the data folder's content is read into the records at start: a deployment's
    // processes seed a database that holds none (an operator's import changes it later); the
    // game's own server takes its build's content at every start.
    ImportWhen importContent = ImportWhen::WhenNoneHeld;
    // Each request done with, for an access log.
    std::function<void(const platform::http::AccessRecord&)> accessLog;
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
  // The records `options` name, brought to this build's schema; null with `error`.
  static std::unique_ptr<platform::RecordStore> OpenRecords(const Options& options, std::string* error);

  // "http://127.0.0.1:PORT": the base address of every service.
  std::string url() const;
  int port() const { return port_; }
  // What the analytics collector has received, one event a line, oldest first.
  std::vector<std::string> CollectedEvents() const;
  // The client connections it holds now.
  unsigned OpenConnections() const { return http_.connections(); }
  void Stop();
  // A graceful stop (http_server.h): every request begun is answered first, for at most
  // `patience`; whether all were.
  bool Drain(std::chrono::milliseconds patience);
  // Where its records are, without a password: "SQLite <file>" or "PostgreSQL <address>".
  const std::string& storeName() const { return state_->name(); }
  // Reads the data folder's content into the records, for every process on them to serve
  // from its next request on (stored_content.h); nothing with `error` when a file is broken.
  std::optional<ImportResult> ImportContent(std::string* error);

 private:
  explicit KuchehServer(Options options);
  void Route();
  bool HasTitle(const std::string& titleId) const;

  Options options_;
  std::unique_ptr<platform::RecordStore> state_;
  std::unique_ptr<StoredContent> content_;
  platform::http::HttpServer http_;
  int port_ = 0;
};

// One access record as a line of JSON: {"time":"2026-01-04T19:30:00.123Z","method":"POST",...}.
std::string AccessLogLine(const platform::http::AccessRecord& record, int64_t unixMilliseconds);

}  // namespace server
