/*
 * Keeps keyed records and appended lines in one SQLite file, over two kinds of connection. Find,
 * FindAll and Check borrow a connection from a small pool, while the rest share one writing
 * connection under dbMutex. A batch calls Run with Begin, which takes that mutex and keeps it
 * until the transaction has ended; in between, the changes work through the object Records
 * returns. Opening has a fixed order: the writing connection creates the file, sets its journal
 * mode and brings the schema up to date, and only then is a pooled connection made.
 */
#include "platform/records/sqlite_records.h"

#include <condition_variable>
#include <mutex>
#include <vector>
#include <system_error>

#include "platform/settings/sqlite_handle.h"

namespace platform::records {

namespace {

// A file from before the schema had versions is at version 0 with the tables of version 1
// already in it; "IF NOT EXISTS" takes it on as it is.
constexpr Migration kSqliteMigrations[] = {
    {1, "keyed records and appended lines",
     "CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
     " PRIMARY KEY (kind, key));"
     "CREATE TABLE IF NOT EXISTS lines (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, line TEXT NOT NULL);"},
    {2, "the lines of one kind found without reading the others",
     "CREATE INDEX IF NOT EXISTS lines_by_kind ON lines (kind, id);"},
    {3, "the served content (title data, remote configuration, gift and promotion catalogues) kept in the records",
     "INSERT OR IGNORE INTO records (kind, key, value) VALUES ('content', 'version', '0');"},
};
// A new migration has to raise kSchemaVersion with it: a fourth entry at version 4 compiles only
// once the constant is 4.
static_assert(std::size(kSqliteMigrations) == kSchemaVersion && kSqliteMigrations[std::size(kSqliteMigrations) - 1].version == kSchemaVersion);

// The length is passed, so text with a zero byte in it is kept whole, and SQLITE_TRANSIENT makes
// SQLite copy it, so the string may go before the statement is stepped. Indexes count from 1 here,
// from 0 in SqliteColumn.
void SqliteBind(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string SqliteColumn(sqlite3_stmt* stmt, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, index))) : std::string();
}

// The records as a change sees them inside the batch's transaction. It works on the writing
// connection, so a change reads what earlier ones in the batch have written. It does not own the
// connection and takes no lock: Run holds the mutex around it.
class SqliteTransaction : public TransactionRecords {
 public:
  explicit SqliteTransaction(sqlite3* db) : db_(db) {}
  std::optional<std::string> Find(const std::string& kind, const std::string& key) override {
    sqlite3_stmt* stmt = Statement(find_, "SELECT value FROM records WHERE kind = ?1 AND key = ?2");
    if (!stmt) return std::nullopt;
    SqliteBind(stmt, 1, kind);
    SqliteBind(stmt, 2, key);
    if (sqlite3_step(stmt) != SQLITE_ROW) return std::nullopt;
    return SqliteColumn(stmt, 0);
  }
  bool Put(const std::string& kind, const std::string& key, const std::string& value) override {
    sqlite3_stmt* stmt = Statement(put_, "INSERT OR REPLACE INTO records (kind, key, value) VALUES (?1, ?2, ?3)");
    if (!stmt) return false;
    SqliteBind(stmt, 1, kind);
    SqliteBind(stmt, 2, key);
    SqliteBind(stmt, 3, value);
    return Step(stmt);
  }
  bool Append(const std::string& kind, const std::string& line) override {
    sqlite3_stmt* stmt = Statement(append_, "INSERT INTO lines (kind, line) VALUES (?1, ?2)");
    if (!stmt) return false;
    SqliteBind(stmt, 1, kind);
    SqliteBind(stmt, 2, line);
    return Step(stmt);
  }
  // Before the commit: no statement still stands in a read.
  void Finish() {
    // Find returns with its statement still standing on the row it read, so it is reset here; a
    // statement not prepared yet is skipped.
    for (sqlite::Statement* held : {&find_, &put_, &append_}) {
      if (*held) sqlite3_reset(held->get());
    }
  }

 private:
  // Prepared once, reset before each use.
  sqlite3_stmt* Statement(sqlite::Statement& held, const char* sql) {
    if (!held) held = sqlite::Prepare(db_, sql, &error, SQLITE_PREPARE_PERSISTENT);
    if (!held) {
      failed = true;
      return nullptr;
    }
    // Resetting keeps the old bindings, so they are cleared too. The pointer returned is borrowed:
    // `held` goes on owning the statement.
    sqlite3_reset(held.get());
    sqlite3_clear_bindings(held.get());
    return held.get();
  }
  bool Step(sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    error = sqlite3_errmsg(db_);
    failed = true;
    return false;
  }
  sqlite3* db_;
  sqlite::Statement find_, put_, append_;
};

// Find's own connections, one for each look-up at once (up to a few): in WAL a reader never
// waits for the writer, nor for another reader.
class SqliteReaders {
 public:
  struct Reader {
    // Declared before the statements, so it is destroyed after them: members go in reverse order,
    // and a connection has to outlive what was prepared on it.
    sqlite::Connection db;
    sqlite::Statement find, begin, end;
  };
  explicit SqliteReaders(std::filesystem::path file) : file_(std::move(file)) {}

  // A reader for the caller alone; null with `error` when one cannot be opened.
  std::unique_ptr<Reader> Take(std::string* error) {
    std::unique_lock lock(mutex_);
    // With eight readers lent out, a ninth caller waits here until one comes back or a failed
    // opening frees a place.
    changed_.wait(lock, [&] { return !idle_.empty() || made_ < kMost; });
    if (!idle_.empty()) {
      auto reader = std::move(idle_.back());
      idle_.pop_back();
      return reader;
    }
    // The place is counted before the lock is let go, so a slow opening holds nobody up and
    // callers opening at the same time cannot pass kMost together.
    ++made_;
    lock.unlock();
    auto reader = std::make_unique<Reader>();
    // Without SQLITE_OPEN_CREATE the file has to be there already. SQLITE_OPEN_NOMUTEX leaves out
    // SQLite's own locking, so a reader must stay with one thread at a time, as the pool lends it.
    reader->db = sqlite::Open(file_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error);
    if (reader->db) {
      sqlite3_busy_timeout(reader->db.get(), 2000);
      reader->find = sqlite::Prepare(reader->db.get(), "SELECT value FROM records WHERE kind = ?1 AND key = ?2", error,
                                     SQLITE_PREPARE_PERSISTENT);
      reader->begin = sqlite::Prepare(reader->db.get(), "BEGIN", error, SQLITE_PREPARE_PERSISTENT);
      reader->end = sqlite::Prepare(reader->db.get(), "COMMIT", error, SQLITE_PREPARE_PERSISTENT);
    }
    // A connection that did not open leaves all three null, so this check covers that too. Give
    // locks mutex_ itself, so it is called with the lock released.
    if (!reader->find || !reader->begin || !reader->end) {
      Give(nullptr);
      return nullptr;
    }
    return reader;
  }
  // Back to the pool (null: one that could not be opened, so another may be).
  void Give(std::unique_ptr<Reader> reader) {
    {
      std::lock_guard lock(mutex_);
      if (reader) {
        idle_.push_back(std::move(reader));
      } else {
        --made_;
      }
    }
    changed_.notify_one();
  }

 private:
  static constexpr size_t kMost = 8;
  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Reader>> idle_;
  size_t made_ = 0;
};

class SqliteRecords : public RecordEngine {
 public:
  explicit SqliteRecords(const std::filesystem::path& file) : readers(file) {}
  sqlite::Connection db;
  SqliteReaders readers;
  // Everything but Find goes through `db`, one caller at a time; a batch's transaction holds
  // it from its beginning to its end.
  std::mutex dbMutex;
  // Held across calls of Run, so a transaction must end on the thread that began it, as std::mutex
  // requires. The lock object has no guard of its own; RecordStore's writeMutex keeps its users to
  // one at a time.
  std::unique_lock<std::mutex> inTransaction{dbMutex, std::defer_lock};
  std::unique_ptr<SqliteTransaction> transaction;
  sqlite::Statement steps[6];

  std::optional<std::string> Find(const std::string& kind, const std::string& key) override {
    std::string error;
    auto reader = readers.Take(&error);
    if (!reader) return std::nullopt;
    auto value = FindWith(*reader, kind, key);
    readers.Give(std::move(reader));
    return value;
  }

  std::vector<std::optional<std::string>> FindAll(const std::vector<RecordStore::Key>& keys) override {
    std::vector<std::optional<std::string>> values(keys.size());
    std::string error;
    auto reader = readers.Take(&error);
    if (!reader) return values;
    // One snapshot, and the file's read lock taken and let go once for all of them.
    auto step = [](const sqlite::Statement& stmt) {
      sqlite3_reset(stmt.get());
      sqlite3_step(stmt.get());
      sqlite3_reset(stmt.get());
    };
    // BEGIN is deferred: the first SELECT after it fixes the snapshot, and the later ones see that
    // same state until COMMIT.
    step(reader->begin);
    for (size_t i = 0; i < keys.size(); ++i) values[i] = FindWith(*reader, keys[i].kind, keys[i].key);
    step(reader->end);
    readers.Give(std::move(reader));
    return values;
  }

  static std::optional<std::string> FindWith(SqliteReaders::Reader& reader, const std::string& kind, const std::string& key) {
    sqlite3_stmt* stmt = reader.find.get();
    sqlite3_reset(stmt);
    SqliteBind(stmt, 1, kind);
    SqliteBind(stmt, 2, key);
    std::optional<std::string> value;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = SqliteColumn(stmt, 0);
    sqlite3_reset(stmt);  // the read ends here, so it never holds back a checkpoint
    return value;
  }

  std::optional<std::string> FindOrAdd(const std::string& kind, const std::string& key,
                                       const std::function<std::string()>& make, bool* created,
                                       std::string* error) override {
    // Waits for a batch in progress. `make` runs under this lock, so it must not call anything
    // that takes dbMutex, such as Append.
    std::lock_guard lock(dbMutex);
    const std::string value = make();
    // Two callers may race for the same key: the first insert wins and both read it back.
    auto insert = sqlite::Prepare(db.get(), "INSERT OR IGNORE INTO records (kind, key, value) VALUES (?1, ?2, ?3)", error);
    if (!insert) return std::nullopt;
    SqliteBind(insert.get(), 1, kind);
    SqliteBind(insert.get(), 2, key);
    SqliteBind(insert.get(), 3, value);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
      *error = sqlite3_errmsg(db.get());
      return std::nullopt;
    }
    *created = sqlite3_changes(db.get()) == 1;
    // sqlite3_changes is 1 when the row went in and 0 when OR IGNORE skipped it. When skipped, the
    // made value is dropped and the stored one is read back.
    if (*created) return value;
    auto read = sqlite::Prepare(db.get(), "SELECT value FROM records WHERE kind = ?1 AND key = ?2", error);
    if (!read) return std::nullopt;
    SqliteBind(read.get(), 1, kind);
    SqliteBind(read.get(), 2, key);
    if (sqlite3_step(read.get()) != SQLITE_ROW) return std::nullopt;
    return SqliteColumn(read.get(), 0);
  }

  bool Append(const std::string& kind, const std::string& line, std::string* error) override {
    // Outside a transaction the INSERT commits by itself. The lock keeps it from landing inside a
    // batch on the same connection, where a rollback would take the line away after the caller was
    // told it was kept.
    std::lock_guard lock(dbMutex);
    auto stmt = sqlite::Prepare(db.get(), "INSERT INTO lines (kind, line) VALUES (?1, ?2)", error);
    if (!stmt) return false;
    SqliteBind(stmt.get(), 1, kind);
    SqliteBind(stmt.get(), 2, line);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
      *error = sqlite3_errmsg(db.get());
      return false;
    }
    return true;
  }

  std::vector<std::string> Lines(const std::string& kind) override {
    std::lock_guard lock(dbMutex);
    std::vector<std::string> out;
    std::string error;
    // The lines_by_kind index holds (kind, id), so it can serve both the filter and the order,
    // oldest first.
    auto stmt = sqlite::Prepare(db.get(), "SELECT line FROM lines WHERE kind = ?1 ORDER BY id", &error);
    if (!stmt) return out;
    SqliteBind(stmt.get(), 1, kind);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) out.push_back(SqliteColumn(stmt.get(), 0));
    return out;
  }

  size_t Count(const std::string& kind) override {
    std::lock_guard lock(dbMutex);
    std::string error;
    auto stmt = sqlite::Prepare(db.get(), "SELECT COUNT(*) FROM lines WHERE kind = ?1", &error);
    if (!stmt) return 0;
    SqliteBind(stmt.get(), 1, kind);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(stmt.get(), 0)) : 0;
  }

  bool Check(std::string* error) override {
    auto reader = readers.Take(error);
    if (!reader) return false;
    long long none = 0;
    const bool answered = sqlite::QueryInt(reader->db.get(), "SELECT COUNT(*) FROM records WHERE 0", &none, error);
    readers.Give(std::move(reader));
    return answered;
  }

  int SchemaVersion() override {
    std::lock_guard lock(dbMutex);
    long long version = 0;
    std::string error;
    sqlite::QueryInt(db.get(), "PRAGMA user_version", &version, &error);
    return static_cast<int>(version);
  }

  bool Run(Step step, std::string* error) override {
    // The statements of a batch's steps, parsed once. BEGIN IMMEDIATE takes the write lock at
    // once: no other process reads a count between this transaction's read and its write.
    static constexpr const char* kSql[] = {"BEGIN IMMEDIATE", "SAVEPOINT one", "ROLLBACK TO one",
                                           "RELEASE one",     "COMMIT",        "ROLLBACK"};
    // The enum, kSql and `steps` share one order: Commit is 4 and picks "COMMIT". A new step goes
    // into all three at the same place.
    const auto index = static_cast<size_t>(step);
    if (step == Step::Begin && !inTransaction.owns_lock()) inTransaction.lock();
    const bool ends = step == Step::Commit || step == Step::Rollback;
    if (ends) transaction->Finish();
    sqlite::Statement& stmt = steps[index];
    if (!stmt) stmt = sqlite::Prepare(db.get(), kSql[index], error, SQLITE_PREPARE_PERSISTENT);
    bool done = false;
    if (stmt) {
      sqlite3_reset(stmt.get());
      done = sqlite3_step(stmt.get()) == SQLITE_DONE;
      if (!done) *error = sqlite3_errmsg(db.get());
      sqlite3_reset(stmt.get());
    }
    // A transaction that did not begin, or has ended (a failed COMMIT is followed by ROLLBACK).
    const bool open = sqlite3_get_autocommit(db.get()) == 0;
    // sqlite3_get_autocommit gives 0 while a transaction is open. A Begin that failed gives the
    // mutex back here, since Write sends no Rollback after it; a failed COMMIT that leaves the
    // transaction open keeps it until the Rollback.
    if ((ends || (step == Step::Begin && !done)) && !open && inTransaction.owns_lock()) inTransaction.unlock();
    return done;
  }

  TransactionRecords& Records() override { return *transaction; }
};

bool MigrateSqlite(sqlite3* db, std::string* error) {
  long long version = 0;
  if (!sqlite::QueryInt(db, "PRAGMA user_version", &version, error)) return false;
  if (version > kSchemaVersion) {
    *error = "the records are at schema version " + std::to_string(version) + ", newer than this server's " +
             std::to_string(kSchemaVersion);
    return false;
  }
  for (const Migration& m : kSqliteMigrations) {
    if (m.version <= version) continue;
    // Each version in a transaction of its own, with the version it reaches.
    const std::string sql = std::string("BEGIN IMMEDIATE;") + m.sql + "PRAGMA user_version = " + std::to_string(m.version) + ";COMMIT;";
    // user_version is written in the same transaction as the change, so a failure at 3 leaves the
    // file at 2 and the next opening resumes from there.
    if (!sqlite::Exec(db, sql.c_str(), error)) {
      std::string ignored;
      sqlite::Exec(db, "ROLLBACK", &ignored);
      *error = "schema version " + std::to_string(m.version) + " (" + m.why + "): " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<RecordEngine> OpenSqliteRecords(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  auto engine = std::make_unique<SqliteRecords>(file);
  auto fail = [&] {
    *error = file.string() + ": " + *error;
    return nullptr;
  };
  engine->db = sqlite::Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, error);
  if (!engine->db) return fail();
  sqlite3_busy_timeout(engine->db.get(), 2000);
  // WAL is recorded in the file and so holds for the readers too; synchronous is set for this
  // connection alone, the one that writes.
  if (!sqlite::Exec(engine->db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error)) return fail();
  // Comes before the first reader, whose SELECT can be prepared only when the records table
  // exists.
  if (!MigrateSqlite(engine->db.get(), error)) return fail();
  // One reader at once, so a file that cannot be read is refused here, not at the first dial.
  auto reader = engine->readers.Take(error);
  if (!reader) return fail();
  engine->readers.Give(std::move(reader));
  // Run and Records use this without a null check, so it is set before the engine is handed out.
  engine->transaction = std::make_unique<SqliteTransaction>(engine->db.get());
  return engine;
}

}  // namespace platform::records
