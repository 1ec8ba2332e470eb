// The server's record store: changes queued from many threads are written together, each kept
// or dropped whole, and none is lost when the store closes.

#include "platform/records/record_store.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "../support/postgres_database.h"
#include "../support/temp_folder.h"

namespace {

using Records = platform::RecordStore::Records;

struct Outcome {
  bool kept = false;
  std::string error;
};

class QueuedChanges : public ::testing::Test {
 protected:
  // SQLite in the test's folder, or the test's own PostgreSQL database in the run against it.
  std::unique_ptr<platform::RecordStore> Open() {
    std::string error;
    const std::string& database = records.Address();
    auto store = database.empty() ? platform::RecordStore::Open(folder / "server.db", &error)
                                  : platform::RecordStore::OpenPostgres(database, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  testsupport::TempFolder folder{"kucheh-records"};
  testsupport::TestRecordsDatabase records;
};

TEST_F(QueuedChanges, EachIsKeptOrDroppedWholeBesideTheOthersOfItsBatch) {
  auto store = Open();
  // Kept; declined after writing; failing after writing; kept again: the batch is one
  // transaction, yet only the first and last leave anything.
  std::vector<std::function<bool(Records&)>> changes = {
      [](Records& r) { return r.Put("k", "a", "1") && r.Append("lines", "a1") && r.Append("lines", "a2"); },
      [](Records& r) {
        r.Put("k", "b", "1");
        r.Append("lines", "b1");
        return false;
      },
      [](Records& r) -> bool {
        r.Put("k", "c", "1");
        throw std::runtime_error("broken change");
      },
      [](Records& r) { return r.Put("k", "a", "2") && r.Append("lines", "d1"); },
  };
  std::vector<std::promise<Outcome>> outcomes(changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    store->TransactLater(changes[i], [&, i](bool kept, const std::string& error) { outcomes[i].set_value({kept, error}); });
  }
  std::vector<Outcome> got;
  for (auto& o : outcomes) got.push_back(o.get_future().get());
  EXPECT_TRUE(got[0].kept);
  EXPECT_FALSE(got[1].kept);
  EXPECT_EQ(got[1].error, "") << "declining is the change's own choice, not a fault";
  EXPECT_FALSE(got[2].kept);
  EXPECT_NE(got[2].error.find("broken change"), std::string::npos) << got[2].error;
  EXPECT_TRUE(got[3].kept);
  EXPECT_EQ(store->Find("k", "a"), "2");
  EXPECT_EQ(store->Find("k", "b"), std::nullopt);
  EXPECT_EQ(store->Find("k", "c"), std::nullopt);
  EXPECT_EQ(store->Lines("lines"), (std::vector<std::string>{"a1", "a2", "d1"}));
}

TEST_F(QueuedChanges, CountsFromManyThreadsAddUpAndWhatIsQueuedAtCloseIsWritten) {
  std::atomic<int> kept{0};
  {
    auto store = Open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < 50; ++i) {
          store->TransactLater(
              [](Records& r) {
                const auto now = r.Find("count", "all");
                return r.Put("count", "all", std::to_string((now ? std::stoi(*now) : 0) + 1));
              },
              [&](bool ok, const std::string&) { kept += ok ? 1 : 0; });
        }
      });
    }
    for (auto& t : threads) t.join();
    // Closed with changes still queued: the store writes them before it goes.
  }
  EXPECT_EQ(kept, 400) << "every change was answered, kept";
  auto reopened = Open();
  EXPECT_EQ(reopened->Find("count", "all"), "400");
}

// Two stores on one database, as two server processes behind a load balancer: a count read and
// written by both at once from many threads loses no step, and an account made by both at once
// is one account.
TEST_F(QueuedChanges, TwoStoresOnOneDatabaseTakeTurnsWithEveryCount) {
  auto first = Open();
  auto second = Open();
  std::atomic<int> kept{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    platform::RecordStore* store = t % 2 ? first.get() : second.get();
    threads.emplace_back([&, store] {
      for (int i = 0; i < 40; ++i) {
        auto count = [](Records& r) {
          const auto now = r.Find("count", "all");
          return r.Put("count", "all", std::to_string((now ? std::stoi(*now) : 0) + 1));
        };
        if (i % 4 == 0) {
          std::string error;
          if (store->Transact(count, &error)) ++kept;
        } else {
          std::promise<bool> done;
          store->TransactLater(count, [&](bool ok, const std::string&) { done.set_value(ok); });
          kept += done.get_future().get() ? 1 : 0;
        }
      }
    });
  }
  std::vector<std::string> accounts(16);
  for (int t = 0; t < 16; ++t) {
    platform::RecordStore* store = t % 2 ? first.get() : second.get();
    threads.emplace_back([&, store, t] {
      bool created = false;
      std::string error;
      accounts[t] = store->FindOrAdd("account", "KUCHEH/same", [t] { return "player" + std::to_string(t); }, &created, &error).value_or("");
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(kept, 320);
  EXPECT_EQ(first->Find("count", "all"), "320");
  EXPECT_EQ(second->Find("count", "all"), "320");
  for (const std::string& account : accounts) EXPECT_EQ(account, accounts[0]) << "one account, however many ask";
  EXPECT_FALSE(accounts[0].empty());
}

TEST_F(QueuedChanges, TheDatabaseIsAtTheCurrentSchemaAndAnswersItsCheck) {
  auto store = Open();
  EXPECT_EQ(store->SchemaVersion(), platform::RecordStore::CurrentSchemaVersion());
  std::string error;
  EXPECT_TRUE(store->Check(&error)) << error;
  EXPECT_EQ(store->name().find("password"), std::string::npos);
}

// A server's SQLite file from before its schema had versions is taken on as it is, its records
// kept; a file a newer server has brought past this build's version is refused, not misread.
TEST(RecordSchema, AnOldSqliteFileIsMigratedWithItsRecordsAndANewerOneIsRefused) {
  testsupport::TempFolder folder{"kucheh-schema"};
  const auto file = folder / "server.db";
  auto exec = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  };
  // The schema as the server made it before versions.
  exec("CREATE TABLE records (kind TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (kind, key));"
       "CREATE TABLE lines (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, line TEXT NOT NULL);"
       "INSERT INTO records VALUES ('account', 'KUCHEH/a', 'P1');"
       "INSERT INTO lines (kind, line) VALUES ('analytics', '{}');");
  std::string error;
  {
    auto store = platform::RecordStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->SchemaVersion(), platform::RecordStore::CurrentSchemaVersion());
    EXPECT_EQ(store->Find("account", "KUCHEH/a"), "P1");
    EXPECT_EQ(store->Lines("analytics"), std::vector<std::string>{"{}"});
  }
  exec(("PRAGMA user_version = " + std::to_string(platform::RecordStore::CurrentSchemaVersion() + 1)).c_str());
  EXPECT_EQ(platform::RecordStore::Open(file, &error), nullptr);
  EXPECT_NE(error.find("newer than this server's"), std::string::npos) << error;
}

// The same for PostgreSQL, and two servers opening one new database at once make its schema
// once between them.
TEST(RecordSchema, ServersStartingTogetherOnANewPostgresDatabaseMigrateItOnceAndANewerOneIsRefused) {
  testsupport::TestRecordsDatabase records;
  if (!testsupport::AgainstPostgres()) GTEST_SKIP() << "run against PostgreSQL only";
  const std::string database = records.Address();
  if (database.empty()) return;  // skipped: PostgreSQL is not installed
  std::vector<std::unique_ptr<platform::RecordStore>> stores(4);
  std::vector<std::string> errors(stores.size());
  std::vector<std::thread> starting;
  for (size_t i = 0; i < stores.size(); ++i) {
    starting.emplace_back([&, i] { stores[i] = platform::RecordStore::OpenPostgres(database, &errors[i]); });
  }
  for (auto& s : starting) s.join();
  for (size_t i = 0; i < stores.size(); ++i) {
    ASSERT_TRUE(stores[i]) << errors[i];
    EXPECT_EQ(stores[i]->SchemaVersion(), platform::RecordStore::CurrentSchemaVersion());
  }
  // Past this build's version, as a newer server would leave it.
  std::string error;
  ASSERT_TRUE(stores[0]->Transact([](Records&) { return true; }, &error)) << error;
  PGconn* conn = PQconnectdb(database.c_str());
  PGresult* result = PQexec(conn, "INSERT INTO schema_migrations (version, why) VALUES (1000, 'from the future')");
  EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
  PQclear(result);
  PQfinish(conn);
  EXPECT_EQ(platform::RecordStore::OpenPostgres(database, &error), nullptr);
  EXPECT_NE(error.find("newer than this server's"), std::string::npos) << error;
  EXPECT_EQ(platform::RecordStore::OpenPostgres("postgresql:///nosuchdatabase?host=/nonexistent&password=hunter2", &error), nullptr);
  EXPECT_EQ(error.find("hunter2"), std::string::npos) << "a password never reaches an error: " << error;
}

}  // namespace
