#pragma once

// A small SQLite file of records for the game's own server: keyed records (one value per kind
// and key, such as a player's account) and appended lines (such as analytics events). Any
// thread may call it; calls take turns. Every write is in a transaction synced to disk (WAL,
// synchronous=FULL) before the call returns or its `done` is called, so a killed server loses
// nothing it has answered for.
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
  // Opens or creates the file; null with `error` set when it cannot be used.
  static std::unique_ptr<RecordStore> Open(const std::filesystem::path& file, std::string* error);
  ~RecordStore();

  // What is committed under (kind, key); never waits for a batch being written.
  std::optional<std::string> Find(const std::string& kind, const std::string& key) const;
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
  // Runs `change` as one transaction, taken before anything is read, so no other caller of
  // this or any other process comes between what it reads and what it writes (a use counted
  // against a limit). Its writes stay when it returns true; when it returns false or a write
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
  mutable std::mutex mutex_;
};

}  // namespace platform
