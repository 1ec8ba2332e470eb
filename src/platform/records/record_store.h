#pragma once

// The records of the game's own server: keyed records (one value per kind and key, such as a
// player's account) and appended lines (such as analytics events), in one of two databases:
// - SQLite, a file of one server's own (the default): WAL, synchronous=FULL;
// - PostgreSQL, shared by several server processes behind a load balancer (through libpq).
// Any thread may call it. Every write is in a transaction synced to disk before the call
// returns or its `done` is called, so a killed server loses nothing it has answered for. The
// schema is versioned: a database is brought to this build's version when it is opened (under a
// lock, when several processes open one at once), and one at a newer version is refused.
//
// Changes given to TransactLater are written by a thread of the store's own, all those that
// have come in meanwhile in one transaction and one sync (each in a savepoint of its own, so one
// change that fails or declines takes none of the others' writes with it). Many writers at
// once then cost one sync each time the disk is free, not one sync each.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RecordStore {
 public:
  // Opens or creates the SQLite file; null with `error` set when it cannot be used.
  static std::unique_ptr<RecordStore> Open(const std::filesystem::path& file, std::string* error);
  // Opens the PostgreSQL database at `address` (a libpq connection URI, "postgresql://..."; a
  // password is best left to PGPASSWORD or ~/.pgpass); null with `error` set (never holding
  // the password) when it cannot be used.
  static std::unique_ptr<RecordStore> OpenPostgres(const std::string& address, std::string* error);
  static bool IsPostgresAddress(const std::string& address);
  ~RecordStore();

  // Where the records are, for logs, never with a password: "SQLite <file>", "PostgreSQL
  // postgresql://user@host:port/dbname".
  const std::string& name() const;
  // Whether the database answers now (a health check); why not in `error`.
  bool Check(std::string* error) const;
  // The schema version of the database, and the one this build brings it to.
  int SchemaVersion() const;
  static int CurrentSchemaVersion();

  // What is committed under (kind, key); never waits for a batch being written.
  std::optional<std::string> Find(const std::string& kind, const std::string& key) const;
  // What is committed under each (kind, key), in their order; in SQLite as of one moment, in
  // one read transaction, which costs the file's locks once rather than once a key.
  struct Key {
    std::string kind;
    std::string key;
  };
  std::vector<std::optional<std::string>> FindAll(const std::vector<Key>& keys) const;
  // The value under (kind, key); when there is none, `make()` becomes it and `created` is set.
  // Nothing on a write failure (with `error`).
  std::optional<std::string> FindOrAdd(const std::string& kind, const std::string& key,
                                       const std::function<std::string()>& make, bool* created, std::string* error);

  // What a transaction reads and writes: keyed records, as Find and FindOrAdd see them.
  class Records {
   public:
    virtual ~Records() = default;
    virtual std::optional<std::string> Find(const std::string& kind, const std::string& key) = 0;
    // Sets (kind, key) to `value`; false (and the transaction rolled back) when it cannot.
    virtual bool Put(const std::string& kind, const std::string& key, const std::string& value) = 0;
    // Adds a line of `kind`; false (and the transaction rolled back) when it cannot.
    virtual bool Append(const std::string& kind, const std::string& line) = 0;
  };
  // Runs `change` as one transaction, so no other caller of this or any other process comes
  // between what it reads and what it writes (a use counted against a limit): SQLite takes
  // the file's write lock before anything is read; PostgreSQL locks the keyed records against
  // other writers at the first one read (readers outside a transaction never wait). Its writes stay when it returns true; when it returns false or a write
  // fails, none of them does. False with `error` when the transaction could not be kept.
  bool Transact(const std::function<bool(Records&)>& change, std::string* error);

  // What a queued change came to: `kept` when its change returned true and its writes are on
  // disk; otherwise none of its writes is, and `error` says why when it was not the change's
  // own choice.
  using Done = std::function<void(bool kept, const std::string& error)>;
  // Queues `change` to run as Transact's would, in the store's thread; `done` is called there
  // once it is synced (or refused). The store's destructor writes what is queued first.
  void TransactLater(std::function<bool(Records&)> change, Done done);

  bool Append(const std::string& kind, const std::string& line, std::string* error);
  std::vector<std::string> Lines(const std::string& kind) const;
  size_t Count(const std::string& kind) const;

 private:
  struct Impl;
  explicit RecordStore(std::unique_ptr<Impl> impl);
  void WriteQueued();
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
