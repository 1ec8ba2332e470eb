// kucheh-server's settings: a file, then the environment, then the command line, each over the
// one before; what cannot be read is refused with where it is, never left out in silence.

#include "server/server_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../support/temp_folder.h"

namespace {

// One run of ReadServerConfig with its three sources and the settings expected from them.
struct ConfigCase {
  const char* what;
  std::string file;  // the file's text, none when empty
  std::map<std::string, std::string> environment;
  std::vector<std::string> args;
  // What comes out: host:port, database, data, state, access log.
  std::string listen, database, data, state;
  bool accessLog;
};

// Settings are merged one by one, so a source replaces only what it names. In the case with all
// three, the database is taken from the command line, the state folder from the environment, the
// port from --port, and the host stays at its default. --config comes after --database there, yet
// the file does not override it: the rank of a source counts, not the place of the argument.
TEST(ServerConfig, TheFileTheEnvironmentAndTheCommandLineEachCountOverTheOneBefore) {
  testsupport::TempFolder folder{"kucheh-config"};
  const std::string file = (folder / "server.json").string();
  const ConfigCase cases[] = {
      {"the defaults", "", {}, {}, "127.0.0.1:8080", "", "assets", "kucheh-server-state", true},
      {"a file named on the command line",
       R"({"listen": "0.0.0.0:9000", "database": "postgresql://kucheh@db/kucheh", "data": "/srv/data", "state": "/var/lib/k", "accessLog": false})",
       {}, {"--config", file}, "0.0.0.0:9000", "postgresql://kucheh@db/kucheh", "/srv/data", "/var/lib/k", false},
      {"a file named by the environment, the environment over it",
       R"({"listen": "0.0.0.0:9000", "data": "/srv/data"})",
       {{"KUCHEH_SERVER_CONFIG", file}, {"KUCHEH_SERVER_LISTEN", "[::1]:7000"}, {"KUCHEH_SERVER_ACCESS_LOG", "0"}},
       {}, "::1:7000", "", "/srv/data", "kucheh-server-state", false},
      {"the command line over both",
       R"({"database": "postgresql://a@file/x"})",
       {{"KUCHEH_SERVER_DATABASE", "postgresql://a@env/x"}, {"KUCHEH_SERVER_STATE", "/env/state"}},
       {"--database", "postgresql://a@args/x", "--config", file, "--port", "81", "--access-log"},
       "127.0.0.1:81", "postgresql://a@args/x", "assets", "/env/state", true},
      {"--listen, then --host over its half", "", {}, {"--listen", "10.0.0.2:0", "--host", "10.0.0.3"},
       "10.0.0.3:0", "", "assets", "kucheh-server-state", true},
  };
  for (const ConfigCase& c : cases) {
    // A file left by an earlier case stays in the folder, but it is read only when --config or
    // KUCHEH_SERVER_CONFIG names it, so the last case still gets the defaults.
    if (!c.file.empty()) std::ofstream(file, std::ios::trunc) << c.file;
    server::ServerConfig defaults;
    // The caller's defaults are the lowest layer; the data folder is given here, and the other
    // values are the ones ServerConfig starts with.
    defaults.dataFolder = "assets";
    std::string error;
    auto config = server::ReadServerConfig(
        c.args, [&](const char* name) -> const char* {
          auto it = c.environment.find(name);
          return it == c.environment.end() ? nullptr : it->second.c_str();
        },
        defaults, &error);
    ASSERT_TRUE(config) << c.what << ": " << error;
    EXPECT_EQ(config->host + ":" + std::to_string(config->port), c.listen) << c.what;
    EXPECT_EQ(config->database, c.database) << c.what;
    EXPECT_EQ(config->dataFolder, c.data) << c.what;
    EXPECT_EQ(config->stateFolder, c.state) << c.what;
    EXPECT_EQ(config->accessLog, c.accessLog) << c.what;
  }
}

// A single bad setting makes the whole read fail, with no partly filled config returned. A
// misspelt key such as "databse" is an error too, since ignoring it would start the server on a
// default without a word.
TEST(ServerConfig, WhatCannotBeReadIsRefusedSayingWhere) {
  testsupport::TempFolder folder{"kucheh-config"};
  const std::string file = (folder / "server.json").string();
  struct Case {
    std::string file;
    std::map<std::string, std::string> environment;
    std::vector<std::string> args;
    // A part of the error text that leads the reader to the source: the file, the key, the
    // variable or the argument.
    const char* says;
  };
  const Case cases[] = {
      {"{broken", {}, {"--config", file}, "server.json"},
      {R"({"listen": "8080"})", {}, {"--config", file}, "\"listen\" is HOST:PORT"},
      {R"({"databse": "postgresql://x"})", {}, {"--config", file}, "\"databse\" is not a setting"},
      {R"({"accessLog": "yes"})", {}, {"--config", file}, "\"accessLog\" is true or false"},
      {"", {}, {"--config", (folder / "missing.json").string()}, "missing.json: no such file"},
      {"", {{"KUCHEH_SERVER_LISTEN", "localhost:99999"}}, {}, "KUCHEH_SERVER_LISTEN"},
      {"", {{"KUCHEH_SERVER_ACCESS_LOG", "maybe"}}, {}, "KUCHEH_SERVER_ACCESS_LOG"},
      {"", {}, {"--port", "http"}, "--port needs a number"},
      {"", {}, {"--listen", ":80"}, "--listen needs HOST:PORT"},
      {"", {}, {"--database"}, "--database needs a value"},
      {"", {}, {"--verbose"}, "unknown argument \"--verbose\""},
  };
  for (const Case& c : cases) {
    // Written for each case, even when the text is empty, so nothing from the case before remains;
    // cases without --config do not read it.
    std::ofstream(file, std::ios::trunc) << c.file;
    std::string error;
    auto config = server::ReadServerConfig(
        c.args, [&](const char* name) -> const char* {
          auto it = c.environment.find(name);
          return it == c.environment.end() ? nullptr : it->second.c_str();
        },
        {}, &error);
    EXPECT_FALSE(config) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "wanted \"" << c.says << "\" in: " << error;
  }
}

}  // namespace
