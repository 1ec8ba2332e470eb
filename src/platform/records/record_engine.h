#pragma once

// What a database must do for the record store (record_store.h): the store keeps the queue of
// changes and its writer thread; an engine keeps the connections, the schema and the SQL. Two
// engines: SQLite, a file of the server's own (sqlite_records.h), and PostgreSQL, shared by
// every server process of a deployment (postgres_records.h). Only src/platform/records sees one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/records/record_store.h"

namespace platform::records {

// The records one transaction reads and writes, with the first fault of a write in it.
class TransactionRecords : public RecordStore::Records {
 public:
  // Ready for the next change of a batch.
  void Clear() {
    error.clear();
    failed = false;
  }
  std::string error;
  bool failed = false;
};

// A schema change, applied once, in the order of its version, by every engine at open.
struct Migration {
  int version;
  const char* why;  // what the version adds, for the one reading the database
  const char* sql;
};

// The schema version this build brings a database to; each engine's migrations end there.
inline constexpr int kSchemaVersion = 3;

class RecordEngine {
 public:
  virtual ~RecordEngine() = default;

  // Any thread, at once: what is committed, never waiting for a batch being written.
  virtual std::optional<std::string> Find(const std::string& kind, const std::string& key) = 0;
  // Several at once, as of one moment where the database allows (one read transaction).
  virtual std::vector<std::optional<std::string>> FindAll(const std::vector<RecordStore::Key>& keys) = 0;
  virtual std::optional<std::string> FindOrAdd(const std::string& kind, const std::string& key,
                                               const std::function<std::string()>& make, bool* created,
                                               std::string* error) = 0;
  virtual bool Append(const std::string& kind, const std::string& line, std::string* error) = 0;
  virtual std::vector<std::string> Lines(const std::string& kind) = 0;
  virtual size_t Count(const std::string& kind) = 0;
  // Whether the database answers now; why not in `error`.
  virtual bool Check(std::string* error) = 0;
  // The schema version the database is at.
  virtual int SchemaVersion() = 0;

  // The writer's steps, one caller at a time: a transaction holding savepoints, one a change.
  enum class Step { Begin, Savepoint, UndoSavepoint, ReleaseSavepoint, Commit, Rollback };
  virtual bool Run(Step step, std::string* error) = 0;
  // The records of the transaction begun; a rolled-back savepoint is told so it may forget
  // what it took inside it.
  virtual TransactionRecords& Records() = 0;
};

}  // namespace platform::records
