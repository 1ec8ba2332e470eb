// kucheh-server as a deployment runs it: two server programs on one database (PostgreSQL in
// the run against it, one SQLite file otherwise), players sent to each in turn as a load
// balancer does; one is killed in the middle and the other goes on; a stop asked for
// (SIGTERM) answers the requests already begun. The load is bounded in players, not in time.

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <set>

#include "platform/records/record_store.h"
#include "player_load.h"
#include "service_world.h"

namespace servicetest {
namespace {

namespace paths = platform::services;

class ServerScale : public ServiceWorld {
 protected:
  void SetUp() override {
    Write("gifts.json", R"({"codes": {"777": {"uses": 20, "gifts": [{"kind": "coins", "amount": 7, "reason": "هفت"}]}}})");
    database = records.Address();
  }
  // The program on this test's data and records.
  std::unique_ptr<playerload::ServerProcess> StartProgram() {
    std::vector<std::string> args = {"--data", (folder / "data").string(), "--state", (folder / "state").string()};
    if (!database.empty()) args.insert(args.end(), {"--database", database});
    return std::make_unique<playerload::ServerProcess>(KUCHEH_SERVER_PROGRAM, args);
  }
  std::unique_ptr<platform::RecordStore> OpenRecords() {
    std::string error;
    auto store = database.empty() ? platform::RecordStore::Open(folder / "state" / "server.db", &error)
                                  : platform::RecordStore::OpenPostgres(database, &error);
    if (!store) throw std::runtime_error(error);
    return store;
  }
  std::string database;
};

TEST_F(ServerScale, TwoServersOnOneDatabaseServeEveryPlayerRightThroughOneOfThemBeingKilled) {
  auto first = StartProgram();
  auto second = StartProgram();
  const std::vector<int> ports = {first->port(), second->port()};
  playerload::Settings settings;
  settings.players = 40;
  playerload::Outcome outcome;
  std::atomic<bool> killed{false};
  playerload::RunPlayers(
      settings, [&] { return ports; }, outcome,
      [&](int finished) {
        // A third of the way: the first server is gone at once, mid-request for some players.
        if (finished == settings.players / 3 && !killed.exchange(true)) first->Kill();
      });
  ASSERT_TRUE(killed);
  EXPECT_EQ(outcome.wrong, 0) << (outcome.problems.empty() ? "" : outcome.problems.front());
  EXPECT_EQ(outcome.unanswered, 0) << "the second server answers what the first one no longer can";
  EXPECT_GT(outcome.retried, 0) << "some requests went to the killed server and were sent again";

  // Each player one account; the code's 20 uses given to 20 players, once each.
  std::set<std::string> accounts(outcome.playerIds.begin(), outcome.playerIds.end());
  EXPECT_EQ(accounts.size(), static_cast<size_t>(settings.players));
  EXPECT_EQ(outcome.gifts, 20);
  EXPECT_EQ(outcome.giftsRefused, settings.players - 20);
  auto records = OpenRecords();
  EXPECT_EQ(records->Find("gift-uses", "777"), "20");
  // Every event is kept; one sent again after its server died, answered or not, may be twice.
  std::set<std::string> kept;
  for (const std::string& line : records->Lines("analytics")) {
    std::string error;
    auto json = platform::Json::Parse(line, &error);
    ASSERT_TRUE(json && json->Find("id")) << line;
    kept.insert(json->Find("id")->AsString());
  }
  for (int p = 0; p < settings.players; ++p) {
    for (int e = 0; e < settings.batchesPerPlayer * settings.eventsPerBatch; ++e) {
      EXPECT_TRUE(kept.count(playerload::EventId(p, e))) << playerload::EventId(p, e) << " was lost";
    }
  }
  if (!database.empty()) {
    EXPECT_NE(second->Said().find("records in PostgreSQL"), std::string::npos) << second->Said();
  }
}

// A request whose head has come when the server is asked to stop is answered, and its change
// kept; the server takes no new connection meanwhile and then ends by itself.
TEST_F(ServerScale, AStopAskedForAnswersTheRequestsBegunAndTakesNoNewOnes) {
  auto program = StartProgram();
  const int port = program->port();
  const std::string batch = R"({"kind":"design","id":"in-flight"})" "\n";
  // Half of the body sent before the stop, half after.
  const int fd = rawhttp::Dial(port);
  ASSERT_GE(fd, 0);
  const std::string head = "POST " + std::string(paths::kAnalyticsPath) +
                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-ndjson\r\nContent-Length: " +
                           std::to_string(batch.size()) + "\r\n\r\n";
  ASSERT_TRUE(rawhttp::SendAll(fd, head + batch.substr(0, 10)));
  // An idle kept-alive connection too: it has begun nothing and is simply closed.
  playerload::Connection idle(port);
  ASSERT_EQ(idle.Send("GET", paths::kPingPath, "", "").status, 200);
  // The stop begins once the server no longer takes connections.
  program->SignalStop();
  const auto end = playerload::Clock::now() + std::chrono::seconds(60);
  auto refused = [port] {
    const int probe = rawhttp::Dial(port);
    if (probe >= 0) ::close(probe);
    return probe < 0;
  };
  while (!refused() && playerload::Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(refused()) << "no new connection while stopping";
  ASSERT_TRUE(rawhttp::SendAll(fd, batch.substr(10)));
  const std::string answer = rawhttp::ReadToClose(fd, 60);
  ::close(fd);
  EXPECT_EQ(rawhttp::StatusOf(answer), 204) << answer << program->Said();
  EXPECT_NE(answer.find("close"), std::string::npos) << "told to send nothing more on it: " << answer;
  EXPECT_EQ(program->Wait(), 0) << program->Said();
  EXPECT_NE(program->Said().find("stopped"), std::string::npos) << program->Said();
  EXPECT_EQ(OpenRecords()->Lines("analytics"), std::vector<std::string>{R"({"kind":"design","id":"in-flight"})"});
}

// What an operator reads: one JSON line a request (a refused one too), with no body in it.
TEST_F(ServerScale, TheHealthCheckAnswersWhileTheRecordsDoAndTheAccessLogHasALineARequest) {
  std::mutex mutex;
  std::vector<std::string> lines;
  server::KuchehServer::Options o;
  o.dataFolder = folder / "data";
  o.stateFolder = folder / "state";
  o.database = database;
  o.accessLog = [&](const platform::http::AccessRecord& record) {
    std::lock_guard lock(mutex);
    lines.push_back(server::AccessLogLine(record, 1767555000123));
  };
  std::string error;
  auto kucheh = server::KuchehServer::Start(o, &error);
  ASSERT_TRUE(kucheh) << error;
  playerload::Connection connection(kucheh->port());
  EXPECT_EQ(connection.Send("GET", paths::kHealthPath, "", "").body, "ok");
  EXPECT_EQ(connection.Send("POST", paths::kLoginPath, R"({"titleId":"KUCHEH","customId":"secret-id","createAccount":true})",
                            "application/json").status, 200);
  EXPECT_EQ(connection.Send("GET", "/no/such/place", "", "").status, 404);
  kucheh->Stop();
  ASSERT_EQ(lines.size(), 3u);
  std::string parseError;
  struct Want {
    const char* path;
    int status;
  };
  const Want wanted[] = {{paths::kHealthPath, 200}, {paths::kLoginPath, 200}, {"/no/such/place", 404}};
  for (size_t i = 0; i < lines.size(); ++i) {
    auto json = platform::Json::Parse(lines[i], &parseError);
    ASSERT_TRUE(json && json->IsObject()) << lines[i];
    EXPECT_EQ(json->Find("time")->AsString(), "2026-01-04T19:30:00.123Z");
    EXPECT_EQ(json->Find("path")->AsString(), wanted[i].path);
    EXPECT_EQ(json->Find("status")->AsNumber(), wanted[i].status) << lines[i];
    EXPECT_EQ(json->Find("client")->AsString(), "127.0.0.1");
    EXPECT_GE(json->Find("ms")->AsNumber(), 0);
    EXPECT_EQ(lines[i].find("secret-id"), std::string::npos) << "no request body in the log";
  }
}

// A balancer stops sending players to a server whose database has gone: the check fails with
// 503, naming no more than that, while the server itself goes on answering.
TEST_F(ServerScale, TheHealthCheckFailsOnceTheDatabaseIsGone) {
  if (database.empty()) GTEST_SKIP() << "run against PostgreSQL only: an open SQLite file does not go away";
  StartServer();
  playerload::Connection connection(server->port());
  ASSERT_EQ(connection.Send("GET", paths::kHealthPath, "", "").status, 200);
  // The test's database dropped under the server, its connections ended with it.
  const std::string name = database.substr(std::string("postgresql:///").size(), database.find('?') - std::string("postgresql:///").size());
  PGconn* conn = PQconnectdb(testsupport::ThrowawayPostgres()->c_str());
  PGresult* dropped = PQexec(conn, ("DROP DATABASE " + name + " WITH (FORCE)").c_str());
  ASSERT_EQ(PQresultStatus(dropped), PGRES_COMMAND_OK) << PQresultErrorMessage(dropped);
  PQclear(dropped);
  PQfinish(conn);
  const auto health = connection.Send("GET", paths::kHealthPath, "", "");
  EXPECT_EQ(health.status, 503);
  EXPECT_EQ(health.body, "the records do not answer");
  EXPECT_EQ(connection.Send("GET", paths::kPingPath, "", "").status, 200);
}

}  // namespace
}  // namespace servicetest
