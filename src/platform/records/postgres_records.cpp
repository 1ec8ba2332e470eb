/*
 * Keeps keyed records and appended lines in PostgreSQL, behind the record engine interface.
 * Opening first migrates the schema on a connection of its own, then builds the engine around two
 * paths: single look-ups and appends borrow a session from a shared pool, while transactions run
 * step by step on one writer session. Sessions connect lazily, prepare the same set of statements
 * and reconnect when they are next asked to be ready. Pool reads run outside the writer's
 * transaction, so they see its changes after the commit.
 */
#include "platform/records/postgres_records.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace platform::records {

namespace {

// Applied in array order, so versions must rise. A database at version 1 runs entries 2 and 3; an
// empty one runs all three. One entry may hold several statements, since they go through PQexec
// without bound values.
constexpr Migration kPostgresMigrations[] = {
    {1, "keyed records and appended lines",
     "CREATE TABLE records (kind TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (kind, key));"
     "CREATE TABLE lines (id BIGSERIAL PRIMARY KEY, kind TEXT NOT NULL, line TEXT NOT NULL);"},
    {2, "the lines of one kind found without reading the others", "CREATE INDEX lines_by_kind ON lines (kind, id);"},
    {3, "the served content (title data, remote configuration, gift and promotion catalogues) kept in the records",
     "INSERT INTO records (kind, key, value) VALUES ('content', 'version', '0') ON CONFLICT DO NOTHING;"},
};
// Stops the build when a migration is added without raising kSchemaVersion, or the reverse: three
// entries, the last numbered 3, need a kSchemaVersion of 3.
static_assert(std::size(kPostgresMigrations) == kSchemaVersion && kPostgresMigrations[std::size(kPostgresMigrations) - 1].version == kSchemaVersion);

// Any number, as long as it is this schema's own among the database's advisory locks.
constexpr const char* kPostgresMigrationLock = "SELECT pg_advisory_xact_lock(7305830431)";

// Every statement with values binds them: no text from a request is ever part of the SQL.
struct PreparedStatement {
  const char* name;
  const char* sql;
  // How many $n placeholders the SQL has. Their types are left to the server, which infers them
  // from the columns.
  int values;
};
// Prepared on each session, so one entry the server rejects keeps sessions from becoming ready.
// They name tables that the migrations create and can be prepared only after those have run.
constexpr PreparedStatement kPostgresStatements[] = {
    {"find", "SELECT value FROM records WHERE kind = $1 AND key = $2", 2},
    {"put", "INSERT INTO records (kind, key, value) VALUES ($1, $2, $3) ON CONFLICT (kind, key) DO UPDATE SET value = EXCLUDED.value", 3},
    {"add", "INSERT INTO records (kind, key, value) VALUES ($1, $2, $3) ON CONFLICT (kind, key) DO NOTHING", 3},
    {"append", "INSERT INTO lines (kind, line) VALUES ($1, $2)", 2},
    {"lines", "SELECT line FROM lines WHERE kind = $1 ORDER BY id", 1},
    {"count", "SELECT count(*) FROM lines WHERE kind = $1", 1},
    {"lock", "LOCK TABLE records IN SHARE ROW EXCLUSIVE MODE", 0},
    {"version", "SELECT coalesce(max(version), 0) FROM schema_migrations", 0},
};

// libpq allocates results itself, so they must go back through PQclear and not through delete.
struct ClearPostgresResult {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PostgresResult = std::unique_ptr<PGresult, ClearPostgresResult>;

// libpq ends its messages with a newline; trimming it lets callers put the text inside a longer
// line. A null message becomes an empty text.
std::string PostgresMessage(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// One connection with its statements prepared; connected again when the link was lost.
class PostgresSession {
 public:
  explicit PostgresSession(std::string address) : address_(std::move(address)) {}
  ~PostgresSession() {
    // A connection that failed to open is still an object libpq allocated, so it is finished
    // whatever its status.
    if (conn_) PQfinish(conn_);
  }

  // Connected, its statements prepared.
  bool Ready(std::string* error) {
    // PQstatus reports the last known state without asking the server. A link that has just
    // dropped still passes here; the next statement fails, and the following call reconnects.
    if (conn_ && PQstatus(conn_) == CONNECTION_OK && prepared_) return true;
    // Connect must come first: it clears prepared_ when it resets the link, which then makes
    // Prepare run.
    return Connect(error) && (prepared_ || Prepare(error));
  }

  // Connected (again, when the link was lost: the statements are then prepared again).
  bool Connect(std::string* error) {
    if (!conn_) {
      // A database that does not answer is given up on in seconds, not waited for for ever
      // (the address's own connect_timeout, when it has one, counts instead).
      const char* keywords[] = {"connect_timeout", "dbname", nullptr};
      // Order matters: the 1 passed to PQconnectdbParams expands dbname as a whole connection
      // string, and where settings conflict the later one wins. With the timeout first, the
      // address can override it.
      const char* values[] = {"5", address_.c_str(), nullptr};
      conn_ = PQconnectdbParams(keywords, values, 1);
      // The server's notices ("already exists, skipping") are not the operator's concern.
      if (conn_) PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    } else if (PQstatus(conn_) != CONNECTION_OK) {
      // PQreset reconnects with the same parameters. Prepared statements live in the server's
      // session and are gone with the old link, hence the cleared flag.
      PQreset(conn_);
      prepared_ = false;
    }
    // Also covers a null conn_, which libpq reports as a bad connection.
    if (PQstatus(conn_) != CONNECTION_OK) {
      *error = "cannot reach the database: " + PostgresMessage(PQerrorMessage(conn_));
      return false;
    }
    return true;
  }

  // Runs SQL without values; true when it did what it says (a COMMIT that rolled back is not).
  bool Exec(const char* sql, std::string* error, const char* tag = nullptr) {
    PostgresResult result(PQexec(conn_, sql));
    return Check(result, error, tag);
  }

  // A prepared statement with `values` bound as texts; nothing with `error` when it failed.
  PostgresResult Run(const char* name, std::initializer_list<const std::string*> values, std::string* error) {
    // Holds pointers into the caller's strings, which must stay alive until the statement has been
    // sent.
    std::vector<const char*> texts;
    for (const std::string* v : values) {
      // libpq takes texts up to their first NUL byte: one inside would cut the value short.
      if (v->find('\0') != std::string::npos) {
        *error = "a value holds a NUL byte";
        return nullptr;
      }
      texts.push_back(v->c_str());
    }
    // Null lengths and formats mean that the parameters are NUL-terminated texts; the final 0 asks
    // for results as text too.
    PostgresResult result(PQexecPrepared(conn_, name, static_cast<int>(texts.size()), texts.data(), nullptr, nullptr, 0));
    if (!Check(result, error)) return nullptr;
    return result;
  }

  PGconn* conn() const { return conn_; }

 private:
  // A null result means libpq could not even produce one, so it counts as a fatal error and the
  // reason is read from the connection instead.
  bool Check(const PostgresResult& result, std::string* error, const char* tag = nullptr) {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      *error = PostgresMessage(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_));
      if (error->empty()) *error = PostgresMessage(PQerrorMessage(conn_));
      return false;
    }
    if (tag && std::string(PQcmdStatus(result.get())) != tag) {
      *error = std::string("the database answered ") + PQcmdStatus(result.get()) + " to " + tag;
      return false;
    }
    return true;
  }
  bool Prepare(std::string* error) {
    for (const PreparedStatement& p : kPostgresStatements) {
      PostgresResult result(PQprepare(conn_, p.name, p.sql, p.values, nullptr));
      if (!Check(result, error)) {
        *error = std::string("cannot prepare ") + p.name + ": " + *error;
        return false;
      }
    }
    prepared_ = true;
    return true;
  }

  std::string address_;
  PGconn* conn_ = nullptr;
  bool prepared_ = false;
};

// A failed query, an empty result and an SQL NULL all give nothing. Callers that must tell a fault
// from a missing record look at their error text or at the transaction's failed flag.
std::optional<std::string> FirstPostgresValue(const PostgresResult& result) {
  if (!result || PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0), static_cast<size_t>(PQgetlength(result.get(), 0, 0)));
}

// The look-ups' connections: as many as are asked for at once, up to a few; then they wait.
class PostgresPool {
 public:
  explicit PostgresPool(std::string address) : address_(std::move(address)) {}

  // Holds a session for one operation and gives it back on every way out of the scope. It refers
  // to the pool and must not outlive it.
  class Lease {
   public:
    Lease(PostgresPool& pool, std::unique_ptr<PostgresSession> session) : pool_(pool), session_(std::move(session)) {}
    ~Lease() { pool_.Give(std::move(session_)); }
    PostgresSession* operator->() const { return session_.get(); }

   private:
    PostgresPool& pool_;
    std::unique_ptr<PostgresSession> session_;
  };

  Lease Take() {
    std::unique_lock lock(mutex_);
    // With eight sessions made and none idle, a ninth caller waits here until a lease ends.
    changed_.wait(lock, [&] { return !idle_.empty() || made_ < kMost; });
    if (!idle_.empty()) {
      auto session = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(session));
    }
    // Counts sessions ever made and is never lowered: a session whose link broke goes back to the
    // pool and reconnects at its next Ready. The new session is not connected yet, so no caller
    // waits on the mutex for a network round trip.
    ++made_;
    return Lease(*this, std::make_unique<PostgresSession>(address_));
  }

 private:
  static constexpr size_t kMost = 8;
  void Give(std::unique_ptr<PostgresSession> session) {
    {
      std::lock_guard lock(mutex_);
      idle_.push_back(std::move(session));
    }
    // Notified after the mutex is released, so the woken caller can take it at once.
    changed_.notify_one();
  }
  std::string address_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<PostgresSession>> idle_;
  size_t made_ = 0;
};

// Reads and writes on the writer session inside the transaction that PostgresRecords::Run opened.
// The first keyed read or write takes the table lock; locked_ mirrors whether the server still
// holds it, so later calls skip the round trip.
class PostgresTransaction : public TransactionRecords {
 public:
  explicit PostgresTransaction(PostgresSession& session) : session_(session) {}

  std::optional<std::string> Find(const std::string& kind, const std::string& key) override {
    // Locks before reading, not just before writing: a value read without the lock could be
    // changed by another process before the Put that depends on it.
    if (!Lock()) return std::nullopt;
    return FirstPostgresValue(Run("find", {&kind, &key}));
  }
  bool Put(const std::string& kind, const std::string& key, const std::string& value) override {
    return Lock() && Run("put", {&kind, &key, &value}) != nullptr;
  }
  // Takes no lock, because lines go to a table of their own and nothing is read back and decided
  // on.
  bool Append(const std::string& kind, const std::string& line) override { return Run("append", {&kind, &line}) != nullptr; }

  // The server drops table locks when a transaction ends. A flag left over from the last one would
  // make the next transaction skip its lock.
  void Began() { locked_ = false; }
  // Remembers one level, matching the single savepoint name in use. If the lock is first taken
  // after the savepoint, undoing sets locked_ back to false and the next Put locks again; if it
  // was held before, it stays held.
  void SavepointTaken() { lockedBefore_ = locked_; }
  // Rolling back to a savepoint lets go of the locks taken after it.
  void SavepointUndone() { locked_ = lockedBefore_; }

 private:
  bool Lock() {
    if (locked_) return true;
    locked_ = Run("lock", {}) != nullptr;
    return locked_;
  }
  PostgresResult Run(const char* name, std::initializer_list<const std::string*> values) {
    if (failed) return nullptr;  // after a fault the transaction takes nothing more
    PostgresResult result = session_.Run(name, values, &error);
    // Later calls then return at once, so error keeps the reason of the first fault.
    if (!result) failed = true;
    return result;
  }
  PostgresSession& session_;
  bool locked_ = false;
  bool lockedBefore_ = false;
};

class PostgresRecords : public RecordEngine {
 public:
  explicit PostgresRecords(const std::string& address) : pool(address), writer(address), transaction(writer) {}

  PostgresPool pool;
  PostgresSession writer;
  PostgresTransaction transaction;

  std::optional<std::string> Find(const std::string& kind, const std::string& key) override {
    auto session = pool.Take();
    std::string error;
    if (!session->Ready(&error)) return std::nullopt;
    return FirstPostgresValue(session->Run("find", {&kind, &key}, &error));
  }

  // One connection for all of them; each a read of its own (committed records only grow
  // and are never taken back, so reads a moment apart answer as one would).
  std::vector<std::optional<std::string>> FindAll(const std::vector<RecordStore::Key>& keys) override {
    // Sized up front so that answer i belongs to key i. When the database cannot be reached, all
    // entries stay empty.
    std::vector<std::optional<std::string>> values(keys.size());
    auto session = pool.Take();
    std::string error;
    if (!session->Ready(&error)) return values;
    for (size_t i = 0; i < keys.size(); ++i) values[i] = FirstPostgresValue(session->Run("find", {&keys[i].kind, &keys[i].key}, &error));
    return values;
  }

  std::optional<std::string> FindOrAdd(const std::string& kind, const std::string& key,
                                       const std::function<std::string()>& make, bool* created,
                                       std::string* error) override {
    auto session = pool.Take();
    if (!session->Ready(error)) return std::nullopt;
    // Made before the insert, so it is called even when the key already exists; its value is then
    // dropped and the stored one returned.
    const std::string value = make();
    // Two callers, of this process or another, may race for the same key: the first insert
    // wins and both read it back.
    PostgresResult added = session->Run("add", {&kind, &key, &value}, error);
    if (!added) return std::nullopt;
    *created = std::string(PQcmdTuples(added.get())) == "1";
    // The insert reports "1" row when it stored the value and "0" when the key was already there,
    // in which case the stored value has to be read.
    if (*created) return value;
    auto found = FirstPostgresValue(session->Run("find", {&kind, &key}, error));
    if (!found && error->empty()) *error = "the record was neither added nor found";
    return found;
  }

  // Runs outside any explicit transaction, so the line is committed by the statement itself and
  // does not depend on the writer.
  bool Append(const std::string& kind, const std::string& line, std::string* error) override {
    auto session = pool.Take();
    return session->Ready(error) && session->Run("append", {&kind, &line}, error) != nullptr;
  }

  std::vector<std::string> Lines(const std::string& kind) override {
    std::vector<std::string> out;
    auto session = pool.Take();
    std::string error;
    if (!session->Ready(&error)) return out;
    PostgresResult result = session->Run("lines", {&kind}, &error);
    // A failed query leaves result null, which ends the loop before the first row and returns an
    // empty list.
    for (int row = 0; result && row < PQntuples(result.get()); ++row) {
      out.emplace_back(PQgetvalue(result.get(), row, 0), static_cast<size_t>(PQgetlength(result.get(), row, 0)));
    }
    return out;
  }

  size_t Count(const std::string& kind) override {
    auto session = pool.Take();
    std::string error;
    if (!session->Ready(&error)) return 0;
    auto count = FirstPostgresValue(session->Run("count", {&kind}, &error));
    return count ? std::strtoull(count->c_str(), nullptr, 10) : 0;
  }

  // Sends a real query, because the connection status alone would not show a link that died while
  // idle.
  bool Check(std::string* error) override {
    auto session = pool.Take();
    return session->Ready(error) && session->Run("version", {}, error) != nullptr;
  }

  int SchemaVersion() override {
    auto session = pool.Take();
    std::string error;
    if (!session->Ready(&error)) return 0;
    auto version = FirstPostgresValue(session->Run("version", {}, &error));
    return version ? std::atoi(version->c_str()) : 0;
  }

  // Begin comes first and is the one step that may reconnect: a new link in the middle of a
  // transaction would have lost the work done so far. The lock bookkeeping is updated beside the
  // SQL that changes the lock.
  bool Run(Step step, std::string* error) override {
    switch (step) {
      case Step::Begin:
        transaction.Began();
        return writer.Ready(error) && writer.Exec("BEGIN", error);
      case Step::Savepoint:
        transaction.SavepointTaken();
        return writer.Exec("SAVEPOINT one", error);
      case Step::UndoSavepoint:
        transaction.SavepointUndone();
        return writer.Exec("ROLLBACK TO SAVEPOINT one", error);
      case Step::ReleaseSavepoint:
        return writer.Exec("RELEASE SAVEPOINT one", error);
      case Step::Commit:
        // A transaction that a fault has aborted answers COMMIT with ROLLBACK: not kept.
        return writer.Exec("COMMIT", error, "COMMIT");
      case Step::Rollback:
        return writer.Exec("ROLLBACK", error);
    }
    return false;
  }

  TransactionRecords& Records() override { return transaction; }
};

// Needs a session that is connected but not prepared, as the statements name tables that may not
// exist yet. All outstanding migrations share one transaction, so a failure in any of them leaves
// the schema as it was.
bool MigratePostgres(PostgresSession& session, std::string* error) {
  if (!session.Exec("BEGIN", error)) return false;
  // Puts the context before the reason already in error. The rollback writes to a text of its own
  // so that it cannot replace that reason.
  auto fail = [&](const std::string& why) {
    *error = why + *error;
    std::string ignored;
    session.Exec("ROLLBACK", &ignored);
    return false;
  };
  // Processes starting together take turns here: the second finds the schema made.
  if (!session.Exec(kPostgresMigrationLock, error) ||
      !session.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, why TEXT NOT NULL,"
                    " applied TIMESTAMPTZ NOT NULL DEFAULT now())",
                    error)) {
    return fail("cannot read the schema version: ");
  }
  PostgresResult current(PQexec(session.conn(), "SELECT coalesce(max(version), 0) FROM schema_migrations"));
  // A fresh database has an empty table and gives 0; -1 marks a query that failed.
  const int version = PQresultStatus(current.get()) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(current.get(), 0, 0)) : -1;
  if (version < 0) return fail("cannot read the schema version: ");
  // Refuses to run on a schema this build does not know. The error is emptied first because fail
  // appends whatever it holds.
  if (version > kSchemaVersion) {
    *error = "";
    return fail("the records are at schema version " + std::to_string(version) + ", newer than this server's " +
                std::to_string(kSchemaVersion));
  }
  for (const Migration& m : kPostgresMigrations) {
    if (m.version <= version) continue;
    const std::string number = std::to_string(m.version);
    const char* values[] = {number.c_str(), m.why};
    if (!session.Exec(m.sql, error)) return fail("schema version " + number + " (" + m.why + "): ");
    // Noted in the same transaction as the migration's SQL, so a version is listed exactly when
    // its changes are in place.
    PostgresResult noted(PQexecParams(session.conn(), "INSERT INTO schema_migrations (version, why) VALUES ($1, $2)", 2, nullptr,
                              values, nullptr, nullptr, 0));
    if (PQresultStatus(noted.get()) != PGRES_COMMAND_OK) {
      *error = PostgresMessage(PQresultErrorMessage(noted.get()));
      return fail("schema version " + number + ": ");
    }
  }
  return session.Exec("COMMIT", error, "COMMIT") || fail("schema: ");
}

}  // namespace

std::unique_ptr<RecordEngine> OpenPostgresRecords(const std::string& address, std::string* error) {
  // A connection of its own migrates; the writer's and the pool's are made after, and prepare
  // their statements on the schema it leaves.
  PostgresSession migrator(address);
  // Connect is used instead of Ready, which would prepare statements before their tables exist.
  if (!migrator.Connect(error) || !MigratePostgres(migrator, error)) {
    *error = PostgresAddressForLogs(address) + ": " + *error;
    return nullptr;
  }
  auto engine = std::make_unique<PostgresRecords>(address);
  // Connects the writer now, so a fault in connecting or preparing shows at opening. Pool sessions
  // wait for their first use.
  if (!engine->writer.Ready(error)) {
    *error = PostgresAddressForLogs(address) + ": " + *error;
    return nullptr;
  }
  return engine;
}

// Lets libpq parse the address and copies out four named fields, so a password is left behind
// wherever it was written.
std::string PostgresAddressForLogs(const std::string& address) {
  char* why = nullptr;
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &why);
  if (!options) {
    PQfreemem(why);
    // The text itself is not shown, since an address that cannot be parsed may still contain a
    // password.
    return "postgresql://(an address libpq cannot read)";
  }
  std::string user, host, port, dbname;
  // The array ends with an entry whose keyword is null. Settings absent from the address have a
  // null value and become empty texts.
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    const std::string keyword = o->keyword;
    const std::string value = o->val ? o->val : "";
    if (keyword == "user") user = value;
    if (keyword == "host") host = value;
    if (keyword == "port") port = value;
    if (keyword == "dbname") dbname = value;
  }
  PQconninfoFree(options);
  std::string out = "postgresql://" + (user.empty() ? "" : user + "@") + host;
  if (!port.empty()) out += ":" + port;
  return out + "/" + dbname;
}

}  // namespace platform::records
