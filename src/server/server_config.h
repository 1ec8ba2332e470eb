#pragma once

// How the kucheh-server program is set up: from a configuration file, then the environment,
// then its command line, each one counting over the one before it.
//
//   file (--config FILE, or KUCHEH_SERVER_CONFIG), JSON:
//     {"listen": "0.0.0.0:8080", "database": "postgresql://kucheh@db.internal/kucheh",
//      "data": "/srv/kucheh/data", "state": "/var/lib/kucheh-server", "accessLog": true}
//   environment: KUCHEH_SERVER_LISTEN, KUCHEH_SERVER_DATABASE, KUCHEH_SERVER_DATA,
//     KUCHEH_SERVER_STATE, KUCHEH_SERVER_ACCESS_LOG ("0" or "1")
//   command line: --listen HOST:PORT (or --host and --port), --database ADDRESS, --data DIR,
//     --state DIR, --access-log / --no-access-log, --import-content (read the data folder into
//     the records and end, rather than serve)
//
// The database is a PostgreSQL address, or none for SQLite in the state folder. A password
// belongs in PGPASSWORD or ~/.pgpass (libpq reads them), not in an address on a command line
// that every user of the machine can list.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string database;
  std::filesystem::path dataFolder;
  std::filesystem::path stateFolder = "kucheh-server-state";
  bool accessLog = true;
  bool help = false;
  bool importContent = false;
};

using Environment = std::function<const char*(const char* name)>;

// The configuration from `args` (the program's arguments, without its name), `environment`
// and the file either names; nothing with `error` (what is wrong, and where) otherwise.
std::optional<ServerConfig> ReadServerConfig(const std::vector<std::string>& args, const Environment& environment,
                                             ServerConfig defaults, std::string* error);

// "HOST:PORT" ("[::1]:8080" for an IPv6 address); false when it is not one.
bool ReadListenAddress(const std::string& text, std::string* host, int* port);

extern const char* const kServerUsage;

}  // namespace server
