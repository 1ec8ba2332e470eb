// kucheh-server as a deployment runs it, on loopback: N simulated players (log in, title data,
// the server's time, a gift dial, two analytics batches of five events, log in again), each
// request to the next server in turn as a load balancer sends them, against
//   - one server program on SQLite (the default, one machine's worth),
//   - one server program on PostgreSQL,
//   - two server programs on one PostgreSQL,
//   - the same two, one of them killed a third of the way through.
// For each: requests a second, the p50 and p99 of their round trips, and the checks a
// deployment owes its players: no answer wrong, no analytics event lost, no gift past its
// limits. PostgreSQL is a throwaway server of Debian's postgresql with its commits synced
// (tests/postgres/throwaway_postgres.sh), on the same disk as SQLite's file.
//
// Bounded in count: KUCHEH_BENCH_PLAYERS players (2,000 by default) from KUCHEH_BENCH_CLIENTS
// clients at once (32); KUCHEH_BENCH_DIR chooses the disk (the system's temporary folder).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/json.h"
#include "platform/records/record_store.h"
#include "player_load.h"

namespace {

namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

struct Figures {
  std::string name;
  long requests = 0;
  double seconds = 0, p50 = 0, p99 = 0;
  long wrong = 0, unanswered = 0, retried = 0, lost = 0, doubled = 0, gifts = 0, giftLimit = 0, storedUses = 0;
  std::string problem;
};

void Print(const Figures& f) {
  std::printf("%-34s %8ld %7.2f %9.0f %8.2f %8.2f %6ld %6ld %6ld %5ld %6ld  %ld/%ld (stored %ld)\n", f.name.c_str(), f.requests,
              f.seconds, f.requests / f.seconds, f.p50, f.p99, f.wrong, f.unanswered, f.retried, f.lost, f.doubled, f.gifts,
              f.giftLimit, f.storedUses);
  if (!f.problem.empty()) std::printf("    first wrong answer: %s\n", f.problem.c_str());
  std::fflush(stdout);
}

// One run: fresh records, `servers` programs, the players; `killOne` kills the first a third
// of the way through.
Figures Run(const std::string& name, const fs::path& folder, const std::string& database, int servers, bool killOne,
            const playerload::Settings& settings) {
  fs::remove_all(folder / "state");
  std::vector<std::string> args = {"--data", (folder / "data").string(), "--state", (folder / "state").string()};
  if (!database.empty()) args.insert(args.end(), {"--database", database});
  std::vector<std::unique_ptr<playerload::ServerProcess>> programs;
  std::vector<int> ports;
  for (int i = 0; i < servers; ++i) {
    programs.push_back(std::make_unique<playerload::ServerProcess>(KUCHEH_SERVER_PROGRAM, args));
    ports.push_back(programs.back()->port());
  }
  playerload::Outcome outcome;
  std::atomic<bool> killed{false};
  playerload::RunPlayers(
      settings, [&] { return ports; }, outcome,
      [&](int finished) {
        if (killOne && finished == settings.players / 3 && !killed.exchange(true)) programs[0]->Kill();
      });
  Figures f;
  f.name = name;
  f.requests = outcome.requests - outcome.retried;
  f.seconds = outcome.seconds;
  f.p50 = outcome.Percentile(0.50);
  f.p99 = outcome.Percentile(0.99);
  f.wrong = outcome.wrong;
  f.unanswered = outcome.unanswered;
  f.retried = outcome.retried;
  f.gifts = outcome.gifts;
  f.giftLimit = settings.players / 2;
  if (!outcome.problems.empty()) f.problem = outcome.problems.front();
  for (auto& p : programs) p->Terminate();
  std::string error;
  auto records = database.empty() ? platform::RecordStore::Open(folder / "state" / "server.db", &error)
                                  : platform::RecordStore::OpenPostgres(database, &error);
  if (!records) throw std::runtime_error(error);
  std::multiset<std::string> kept;
  for (const std::string& line : records->Lines("analytics")) {
    auto json = platform::Json::Parse(line, &error);
    if (json && json->Find("id")) kept.insert(json->Find("id")->AsString());
  }
  for (int p = 0; p < settings.players; ++p) {
    for (int e = 0; e < settings.batchesPerPlayer * settings.eventsPerBatch; ++e) {
      const size_t n = kept.count(playerload::EventId(p, e));
      if (n == 0) ++f.lost;
      if (n > 1) ++f.doubled;
    }
  }
  f.storedUses = std::atol(records->Find("gift-uses", settings.code).value_or("0").c_str());
  return f;
}

// A database of its own on the throwaway server.
std::string FreshDatabase(const std::string& server, const std::string& name) {
  const std::string command = "PGOPTIONS=--client-min-messages=warning psql -q '" + server + "' -c 'DROP DATABASE IF EXISTS " + name + "' -c 'CREATE DATABASE " + name + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the database " + name);
  const std::string first = "postgresql:///postgres?";
  return "postgresql:///" + name + "?" + server.substr(first.size());
}

}  // namespace

int main() {
  const char* dir = std::getenv("KUCHEH_BENCH_DIR");
  const fs::path base = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
  const fs::path folder = base / ("kucheh-scale-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder / "data" / "titles");
  playerload::Settings settings;
  settings.players = FromEnvironment("KUCHEH_BENCH_PLAYERS", 2000);
  settings.threads = FromEnvironment("KUCHEH_BENCH_CLIENTS", 32);
  std::ofstream(folder / "data" / "titles" / "KUCHEH.json") << R"({"titleData": {"DiscountPrice": "1", "Nowruz": "1"}})";
  std::ofstream(folder / "data" / "gifts.json")
      << R"({"codes": {")" << settings.code << R"(": {"uses": )" << settings.players / 2
      << R"(, "gifts": [{"kind": "coins", "amount": 7, "reason": "هفت"}]}}})";

  const std::string script = KUCHEH_THROWAWAY_POSTGRES;
  const std::string postgresFolder = (folder / "postgres").string();
  setenv("KUCHEH_POSTGRES_FSYNC", "on", 1);
  const bool postgres = std::system((script + " start " + postgresFolder + " >/dev/null").c_str()) == 0 &&
                        fs::exists(fs::path(postgresFolder) / "address");
  std::string server;
  if (postgres) std::getline(std::ifstream(fs::path(postgresFolder) / "address"), server);

  std::printf("kucheh-server on loopback: %d players (%d requests each) from %d clients at once, in %s\n", settings.players,
              4 + settings.batchesPerPlayer + 1, settings.threads, base.string().c_str());
  std::printf("%-34s %8s %7s %9s %8s %8s %6s %6s %6s %5s %6s  %s\n", "servers and records", "requests", "seconds", "req/s",
              "p50 ms", "p99 ms", "wrong", "unansd", "resent", "lost", "twice", "gifts given/limit");
  int faults = 0;
  auto report = [&](const Figures& f) {
    Print(f);
    if (f.wrong || f.unanswered || f.lost || f.gifts > f.giftLimit || f.storedUses > f.giftLimit) ++faults;
  };
  try {
    report(Run("one server, SQLite", folder, "", 1, false, settings));
    if (postgres) {
      report(Run("one server, PostgreSQL", folder, FreshDatabase(server, "one"), 1, false, settings));
      report(Run("two servers, one PostgreSQL", folder, FreshDatabase(server, "two"), 2, false, settings));
      report(Run("two servers, one killed at 1/3", folder, FreshDatabase(server, "killed"), 2, true, settings));
    } else {
      std::printf("PostgreSQL is not installed: its runs are left out\n");
    }
  } catch (const std::exception& e) {
    std::printf("the benchmark failed: %s\n", e.what());
    ++faults;
  }
  std::system((script + " stop " + postgresFolder).c_str());
  fs::remove_all(folder);
  return faults == 0 ? 0 : 1;
}
