/*
 * Keeps keyed records and appended lines in two SQLite tables behind one connection, which Open
 * makes together with the tables. Calls on an open store hold `mutex_` while they touch that
 * connection, and values reach the SQL as bound parameters. Transact hands its callback a
 * TransactionRecords, which works on the same connection without locking because Transact already
 * holds the mutex.
 */
#include "platform/records/record_store.h"

#include <system_error>

#include "platform/settings/sqlite_handle.h"

namespace platform {

struct RecordStore::Impl {
  sqlite::Connection db;
};

namespace {

// Parameter indexes start at 1, while Column counts from 0. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so `text` need not outlive the call.
void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* stmt, int index) {
  // The text is fetched before its byte count, because the fetch may convert the value and change
  // its length. SQL NULL comes back as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, index))) : std::string();
}

}  // namespace

RecordStore::RecordStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RecordStore::~RecordStore() = default;

std::unique_ptr<RecordStore> RecordStore::Open(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // `ec` keeps a failure from throwing; if the folder is still missing, the open below fails with
  // its own message.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  auto impl = std::make_unique<Impl>();
  impl->db = sqlite::Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, error);
  if (!impl->db) {
    *error = file.string() + ": " + *error;
    return nullptr;
  }
  sqlite3_busy_timeout(impl->db.get(), 2000);
  const char* schema =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
      " PRIMARY KEY (kind, key));"
      "CREATE TABLE IF NOT EXISTS lines (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, line TEXT NOT NULL);";
  if (!sqlite::Exec(impl->db.get(), schema, error)) {
    *error = file.string() + ": " + *error;
    return nullptr;
  }
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(impl)));
}

// A missing key and a failed read look the same to the caller: both give nothing, and the message
// is dropped.
std::optional<std::string> RecordStore::Find(const std::string& kind, const std::string& key) const {
  std::lock_guard lock(mutex_);
  std::string error;
  auto stmt = sqlite::Prepare(impl_->db.get(), "SELECT value FROM records WHERE kind = ?1 AND key = ?2", &error);
  if (!stmt) return std::nullopt;
  Bind(stmt.get(), 1, kind);
  Bind(stmt.get(), 2, key);
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
  return Column(stmt.get(), 0);
}

std::optional<std::string> RecordStore::FindOrAdd(const std::string& kind, const std::string& key,
                                                  const std::function<std::string()>& make, bool* created,
                                                  std::string* error) {
  *created = false;
  // Find takes and releases `mutex_` itself, so it must run before the lock below: one thread
  // cannot lock a std::mutex twice.
  if (auto found = Find(kind, key)) return found;
  std::lock_guard lock(mutex_);
  // `make` runs under the lock, so it must not call this store. Its value is thrown away when
  // another thread or process has added the key since Find looked.
  const std::string value = make();
  // Two callers may race for the same key: the first insert wins and both read it back.
  auto insert = sqlite::Prepare(impl_->db.get(), "INSERT OR IGNORE INTO records (kind, key, value) VALUES (?1, ?2, ?3)", error);
  if (!insert) return std::nullopt;
  Bind(insert.get(), 1, kind);
  Bind(insert.get(), 2, key);
  Bind(insert.get(), 3, value);
  if (sqlite3_step(insert.get()) != SQLITE_DONE) {
    *error = sqlite3_errmsg(impl_->db.get());
    return std::nullopt;
  }
  *created = sqlite3_changes(impl_->db.get()) == 1;
  // One changed row means this insert won; 0 means the key was there already, and the stored value
  // is read back instead.
  if (*created) return value;
  auto read = sqlite::Prepare(impl_->db.get(), "SELECT value FROM records WHERE kind = ?1 AND key = ?2", error);
  if (!read) return std::nullopt;
  Bind(read.get(), 1, kind);
  Bind(read.get(), 2, key);
  if (sqlite3_step(read.get()) != SQLITE_ROW) return std::nullopt;
  return Column(read.get(), 0);
}

namespace {

class TransactionRecords : public RecordStore::Records {
 public:
  explicit TransactionRecords(sqlite3* db) : db_(db) {}
  std::optional<std::string> Find(const std::string& kind, const std::string& key) override {
    auto stmt = sqlite::Prepare(db_, "SELECT value FROM records WHERE kind = ?1 AND key = ?2", &error);
    if (!stmt) return std::nullopt;
    Bind(stmt.get(), 1, kind);
    Bind(stmt.get(), 2, key);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
    return Column(stmt.get(), 0);
  }
  bool Put(const std::string& kind, const std::string& key, const std::string& value) override {
    auto stmt = sqlite::Prepare(db_, "INSERT OR REPLACE INTO records (kind, key, value) VALUES (?1, ?2, ?3)", &error);
    if (!stmt) return failed = true, false;
    Bind(stmt.get(), 1, kind);
    Bind(stmt.get(), 2, key);
    Bind(stmt.get(), 3, value);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
      error = sqlite3_errmsg(db_);
      return failed = true, false;
    }
    return true;
  }
  std::string error;
  // Set by Put and not cleared again, so one failed write undoes the whole transaction even if
  // later ones succeed.
  bool failed = false;

 private:
  sqlite3* db_;
};

}  // namespace

// `change` must use the Records it is given: calling the store itself would lock `mutex_` again.
bool RecordStore::Transact(const std::function<bool(Records&)>& change, std::string* error) {
  std::lock_guard lock(mutex_);
  sqlite3* db = impl_->db.get();
  // IMMEDIATE takes the write lock at once: another process cannot read the same count between
  // this read and this write.
  if (!sqlite::Exec(db, "BEGIN IMMEDIATE", error)) return false;
  TransactionRecords records(db);
  const bool keep = change(records) && !records.failed;
  if (!keep) {
    std::string ignored;
    sqlite::Exec(db, "ROLLBACK", &ignored);
    // A callback that declines by returning false is no error: its writes are undone, yet Transact
    // returns true and leaves `error` alone. Only a failed Put gives false here.
    if (records.failed) *error = records.error;
    return !records.failed;
  }
  if (!sqlite::Exec(db, "COMMIT", error)) {
    std::string ignored;
    // The rollback gets its own string so that `error` keeps the reason the commit failed.
    sqlite::Exec(db, "ROLLBACK", &ignored);
    return false;
  }
  return true;
}

bool RecordStore::Append(const std::string& kind, const std::string& line, std::string* error) {
  std::lock_guard lock(mutex_);
  auto stmt = sqlite::Prepare(impl_->db.get(), "INSERT INTO lines (kind, line) VALUES (?1, ?2)", error);
  if (!stmt) return false;
  Bind(stmt.get(), 1, kind);
  Bind(stmt.get(), 2, line);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
    *error = sqlite3_errmsg(impl_->db.get());
    return false;
  }
  return true;
}

std::vector<std::string> RecordStore::Lines(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  std::string error;
  // Ids rise with each insert, so ordering by them gives the lines as appended.
  auto stmt = sqlite::Prepare(impl_->db.get(), "SELECT line FROM lines WHERE kind = ?1 ORDER BY id", &error);
  if (!stmt) return out;
  Bind(stmt.get(), 1, kind);
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) out.push_back(Column(stmt.get(), 0));
  return out;
}

size_t RecordStore::Count(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  std::string error;
  auto stmt = sqlite::Prepare(impl_->db.get(), "SELECT COUNT(*) FROM lines WHERE kind = ?1", &error);
  if (!stmt) return 0;
  Bind(stmt.get(), 1, kind);
  // COUNT(*) gives one row even without matches, so no row means a failure, which also reads as 0.
  return sqlite3_step(stmt.get()) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(stmt.get(), 0)) : 0;
}

}  // namespace platform
