#pragma once

// The record store's SQLite engine: a file of one server's own, in WAL with every commit synced
// (synchronous=FULL). Look-ups have a connection of their own, so they never wait for a batch
// being synced. Its schema version is the file's user_version.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/records/record_engine.h"

namespace platform::records {

// Opens or creates `file` at the current schema; null with `error` when it cannot be used.
std::unique_ptr<RecordEngine> OpenSqliteRecords(const std::filesystem::path& file, std::string* error);

}  // namespace platform::records
