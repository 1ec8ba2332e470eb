#include "platform/settings/settings_store.h"

#include <signal.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/log.h"
#include "platform/settings/quoted_path.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/sqlite_handle.h"
#include "platform/settings/wal_checkpointer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How the journal is kept short without stalling a frame. SQLite's automatic checkpoint runs
// inside the commit that crosses 1000 frames, so that one write also copies the journal into
// the file and syncs it: several milliseconds on a slow disk. Here it is off and:
//  - Once the journal holds kCheckpointFrames frames (one 4 KiB page each), a commit asks
//    WalCheckpointer for a PASSIVE pass on its own thread and connection. The game thread does
//    not wait for it, and a PASSIVE pass takes no lock that a writer needs.
//  - SQLite restarts the journal from the top only at a write that finds all of it copied. In
//    play, writes come in bursts with frames between them, a pass finishes in such a gap and
//    the next write restarts the journal. While the journal keeps growing, a pass is asked for
//    again every kCheckpointRetryFrames frames, so the thread never keeps the disk busy.
//  - A caller writing in a tight loop leaves no gap. At kForceCheckpointFrames the writing
//    thread checkpoints itself: the background passes have copied nearly everything, so this
//    costs about one more fsync, and the journal restarts at the next write. That bounds the
//    journal at about 4 MiB whether or not Checkpoint() is ever called.
// A save touches the same few pages over and over, so a pass costs about the same at any
// journal length; these numbers only trade disk space against how often a pass runs.
// bench/settings_store_bench.cpp measures the result over 20,000 writes, beside SQLite's own
// automatic checkpoint and a renamed file. On the development machine (ext4 on a virtual disk
// shared with other work) writes in a tight loop copy the journal themselves about once in a
// thousand, at about twice a median write; SQLite's own checkpoint does the same at about ten
// times; the slowest writes of every way of saving are the disk's own stalls, not checkpoints.
constexpr int kCheckpointFrames = 512;
constexpr int kCheckpointRetryFrames = 64;
constexpr int kForceCheckpointFrames = 2 * kCheckpointFrames;

// When the journal restarts, SQLite cuts a file that grew past this back down to it.
constexpr long long kJournalSizeLimitBytes = (kForceCheckpointFrames + 64) * 4096LL;

// Another process (`kucheh prefs` while the game runs) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// For the crash test of the game only: KUCHEH_KILL_BEFORE_COMMIT=N makes the process kill
// itself with SIGKILL just before the N-th commit of the run (a single write or a transaction)
// reaches the disk, the moment a crash would do most harm. Unset, the store never looks again.
class KillBeforeCommit {
 public:
  KillBeforeCommit() {
    const char* text = std::getenv("KUCHEH_KILL_BEFORE_COMMIT");
    if (text && *text) remaining_ = std::strtoll(text, nullptr, 10);
  }
  void BeforeCommit() {
    if (remaining_ <= 0) return;
    if (--remaining_ == 0) ::raise(SIGKILL);
  }

 private:
  long long remaining_ = 0;
};

// Index order matches SettingsStore::ValueType.
using Value = std::variant<int32_t, float, std::string>;

SettingsStore::ValueType TypeOf(const Value& value) {
  return static_cast<SettingsStore::ValueType>(value.index());
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ValueText(const Value& value) {
  switch (TypeOf(value)) {
    case SettingsStore::ValueType::Int: return std::to_string(std::get<int32_t>(value));
    case SettingsStore::ValueType::Float: return FloatText(std::get<float>(value));
    case SettingsStore::ValueType::String: return std::get<std::string>(value);
  }
  return {};
}

// Reads one row written by this or an older build. A row edited by hand into something this
// build cannot represent yields nothing and is skipped rather than guessed at.
std::optional<Value> ReadValue(sqlite3_stmt* row) {
  const auto* type_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  const std::string_view type = type_text ? type_text : "";
  const int column_type = sqlite3_column_type(row, 2);
  if (type == TypeName(SettingsStore::ValueType::Int)) {
    if (column_type != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return Value(static_cast<int32_t>(v));
  }
  if (type == TypeName(SettingsStore::ValueType::Float)) {
    if (column_type == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
    if (column_type != SQLITE_FLOAT && column_type != SQLITE_INTEGER) return std::nullopt;
    const double v = sqlite3_column_double(row, 2);
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return Value(static_cast<float>(v));
  }
  if (type == TypeName(SettingsStore::ValueType::String)) {
    if (column_type != SQLITE_TEXT && column_type != SQLITE_BLOB) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
    return Value(
        std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
  }
  return std::nullopt;
}

class SqliteSettingsStore final : public SettingsStore {
 public:
  explicit SqliteSettingsStore(fs::path path) : path_(std::move(path)) {}

  ~SqliteSettingsStore() override {
    // The checkpoint thread goes first so that closing the main connection, the last one,
    // copies the journal into the file and removes it: a closed save is a single file.
    checkpointer_.reset();
    if (db_) sqlite3_wal_hook(db_.get(), nullptr, nullptr);
  }

  bool Init(std::string* error);

  bool SetInt(const std::string& key, int32_t value) override { return Write(key, Value(value)); }
  bool SetFloat(const std::string& key, float value) override { return Write(key, Value(value)); }
  bool SetString(const std::string& key, const std::string& value) override {
    return Write(key, Value(value));
  }

  int32_t GetInt(const std::string& key, int32_t fallback) const override {
    return Get<int32_t>(key, fallback);
  }
  float GetFloat(const std::string& key, float fallback) const override {
    return Get<float>(key, fallback);
  }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return Get<std::string>(key, fallback);
  }

  bool HasKey(const std::string& key) const override { return values_.contains(key); }

  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  void BeginTransaction() override { ++depth_; }
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool InTransaction() const override { return depth_ > 0; }
  std::vector<Entry> List() const override;
  void Checkpoint() override;
  const fs::path& Path() const override { return path_; }

 private:
  template <typename T>
  T Get(const std::string& key, const T& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }

  bool OpenChecked(std::string* error);
  bool Write(const std::string& key, Value value);
  // Inside a transaction: keeps what `key` held before the transaction first touched it.
  void Remember(const std::string& key);
  // Writes `key` as memory holds it now (its value, or its absence) in the current SQLite
  // transaction, or in one of its own.
  bool StoreRow(const std::string& key, std::string* reason);
  bool StoreTouched(std::string* reason);
  void Restore();
  bool Run(sqlite3_stmt* stmt, std::string* reason);
  void ReportFailure(const std::string& what, const std::string& reason);
  bool LoadValues(std::string* error);
  static int OnCommit(void* self, sqlite3* db, const char* schema, int frames);

  const fs::path path_;
  sqlite::Connection db_;
  sqlite::Statement upsert_;
  sqlite::Statement delete_;
  sqlite::Statement delete_all_;
  std::map<std::string, Value> values_;  // ordered, so List() needs no sort
  std::unique_ptr<WalCheckpointer> checkpointer_;
  int next_request_frames_ = kCheckpointFrames;
  // The open transaction: its depth, whether some level rolled it back, and what each key it
  // touched held before (nothing: the key was absent).
  int depth_ = 0;
  bool doomed_ = false;
  std::map<std::string, std::optional<Value>> before_;
  KillBeforeCommit kill_;
};

bool SqliteSettingsStore::Init(std::string* error) {
  std::error_code ec;
  const bool exists = fs::exists(path_, ec);
  if (ec) {
    *error = "cannot reach settings store " + Quoted(path_) + ": " + ec.message();
    return false;
  }
  settings_file::RemoveDeadCreations(path_);
  if (!exists && !settings_file::Create(path_, error)) return false;
  if (!settings_file::CheckHeader(path_, error)) return false;

  // A refused file is left as it was found: the journal files SQLite made beside it while
  // looking go again (a journal that was there before may hold someone's changes and stays).
  const fs::path wal = path_.string() + "-wal";
  const fs::path shm = path_.string() + "-shm";
  const bool had_wal = fs::exists(wal, ec);
  const bool had_shm = fs::exists(shm, ec);
  if (OpenChecked(error)) return true;
  upsert_.reset();
  delete_.reset();
  delete_all_.reset();
  db_.reset();
  if (!had_wal && fs::exists(wal, ec) && fs::file_size(wal, ec) == 0) {
    fs::remove(wal, ec);
    if (!had_shm) fs::remove(shm, ec);
  }
  return false;
}

bool SqliteSettingsStore::OpenChecked(std::string* error) {
  const std::string prefix = "cannot open settings store " + Quoted(path_) + ": ";
  std::string why;
  // SQLite blames the file for a folder where it cannot make the journal.
  const auto fail = [&](const std::string& reason) {
    const std::string folder = settings_file::FolderProblem(path_);
    *error = prefix + (folder.empty() ? reason : folder);
    return false;
  };
  // No SQLITE_OPEN_CREATE: a file removed since the checks is reported, not silently remade.
  db_ = sqlite::Open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &why);
  if (!db_) return fail(why);
  // Until the file has proved to be ours, closing must not checkpoint a journal into it.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

  // The header check saw the main file only; these reads include changes still in the journal.
  long long application_id = 0;
  long long version = 0;
  if (!sqlite::QueryInt(db_.get(), "PRAGMA application_id", &application_id, &why) ||
      !sqlite::QueryInt(db_.get(), "PRAGMA user_version", &version, &why)) {
    return fail(why);
  }
  if (!settings_file::CheckFormat(path_, application_id, version, error)) return false;
  if (!LoadValues(error)) return false;

  std::string mode;
  if (!sqlite::QueryText(db_.get(), "PRAGMA journal_mode=WAL", &mode, &why)) {
    return fail(why);
  }
  if (mode != "wal") return fail("its folder does not allow a write-ahead journal (journal mode " + mode + ")");
  // FULL syncs the journal on every commit: a write that returned survives power loss.
  // The automatic checkpoint would copy the journal inside some unlucky write; OnCommit
  // hands that work to the checkpoint thread instead.
  const std::string setup =
      "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0; "
      "PRAGMA journal_size_limit=" +
      std::to_string(kJournalSizeLimitBytes) + ";";
  if (!sqlite::Exec(db_.get(), setup.c_str(), &why)) {
    return fail(why);
  }

  const auto prepare = [&](const char* sql) {
    return sqlite::Prepare(db_.get(), sql, &why, SQLITE_PREPARE_PERSISTENT);
  };
  upsert_ = prepare(
      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3");
  delete_ = prepare("DELETE FROM settings WHERE key = ?1");
  delete_all_ = prepare("DELETE FROM settings");
  if (!upsert_ || !delete_ || !delete_all_) {
    return fail(why);
  }

  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    Log("settings: " + Quoted(path_) + " can only be read; no change to it will be kept");
  }

  checkpointer_ = WalCheckpointer::Start(path_.string(), &why);
  if (!checkpointer_) {
    Log("settings: no background checkpoint for " + Quoted(path_) + " (" + why +
        "); checkpoints will run on the game thread");
  }
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_wal_hook(db_.get(), &SqliteSettingsStore::OnCommit, this);
  return true;
}

bool SqliteSettingsStore::LoadValues(std::string* error) {
  std::string why;
  sqlite::Statement rows =
      sqlite::Prepare(db_.get(), "SELECT key, type, value FROM settings", &why);
  if (!rows) {
    *error = "settings store " + Quoted(path_) + " is damaged: " + why;
    return false;
  }
  int skipped = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
    const auto key_size = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0));
    std::optional<Value> value = ReadValue(rows.get());
    if (!value) {
      ++skipped;
      continue;
    }
    values_.insert_or_assign(std::string(key ? key : "", key_size), std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    *error = "settings store " + Quoted(path_) + " is damaged: " + sqlite3_errmsg(db_.get());
    return false;
  }
  if (skipped > 0) {
    Log("settings: ignored " + std::to_string(skipped) + " unreadable entr" + (skipped == 1 ? "y" : "ies") + " in " +
        Quoted(path_) + "; a new write to such a key replaces it");
  }
  return true;
}

// Steps a write statement in autocommit mode: it is committed, or rolled back as a whole.
bool SqliteSettingsStore::Run(sqlite3_stmt* stmt, std::string* reason) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) *reason = sqlite3_errmsg(db_.get());
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

// A failed write leaves memory as it was, matching the file, so the game goes on with the
// value it had; the line tells the player's log why progress is not being kept.
void SqliteSettingsStore::ReportFailure(const std::string& what, const std::string& reason) {
  const std::string line = "settings: " + what + " (" + reason + ")";
  Log(line);
  OnWriteFailed.Raise(line);
}

void SqliteSettingsStore::Remember(const std::string& key) {
  if (before_.contains(key)) return;
  const auto it = values_.find(key);
  before_.emplace(key, it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
}

bool SqliteSettingsStore::StoreRow(const std::string& key, std::string* reason) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(delete_.get(), reason);
  }
  const Value& value = it->second;
  sqlite3_stmt* stmt = upsert_.get();
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const std::string_view type = TypeName(TypeOf(value));
  sqlite3_bind_text(stmt, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(stmt, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    if (std::isnan(*f)) {
      sqlite3_bind_null(stmt, 3);
    } else {
      sqlite3_bind_double(stmt, 3, *f);
    }
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return Run(stmt, reason);
}

// A single change outside a transaction is written at once; memory goes back when the disk refuses.
bool SqliteSettingsStore::Write(const std::string& key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, value)) return true;
  if (depth_ > 0) {
    Remember(key);
    values_.insert_or_assign(key, std::move(value));
    return true;
  }
  std::optional<Value> before;
  if (it != values_.end()) before = std::move(it->second);
  values_.insert_or_assign(key, std::move(value));
  kill_.BeforeCommit();
  std::string reason;
  if (StoreRow(key, &reason)) return true;
  if (before) {
    values_.insert_or_assign(key, std::move(*before));
  } else {
    values_.erase(key);
  }
  ReportFailure("could not save \"" + key + "\" to " + Quoted(path_) + "; it keeps its previous value", reason);
  return false;
}

bool SqliteSettingsStore::DeleteKey(const std::string& key) {
  const auto it = values_.find(key);
  if (depth_ > 0) {
    if (it == values_.end()) return true;
    Remember(key);
    values_.erase(it);
    return true;
  }
  kill_.BeforeCommit();
  sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::string reason;
  if (!Run(delete_.get(), &reason)) {
    ReportFailure("could not delete \"" + key + "\" from " + Quoted(path_) + "; the key stays", reason);
    return false;
  }
  values_.erase(key);
  return true;
}

bool SqliteSettingsStore::DeleteAll() {
  if (depth_ > 0) {
    for (const auto& [key, value] : values_) Remember(key);
    values_.clear();
    return true;
  }
  kill_.BeforeCommit();
  std::string reason;
  if (!Run(delete_all_.get(), &reason)) {
    ReportFailure("could not delete the keys of " + Quoted(path_) + "; they all stay", reason);
    return false;
  }
  values_.clear();
  return true;
}

bool SqliteSettingsStore::StoreTouched(std::string* reason) {
  if (!sqlite::Exec(db_.get(), "BEGIN IMMEDIATE", reason)) return false;
  for (const auto& [key, before] : before_) {
    if (!StoreRow(key, reason)) {
      std::string ignored;
      sqlite::Exec(db_.get(), "ROLLBACK", &ignored);
      return false;
    }
  }
  if (sqlite::Exec(db_.get(), "COMMIT", reason)) return true;
  // A COMMIT that failed may leave the transaction open (SQLITE_BUSY) or have ended it already.
  if (!sqlite3_get_autocommit(db_.get())) {
    std::string ignored;
    sqlite::Exec(db_.get(), "ROLLBACK", &ignored);
  }
  return false;
}

void SqliteSettingsStore::Restore() {
  for (auto& [key, before] : before_) {
    if (before) {
      values_.insert_or_assign(key, std::move(*before));
    } else {
      values_.erase(key);
    }
  }
}

bool SqliteSettingsStore::CommitTransaction() {
  if (depth_ == 0) {
    Log("settings: a commit with no transaction open; nothing to write");
    return false;
  }
  if (--depth_ > 0) return !doomed_;
  const bool wasDoomed = doomed_;
  bool kept = !wasDoomed;
  std::string reason;
  if (kept && !before_.empty()) {
    kill_.BeforeCommit();
    kept = StoreTouched(&reason);
  }
  const size_t count = before_.size();
  if (!kept) Restore();
  before_.clear();
  doomed_ = false;
  if (!kept) {
    if (!wasDoomed) {
      ReportFailure("could not save " + std::to_string(count) + " change" + (count == 1 ? "" : "s") + " to " +
                        Quoted(path_) + "; none of them is kept",
                    reason);
    }
    OnRolledBack.Raise();
  }
  return kept;
}

void SqliteSettingsStore::RollbackTransaction() {
  if (depth_ == 0) {
    Log("settings: a rollback with no transaction open; nothing to undo");
    return;
  }
  // Undone at once, so what follows in the outer levels reads the values from before.
  Restore();
  before_.clear();
  --depth_;
  const bool outermost = depth_ == 0;
  doomed_ = !outermost;
  OnRolledBack.Raise();
}

std::vector<SettingsStore::Entry> SqliteSettingsStore::List() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    entries.push_back(Entry{key, TypeOf(value), ValueText(value)});
  }
  return entries;
}

void SqliteSettingsStore::Checkpoint() {
  if (checkpointer_) {
    checkpointer_->Request();
  } else {
    sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
}

// Runs inside every commit of the main connection, after the journal is synced.
int SqliteSettingsStore::OnCommit(void* self, sqlite3* db, const char* schema, int frames) {
  auto* store = static_cast<SqliteSettingsStore*>(self);
  if (frames < kCheckpointFrames) {
    store->next_request_frames_ = kCheckpointFrames;  // the journal has restarted
    return SQLITE_OK;
  }
  if (frames >= kForceCheckpointFrames || !store->checkpointer_) {
    // Also PASSIVE: if the background pass is running this returns at once and leaves it to it.
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (frames >= store->next_request_frames_) {
    store->checkpointer_->Request();
    store->next_request_frames_ = frames + kCheckpointRetryFrames;
  }
  return SQLITE_OK;
}

}  // namespace

std::string_view TypeName(SettingsStore::ValueType type) {
  switch (type) {
    case SettingsStore::ValueType::Int: return "int";
    case SettingsStore::ValueType::Float: return "float";
    case SettingsStore::ValueType::String: return "string";
  }
  return "unknown";
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& path, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  auto store = std::make_unique<SqliteSettingsStore>(path);
  if (!store->Init(error)) return nullptr;
  return store;
}

std::string CheckSettingsFileIntegrity(const fs::path& path) {
  std::string why;
  if (!settings_file::CheckHeader(path, &why)) return why;
  sqlite::Connection db = sqlite::Open(path.string(), SQLITE_OPEN_READWRITE, &why);
  if (!db) return why;
  sqlite::Statement check = sqlite::Prepare(db.get(), "PRAGMA integrity_check", &why);
  if (!check) return why;
  std::string report;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!report.empty()) report += '\n';
    report += line ? line : "";
  }
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db.get());
  return report;
}

}  // namespace platform
