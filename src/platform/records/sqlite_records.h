#pragma once

// The record store's SQLite engine: a file of one server's own, in WAL with every commit synced
// (synchronous=FULL). Look-ups have connections of their own (a few, one for each look-up at
// once), so they never wait for a batch being synced, nor for each other. Its schema version is the file's user_version.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/records/record_engine.h"

namespace platform::records {

// Opens or creates `file` at the current schema; null with `error` when it cannot be used.
std::unique_ptr<RecordEngine> OpenSqliteRecords(const std::filesystem::path& file, std::string* error);

}  // namespace platform::records
