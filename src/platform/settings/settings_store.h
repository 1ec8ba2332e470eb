#pragma once

// The save: a persistent key-value store of 32-bit integers, 32-bit floats and strings.
// Every write is committed on its own before it returns, unless a transaction is open (below);
// reads come from memory, loaded at Open, so changes another process (`kucheh prefs`) makes to
// the file meanwhile are not seen.
//
// One player action is one stored change: an action that changes several values (a coin balance
// and its check, a charge and what it buys, an episode and a checkpoint) opens a transaction
// (`SettingsTransaction`, settings_transaction.h, or Begin/Commit here), and its writes reach
// the disk together, in one SQLite transaction with one sync, or not at all.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signal.h"

namespace platform {

class SettingsStore {
 public:
  enum class ValueType { Int, Float, String };
  struct Entry {
    std::string key;
    ValueType type;
    std::string text;  // the value in invariant decimal, or the string itself
  };

  // Opens (creating if absent) the store at `path`. On failure returns null and sets `error` to
  // one clear line; a file that is not a store, or was written by a newer version of the game,
  // is left untouched.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path, std::string* error);

  virtual ~SettingsStore() = default;

  // A write that the disk refuses (full, read-only, I/O error) does not throw: it prints one
  // line on stderr, raises OnWriteFailed and answers false, and the key keeps its previous
  // value, in memory as on disk. Writing the value a key already holds does not touch the disk.
  // Inside a transaction a write only changes memory and answers true; the commit tells.
  virtual bool SetInt(const std::string& key, int32_t value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;

  // A get returns `fallback` when the key is absent or holds another type: an int is never
  // read as a float or a string, nor the other way round. Writing another type replaces the
  // entry, type included.
  virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;

  // Transactions. Between Begin and Commit every write and deletion changes memory at once, so
  // reads see it, and is kept back from the disk; the outermost Commit writes them all in one
  // SQLite transaction with one sync. Transactions nest: an inner Begin/Commit joins the one
  // around it (so an action built of smaller ones is still one change), and only the outermost
  // Commit writes. Commit answers true when everything is on disk. It answers false when the
  // disk refused or some level rolled back: then nothing of the whole transaction is kept, in
  // memory or on disk, the failure is reported as for a single write, and OnRolledBack is
  // raised so that what shows stored values can show them again. Rollback undoes the whole
  // transaction at once (an outer Commit that follows answers false).
  virtual void BeginTransaction() = 0;
  virtual bool CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;
  virtual bool InTransaction() const = 0;

  // A one-line reason after every write, deletion or transaction the disk refused: the game
  // tells the player on screen that progress is not being kept.
  Signal<const std::string&> OnWriteFailed;
  // Raised when values in memory went back to what they were before a transaction.
  Signal<> OnRolledBack;

  // Every entry, sorted by key (for `kucheh prefs list` and for tests). Floats are shown in
  // the shortest text that reads back to the same float ("0.1", "1e+10", "-inf").
  virtual std::vector<Entry> List() const = 0;

  // Asks for the committed writes in the journal to be copied into the main file; it never
  // loses a write. It only wakes the store's background thread and returns at once. The store
  // asks for this by itself from the commit that grows the journal past a threshold, so the
  // frame loop does not call it: a call from the frame would copy and sync the main file again
  // and again for a journal the store keeps short anyway. In bench/settings_store_bench.cpp a
  // call every 30 frames only spares the rare write that copies the journal itself, which
  // happens only at write rates far above the game's, and none of the slow writes (those are
  // the disk's own stalls, the same for every way of saving). For tools and tests that want
  // the journal short at a known moment.
  virtual void Checkpoint() = 0;

  // The file the store was opened from; files that belong with the save sit beside it.
  virtual const std::filesystem::path& Path() const = 0;
};

// "int", "float" or "string": the type names of `kucheh prefs` and of the file's type column.
std::string_view TypeName(SettingsStore::ValueType type);

// Runs SQLite's full integrity check on the store file at `path` and returns "ok" or the
// problems found, one per line. For tools and tests; the game itself never needs it.
std::string CheckSettingsFileIntegrity(const std::filesystem::path& path);

// The folder for the player's save and other per-user files (XDG data home + "/kucheh"),
// created when missing.
std::filesystem::path UserDataFolder();

// The default save file inside UserDataFolder().
std::filesystem::path DefaultSettingsPath();

}  // namespace platform
