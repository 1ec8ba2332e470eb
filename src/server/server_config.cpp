/*
 * Builds the server's settings in layers, each written over the one before: the caller's defaults,
 * the JSON file, the environment, then the command line. ReadServerConfig runs the layers in that
 * order on its own copy of the config, and the first bad setting ends it with nothing returned and
 * `error` set. The address and port readers are shared by the layers, so a listen address follows
 * the same rules wherever it is given.
 */
#include "server/server_config.h"

#include <algorithm>
#include <charconv>

#include "platform/json.h"
#include "server/data_file.h"

namespace server {

const char* const kServerUsage =
    "usage: kucheh-server [--config FILE] [--listen HOST:PORT] [--database ADDRESS] [--data DIR] [--state DIR]\n"
    "                     [--import-content]\n"
    "  --config FILE      settings in JSON: listen, database, data, state, accessLog (env KUCHEH_SERVER_CONFIG)\n"
    "  --listen HOST:PORT the address to listen on (default 127.0.0.1:8080; port 0 picks a free one;\n"
    "                     env KUCHEH_SERVER_LISTEN); --host HOST and --port N set each half\n"
    "  --database ADDRESS the records in PostgreSQL, postgresql://USER@HOST:PORT/DBNAME, with the password\n"
    "                     in PGPASSWORD or ~/.pgpass (env KUCHEH_SERVER_DATABASE; default: SQLite in --state)\n"
    "  --data DIR         the content it serves (default: the game's assets/server; env KUCHEH_SERVER_DATA),\n"
    "                     read into the records at a start when they hold none\n"
    "  --import-content   read the data folder's content into the records and end, for every server on\n"
    "                     them to serve from its next request on; a broken file is refused, nothing written\n"
    "  --state DIR        where SQLite keeps the records (default ./kucheh-server-state; env KUCHEH_SERVER_STATE)\n"
    "  --access-log, --no-access-log\n"
    "                     one JSON line a request on standard output (default on; env KUCHEH_SERVER_ACCESS_LOG=0|1)\n";

namespace {

// from_chars stops at the first character that is not part of the number, so the end is compared
// too: "80x" is refused, as is empty text. `port` is left alone on failure.
bool ReadListenPort(const std::string& text, int* port) {
  int value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return false;
  *port = value;
  return true;
}

// The result tells whether the word was understood; the setting itself goes to `out`, which an
// unknown word leaves as it was.
bool ReadOnOff(const std::string& text, bool* out) {
  if (text == "1" || text == "true" || text == "on") return (*out = true), true;
  if (text == "0" || text == "false" || text == "off") return (*out = false), true;
  return false;
}

// Settings are applied as they are met, so a failure can leave `config` partly changed. That does
// no harm here because ReadServerConfig then drops its copy.
bool ApplyConfigFile(const std::filesystem::path& file, ServerConfig* config, std::string* error) {
  const DataFile read = ReadDataFile(file);
  if (!read.read()) {
    *error = read.absent() ? file.string() + ": no such file" : read.error;
    return false;
  }
  std::string why;
  auto json = platform::Json::Parse(read.text, &why);
  if (!json || !json->IsObject()) {
    *error = file.string() + ": " + (json ? std::string("expected a JSON object") : why);
    return false;
  }
  for (const auto& [key, value] : json->AsObject()) {
    const std::string where = file.string() + ": \"" + key + "\"";
    // The one setting that is true or false, so it is handled before the check that demands text
    // of the rest.
    if (key == "accessLog") {
      if (!value.IsBool()) return (*error = where + " is true or false"), false;
      config->accessLog = value.AsBool();
      continue;
    }
    if (!value.IsString()) return (*error = where + " is a text"), false;
    const std::string& text = value.AsString();
    if (key == "listen") {
      if (!ReadListenAddress(text, &config->host, &config->port)) return (*error = where + " is HOST:PORT"), false;
    } else if (key == "database") {
      config->database = text;
    } else if (key == "data") {
      config->dataFolder = text;
    } else if (key == "state") {
      config->stateFolder = text;
    } else {
      // A misspelt setting would otherwise be left out without a word.
      *error = where + " is not a setting (listen, database, data, state, accessLog)";
      return false;
    }
  }
  return true;
}

bool ApplyConfigEnvironment(const Environment& environment, ServerConfig* config, std::string* error) {
  auto get = [&](const char* name) -> std::optional<std::string> {
    const char* value = environment(name);
    // A variable set to nothing counts as unset, so an empty KUCHEH_SERVER_DATABASE does not clear
    // a database named in the file.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
  };
  if (auto listen = get("KUCHEH_SERVER_LISTEN")) {
    if (!ReadListenAddress(*listen, &config->host, &config->port)) {
      return (*error = "KUCHEH_SERVER_LISTEN is HOST:PORT, not \"" + *listen + "\""), false;
    }
  }
  if (auto database = get("KUCHEH_SERVER_DATABASE")) config->database = *database;
  if (auto data = get("KUCHEH_SERVER_DATA")) config->dataFolder = *data;
  if (auto state = get("KUCHEH_SERVER_STATE")) config->stateFolder = *state;
  if (auto log = get("KUCHEH_SERVER_ACCESS_LOG")) {
    if (!ReadOnOff(*log, &config->accessLog)) return (*error = "KUCHEH_SERVER_ACCESS_LOG is 0 or 1"), false;
  }
  return true;
}

}  // namespace

// The last colon parts host from port, because an IPv6 host has colons of its own: "[::1]:8080"
// gives "::1" and 8080. ":8080" is refused for want of a host.
bool ReadListenAddress(const std::string& text, std::string* host, int* port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string name = text.substr(0, colon);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  // Only a full outer pair of brackets was taken off above, so one still here, as in "[::1:80",
  // means a malformed host.
  if (name.empty() || name.find_first_of(" []") != std::string::npos) return false;
  int number = 0;
  // Both results are written only after host and port have passed, so a refused address leaves the
  // earlier setting whole.
  if (!ReadListenPort(text.substr(colon + 1), &number)) return false;
  *host = name;
  *port = number;
  return true;
}

// `config` comes in by value holding the defaults, so the caller's own object stays unchanged
// whatever happens here.
std::optional<ServerConfig> ReadServerConfig(const std::vector<std::string>& args, const Environment& environment,
                                             ServerConfig config, std::string* error) {
  // The file first, wherever its option stands, so the rest counts over it.
  std::optional<std::string> file;
  // --config wins over KUCHEH_SERVER_CONFIG, and the last --config wins over earlier ones.
  if (const char* named = environment("KUCHEH_SERVER_CONFIG"); named && *named) file = named;
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--config") file = args[i + 1];
  }
  if (file && !ApplyConfigFile(*file, &config, error)) return std::nullopt;
  if (!ApplyConfigEnvironment(environment, &config, error)) return std::nullopt;
  // --config is listed although its file is already applied: the loop below must still accept it
  // and step over its value.
  static const char* const kWithValue[] = {"--config", "--listen", "--database", "--data", "--state", "--host", "--port"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help ends the reading at once, so arguments after it are not checked. The file and the
    // environment were read earlier, and an error there comes first.
    if (a == "--help" || a == "-h") {
      config.help = true;
      return config;
    }
    if (a == "--import-content") {
      config.importContent = true;
      continue;
    }
    if (a == "--access-log" || a == "--no-access-log") {
      config.accessLog = a == "--access-log";
      continue;
    }
    if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue)) {
      *error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      *error = a + " needs a value";
      return std::nullopt;
    }
    // Moves past the value, so the next turn starts at the following option.
    const std::string& v = args[++i];
    if (a == "--listen" && !ReadListenAddress(v, &config.host, &config.port)) {
      *error = "--listen needs HOST:PORT, not \"" + v + "\"";
      return std::nullopt;
    }
    if (a == "--port" && !ReadListenPort(v, &config.port)) {
      *error = "--port needs a number from 0 to 65535, not \"" + v + "\"";
      return std::nullopt;
    }
    // Options take effect in the order given: "--listen a:1 --port 2" ends as host a and port 2,
    // while the reverse order ends with port 1.
    if (a == "--host") config.host = v;
    if (a == "--database") config.database = v;
    if (a == "--data") config.dataFolder = v;
    if (a == "--state") config.stateFolder = v;
  }
  return config;
}

}  // namespace server
