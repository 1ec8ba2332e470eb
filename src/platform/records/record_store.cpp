#include "platform/records/record_store.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <deque>
#include <system_error>
#include <thread>

#include "platform/settings/sqlite_handle.h"

namespace platform {

struct RecordStore::Impl {
  sqlite::Connection db;
  // Find's own connection: in WAL a reader never waits for the writer, so a look-up is not held
  // up by a batch being synced. It sees what has been committed.
  sqlite::Connection reader;
  std::mutex readerMutex;
  sqlite::Statement find;

  struct Queued {
    std::function<bool(Records&)> change;
    Done done;
  };
  std::mutex queueMutex;
  std::condition_variable queueChanged;
  std::deque<Queued> queue;
  bool stopping = false;
  std::thread writer;
};

namespace {

void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* stmt, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, index))) : std::string();
}

}  // namespace

RecordStore::RecordStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->writer = std::thread([this] { WriteQueued(); });
}

RecordStore::~RecordStore() {
  {
    std::lock_guard lock(impl_->queueMutex);
    impl_->stopping = true;
  }
  impl_->queueChanged.notify_all();
  impl_->writer.join();
}

std::unique_ptr<RecordStore> RecordStore::Open(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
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
  impl->reader = sqlite::Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, error);
  if (impl->reader) {
    sqlite3_busy_timeout(impl->reader.get(), 2000);
    impl->find = sqlite::Prepare(impl->reader.get(), "SELECT value FROM records WHERE kind = ?1 AND key = ?2", error,
                                 SQLITE_PREPARE_PERSISTENT);
  }
  if (!impl->find) {
    *error = file.string() + ": " + *error;
    return nullptr;
  }
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(impl)));
}

std::optional<std::string> RecordStore::Find(const std::string& kind, const std::string& key) const {
  std::lock_guard lock(impl_->readerMutex);
  sqlite3_stmt* stmt = impl_->find.get();
  sqlite3_reset(stmt);
  Bind(stmt, 1, kind);
  Bind(stmt, 2, key);
  std::optional<std::string> value;
  if (sqlite3_step(stmt) == SQLITE_ROW) value = Column(stmt, 0);
  sqlite3_reset(stmt);  // the read ends here, so it never holds back a checkpoint
  return value;
}

std::optional<std::string> RecordStore::FindOrAdd(const std::string& kind, const std::string& key,
                                                  const std::function<std::string()>& make, bool* created,
                                                  std::string* error) {
  *created = false;
  if (auto found = Find(kind, key)) return found;
  std::lock_guard lock(mutex_);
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
    sqlite3_stmt* stmt = Statement(find_, "SELECT value FROM records WHERE kind = ?1 AND key = ?2");
    if (!stmt) return std::nullopt;
    Bind(stmt, 1, kind);
    Bind(stmt, 2, key);
    if (sqlite3_step(stmt) != SQLITE_ROW) return std::nullopt;
    return Column(stmt, 0);
  }
  bool Put(const std::string& kind, const std::string& key, const std::string& value) override {
    sqlite3_stmt* stmt = Statement(put_, "INSERT OR REPLACE INTO records (kind, key, value) VALUES (?1, ?2, ?3)");
    if (!stmt) return false;
    Bind(stmt, 1, kind);
    Bind(stmt, 2, key);
    Bind(stmt, 3, value);
    return Step(stmt);
  }
  bool Append(const std::string& kind, const std::string& line) override {
    sqlite3_stmt* stmt = Statement(append_, "INSERT INTO lines (kind, line) VALUES (?1, ?2)");
    if (!stmt) return false;
    Bind(stmt, 1, kind);
    Bind(stmt, 2, line);
    return Step(stmt);
  }
  // Ready for the next change of a batch.
  void Clear() {
    error.clear();
    failed = false;
  }
  // Before the commit: no statement of this transaction still stands in a read.
  void Finish() {
    for (sqlite::Statement* held : {&find_, &put_, &append_}) held->reset();
  }
  std::string error;
  bool failed = false;

 private:
  // Prepared once a transaction, reset before each use.
  sqlite3_stmt* Statement(sqlite::Statement& held, const char* sql) {
    if (!held) held = sqlite::Prepare(db_, sql, &error);
    if (!held) {
      failed = true;
      return nullptr;
    }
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

}  // namespace

bool RecordStore::Transact(const std::function<bool(Records&)>& change, std::string* error) {
  std::lock_guard lock(mutex_);
  sqlite3* db = impl_->db.get();
  // IMMEDIATE takes the write lock at once: another process cannot read the same count between
  // this read and this write.
  if (!sqlite::Exec(db, "BEGIN IMMEDIATE", error)) return false;
  TransactionRecords records(db);
  const bool keep = change(records) && !records.failed;
  records.Finish();
  if (!keep) {
    std::string ignored;
    sqlite::Exec(db, "ROLLBACK", &ignored);
    if (records.failed) *error = records.error;
    return !records.failed;
  }
  if (!sqlite::Exec(db, "COMMIT", error)) {
    std::string ignored;
    sqlite::Exec(db, "ROLLBACK", &ignored);
    return false;
  }
  return true;
}

void RecordStore::TransactLater(std::function<bool(Records&)> change, Done done) {
  {
    std::lock_guard lock(impl_->queueMutex);
    impl_->queue.push_back({std::move(change), std::move(done)});
  }
  impl_->queueChanged.notify_one();
}

void RecordStore::WriteQueued() {
  // A batch is what came in while the last one was being synced, up to a size that keeps one
  // transaction's wait short for the first change in it.
  constexpr size_t kMostPerBatch = 256;
  for (;;) {
    std::vector<Impl::Queued> batch;
    {
      std::unique_lock lock(impl_->queueMutex);
      impl_->queueChanged.wait(lock, [&] { return impl_->stopping || !impl_->queue.empty(); });
      if (impl_->queue.empty()) return;  // stopping, and everything written
      while (!impl_->queue.empty() && batch.size() < kMostPerBatch) {
        batch.push_back(std::move(impl_->queue.front()));
        impl_->queue.pop_front();
      }
    }
    std::vector<char> kept(batch.size(), 0);
    std::vector<std::string> errors(batch.size());
    std::string batchError;
    {
      std::lock_guard lock(mutex_);
      sqlite3* db = impl_->db.get();
      if (sqlite::Exec(db, "BEGIN IMMEDIATE", &batchError)) {
        TransactionRecords records(db);
        // Each change in a savepoint of its own; the three statements parsed once a batch.
        sqlite::Statement begin = sqlite::Prepare(db, "SAVEPOINT one", &batchError);
        sqlite::Statement undo = sqlite::Prepare(db, "ROLLBACK TO one", &batchError);
        sqlite::Statement end = sqlite::Prepare(db, "RELEASE one", &batchError);
        auto run = [db](const sqlite::Statement& stmt, std::string* error) {
          sqlite3_reset(stmt.get());
          if (sqlite3_step(stmt.get()) == SQLITE_DONE) return true;
          if (error) *error = sqlite3_errmsg(db);
          return false;
        };
        for (size_t i = 0; begin && undo && end && i < batch.size(); ++i) {
          if (!run(begin, &errors[i])) continue;
          records.Clear();
          bool keep = false;
          try {
            keep = batch[i].change(records) && !records.failed;
          } catch (const std::exception& e) {
            records.error = std::string("the change threw: ") + e.what();
            records.failed = true;
          }
          if (!keep) run(undo, nullptr);
          run(end, nullptr);
          kept[i] = keep;
          if (records.failed) errors[i] = records.error;
        }
        for (sqlite::Statement* held : {&begin, &undo, &end}) held->reset();
        records.Finish();
        if (!batchError.empty() || !sqlite::Exec(db, "COMMIT", &batchError)) {
          std::string ignored;
          sqlite::Exec(db, "ROLLBACK", &ignored);
          std::fill(kept.begin(), kept.end(), 0);
        } else {
          batchError.clear();
        }
      }
    }
    for (size_t i = 0; i < batch.size(); ++i) {
      const std::string& error = batchError.empty() ? errors[i] : batchError;
      if (batch[i].done) batch[i].done(kept[i] != 0, error);
    }
  }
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
  return sqlite3_step(stmt.get()) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(stmt.get(), 0)) : 0;
}

}  // namespace platform
