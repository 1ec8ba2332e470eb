/*
 * Runs the game's HTTP services over one record store: login, title data, remote configuration,
 * gifts, promotion, analytics, time and health. Start builds the pieces in a fixed order: the
 * records, the StoredContent that reads through them, the data folder's content, the routes and
 * last the listening port. Handlers keep `this` or references to its members, so serving has to
 * end before those members go. Plain handlers return their answer, while the analytics handler
 * passes a change to the store and replies from its callback.
 */
#include "server/kucheh_server.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <system_error>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/services/service_paths.h"
#include "platform/utf8.h"
#include "server/promotion_route.h"
#include "server/gift_route.h"

namespace server {

namespace paths = platform::services;
using platform::Json;
using platform::http::ServerRequest;
using platform::http::ServerResponse;

namespace {

constexpr const char* kJson = "application/json";
// What one analytics batch may hold: the game sends at most 100 events of a few hundred bytes
// in one; a larger batch is refused before it is read, and never holds a writer for long.
constexpr size_t kMostEventsPerBatch = 1000;
constexpr size_t kMostBatchBytes = 512 * 1024;

// `why` may repeat the client's own text, as in unknown title "x", so the body is built through
// Json, which escapes the quotes, and not by joining strings.
ServerResponse Refuse(int status, const std::string& why) {
  Json body = Json::MakeObject();
  body.Set("error", why);
  return {status, body.Dump(), kJson};
}

ServerResponse Answer(const Json& body) { return {200, body.Dump(), kJson}; }

// The request's JSON object, or the refusal to send instead.
std::optional<Json> BodyObject(const ServerRequest& request, ServerResponse* refusal) {
  // `refusal` is written only when nothing is returned, so a caller sends it on exactly in that
  // case. A body such as [1] parses but is not an object, which is why there are two messages.
  std::string error;
  auto json = Json::Parse(request.body, &error);
  if (!json || !json->IsObject()) {
    *refusal = Refuse(400, json ? "the request must be a JSON object" : "the request is not JSON: " + error);
    return std::nullopt;
  }
  return json;
}

// A missing field and one that is not a string both come back as empty text. Login therefore
// treats {"customId":5} like a request with no customId and answers 400.
std::string TextField(const Json& body, const char* key) {
  const Json* value = body.Find(key);
  return value && value->IsString() ? value->AsString() : std::string();
}

// Sixteen hexadecimal digits, one from each draw; 16 divides the generator's range, so every digit
// is equally likely. The generator belongs to its thread, so handlers on different threads can
// draw without a lock.
std::string NewPlayerId() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  for (int i = 0; i < 16; ++i) id += kHex[random() % 16];
  return id;
}

Json ToJson(const TextMap& map) {
  Json out = Json::MakeObject();
  for (const auto& [key, value] : map) out.Set(key, value);
  return out;
}

}  // namespace

// The limits are read from options_, because the parameter has been moved from by then. This
// relies on options_ being declared before http_ in the class. state_ and content_ stay null until
// Start fills them.
KuchehServer::KuchehServer(Options options)
    : options_(std::move(options)), http_(options_.limits) {}

// Handlers use state_ and content_, so the HTTP server is stopped while both still exist. This
// also runs when Start gives up after making the object.
KuchehServer::~KuchehServer() { Stop(); }

// An empty address chooses SQLite's server.db in the state folder. Text that is neither empty nor
// a PostgreSQL address is refused here, so a mistyped address does not quietly become a local
// file.
std::unique_ptr<platform::RecordStore> KuchehServer::OpenRecords(const Options& options, std::string* error) {
  if (options.database.empty()) return platform::RecordStore::Open(options.stateFolder / "server.db", error);
  if (platform::RecordStore::IsPostgresAddress(options.database)) return platform::RecordStore::OpenPostgres(options.database, error);
  *error = "the database address is \"postgresql://...\" (or none, for SQLite in the state folder)";
  return nullptr;
}

std::unique_ptr<KuchehServer> KuchehServer::Start(Options options, std::string* error) {
  // With an error code, is_directory does not throw: a folder that is missing or cannot be
  // examined simply counts as not a folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dataFolder, ec)) {
    *error = "the server's data folder " + options.dataFolder.string() + " is not a folder";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it. `options` is moved from here on;
  // everything below reads server->options_.
  std::unique_ptr<KuchehServer> server(new KuchehServer(std::move(options)));
  server->state_ = OpenRecords(server->options_, error);
  if (!server->state_) return nullptr;
  // StoredContent is given the open store, so this comes after the null check on state_.
  server->content_ = std::make_unique<StoredContent>(*server->state_);
  std::string why;
  // The `server::` prefix is needed: inside the class the plain name finds the member
  // ImportContent, which hides the free function.
  if (!server::ImportContent(*server->state_, server->options_.dataFolder, server->options_.importContent, &why)) {
    *error = "the data folder's content is not taken: " + why;
    return nullptr;
  }
  if (server->options_.accessLog) server->http_.OnAccess(server->options_.accessLog);
  // Routes are registered before the port opens, so the first request already finds all of them.
  server->Route();
  // The configured port may be 0 for a free one, so the port really taken is kept in port_. A
  // result of 0 means that listening failed.
  server->port_ = server->http_.Start(server->options_.host, server->options_.port, error);
  if (server->port_ == 0) return nullptr;
  return server;
}

// A title counts as known once the content has an entry for it, even one that holds no data.
bool KuchehServer::HasTitle(const std::string& titleId) const {
  std::string error;
  const auto held = content_->Current(&error);
  return held && held->titles.contains(titleId);
}

// Uses the port that http_.Start returned, not options_.port, which may be 0.
std::string KuchehServer::url() const { return "http://" + options_.host + ":" + std::to_string(port_); }

// "analytics" is the kind the analytics route appends under; the two names must stay the same.
std::vector<std::string> KuchehServer::CollectedEvents() const { return state_->Lines("analytics"); }

void KuchehServer::Stop() { http_.Stop(); }

// Imports with ImportWhen::Always, whatever options_.importContent chose for the start, since this
// call is an explicit request for the folder's content.
std::optional<ImportResult> KuchehServer::ImportContent(std::string* error) {
  return server::ImportContent(*state_, options_.dataFolder, ImportWhen::Always, error);
}

bool KuchehServer::Drain(std::chrono::milliseconds patience) { return http_.Drain(patience); }

// The time is split into whole seconds and a remainder: 1767555000123 becomes 2026-01-04T19:30:00
// and .123. gmtime_r fills a local struct, so threads logging at once do not share a buffer.
std::string AccessLogLine(const platform::http::AccessRecord& record, int64_t unixMilliseconds) {
  const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMilliseconds % 1000));
  Json line = Json::MakeObject();
  line.Set("time", std::string(time));
  line.Set("method", record.method);
  line.Set("path", record.path);
  line.Set("status", static_cast<int64_t>(record.status));
  line.Set("bytes", static_cast<int64_t>(record.bytes));
  // Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
  line.Set("ms", std::round(record.milliseconds * 1000) / 1000);
  line.Set("client", record.client);
  return line.Dump();
}

// Called once by Start, after state_ and content_ are set, since both are dereferenced here.
void KuchehServer::Route() {
  RoutePromotion(http_, *content_, options_.dataFolder);
  RouteGifts(http_, *content_, *state_);

  http_.Get(paths::kPingPath, [](const ServerRequest&) { return ServerResponse{200, "kucheh-server"}; });

  // A load balancer sends no more players to a server that is stopping or cannot reach its
  // records; the reason is logged, not told.
  http_.Get(paths::kHealthPath, [this](const ServerRequest&) {
    // Asked first, so a stopping server answers without a call to the records.
    if (http_.stopping()) return ServerResponse{503, "stopping"};
    std::string error;
    if (!state_->Check(&error)) {
      platform::Log("server: health: the records do not answer: " + error);
      return ServerResponse{503, "the records do not answer"};
    }
    return ServerResponse{200, "ok"};
  });

  http_.Get(paths::kTimePath, [this](const ServerRequest&) {
    return ServerResponse{200, std::to_string(options_.now())};
  });

  http_.Get(paths::kRemoteConfigPath, [this](const ServerRequest&) {
    std::string error;
    // The content is asked for on each request and not kept in the handler, so an import shows
    // without a restart.
    const auto held = content_->Current(&error);
    if (!held) {
      platform::Log("server: " + error);
      return Refuse(500, "the remote configuration is broken");
    }
    return Answer(ToJson(held->remoteConfig));
  });

  http_.Post(paths::kLoginPath, [this](const ServerRequest& request) {
    ServerResponse refusal;
    auto body = BodyObject(request, &refusal);
    if (!body) return refusal;
    const std::string titleId = TextField(*body, "titleId");
    const std::string customId = TextField(*body, "customId");
    if (!HasTitle(titleId)) return Refuse(404, "unknown title \"" + titleId + "\"");
    if (customId.empty() || customId.size() > 200) return Refuse(400, "a custom id of 1 to 200 characters is needed");
    // Kept as text in either database, so it is refused here alike, not by PostgreSQL alone.
    if (!platform::IsValidUtf8(customId)) return Refuse(400, "a custom id is UTF-8 text");
    const Json* create = body->Find("createAccount");
    // Only a JSON true allows a new account; a missing field, 1 or "true" means that an existing
    // one must be found.
    const bool mayCreate = create && create->IsBool() && create->AsBool();
    // The title is part of the key, so the same custom id under two titles names two accounts.
    const std::string key = titleId + "/" + customId;
    bool created = false;
    std::string error;
    std::optional<std::string> playerId;
    if (mayCreate) {
      playerId = state_->FindOrAdd("account", key, NewPlayerId, &created, &error);
      if (!playerId) return Refuse(500, "the account cannot be kept: " + error);
    } else {
      // `created` keeps its false here, so a plain lookup reports newlyCreated as false.
      playerId = state_->Find("account", key);
      if (!playerId) return Refuse(404, "no account for this custom id");
    }
    Json answer = Json::MakeObject();
    answer.Set("playerId", *playerId);
    answer.Set("newlyCreated", created);
    return Answer(answer);
  });

  http_.Post(paths::kTitleDataPath, [this](const ServerRequest& request) {
    ServerResponse refusal;
    auto body = BodyObject(request, &refusal);
    if (!body) return refusal;
    std::string error;
    const auto held = content_->Current(&error);
    if (!held) {
      platform::Log("server: " + error);
      return Refuse(500, "the title data cannot be read");
    }
    const std::string titleId = TextField(*body, "titleId");
    const auto title = held->titles.find(titleId);
    if (title == held->titles.end()) return Refuse(404, "unknown title \"" + titleId + "\"");
    // A copy, because `held` is the stored content and the choice of keys below must not change
    // it.
    std::optional<TextMap> data = title->second;
    const Json* keys = body->Find("keys");
    // Without an array of keys the whole title is answered. With data {a, b} and keys ["b", "c",
    // 3] the answer holds b alone: unknown keys and entries that are not text are passed over. An
    // empty array gives an empty object.
    if (keys && keys->IsArray()) {
      TextMap chosen;
      for (const Json& key : keys->AsArray()) {
        if (!key.IsString()) continue;
        if (auto it = data->find(key.AsString()); it != data->end()) chosen.insert(*it);
      }
      data = std::move(chosen);
    }
    Json answer = Json::MakeObject();
    answer.Set("data", ToJson(*data));
    return Answer(answer);
  });

  http_.Post(paths::kCloudFunctionPath, [this](const ServerRequest& request) {
    ServerResponse refusal;
    auto body = BodyObject(request, &refusal);
    if (!body) return refusal;
    if (!HasTitle(TextField(*body, "titleId"))) return Refuse(404, "unknown title");
    const std::string name = TextField(*body, "name");
    // getUTC is the one function there is; it answers the server's clock as a number of
    // milliseconds.
    if (name != "getUTC") return Refuse(404, "no cloud function \"" + name + "\"");
    Json result = Json::MakeObject();
    result.Set("messageValue", static_cast<int64_t>(options_.now()));
    Json answer = Json::MakeObject();
    answer.Set("result", std::move(result));
    return Answer(answer);
  });

  http_.PostDeferred(
      paths::kAnalyticsPath,
      [this](const ServerRequest& request, platform::http::HttpServer::Reply reply) {
        // Every line must be an event object; a batch with a bad line is refused whole, so the
        // sender's retry never stores half of it twice.
        std::vector<std::string> lines;
        size_t start = 0;
        // Each turn takes the text up to the next newline or the end, so the last line needs no
        // newline. "a\n\nb" gives "a", an empty line that is skipped, and "b", after which start
        // is 5, past the size of 4.
        while (start < request.body.size()) {
          size_t end = request.body.find('\n', start);
          if (end == std::string::npos) end = request.body.size();
          std::string line = request.body.substr(start, end - start);
          start = end + 1;
          if (line.empty()) continue;
          // Checked before the line is parsed: 1,000 events pass, and the next line that is not
          // empty refuses the batch.
          if (lines.size() == kMostEventsPerBatch) {
            return reply(Refuse(413, "a batch holds at most " + std::to_string(kMostEventsPerBatch) + " events"));
          }
          std::string error;
          auto json = Json::Parse(line, &error);
          if (!json || !json->IsObject() || !platform::IsValidUtf8(line)) {
            // The number counts the lines that are not empty, starting from 1.
            return reply(Refuse(400, "line " + std::to_string(lines.size() + 1) + " is not an event object in UTF-8"));
          }
          lines.push_back(std::move(line));
        }
        // The whole batch is one change: all of it is kept, or none.
        auto store = [lines = std::move(lines)](platform::RecordStore::Records& records) {
          for (const std::string& line : lines) {
            if (!records.Append("analytics", line)) return false;
          }
          return true;
        };
        // The reply is copied into the callback and sent from there, so the sender hears 204 only
        // once the outcome is known.
        state_->TransactLater(std::move(store), [reply](bool kept, const std::string& error) {
          // `store` returns false only when an append fails, so a batch that was not kept is
          // always an error here.
          if (!kept) return reply(Refuse(500, "events cannot be kept: " + error));
          reply(ServerResponse{204, ""});
        });
      },
      kMostBatchBytes);
}

}  // namespace server
