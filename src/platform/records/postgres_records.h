#pragma once

// The record store's PostgreSQL engine, through libpq: one database shared by every server
// process of a deployment. Look-ups take a connection from a small pool; the writer has one
// of its own. Commits wait for the server's WAL flush (PostgreSQL's synchronous_commit), so an
// answered change is on disk. Writers of keyed records in all processes take turns: the first
// read or write of one in a transaction locks the table against other writers (SHARE ROW
// EXCLUSIVE, which plain reads never wait for), so a use counted against a limit is read and
// written with no other process in between. Schema versions are kept in schema_migrations and
// applied under an advisory lock, so processes starting together migrate once.

#include <memory>
#include <string>

#include "platform/records/record_engine.h"

namespace platform::records {

// Connects to the database at `address` (a libpq connection URI) and brings it to the current
// schema; null with `error` (libpq's reason, which never holds a password) otherwise.
std::unique_ptr<RecordEngine> OpenPostgresRecords(const std::string& address, std::string* error);

// `address` without its password, for logs: "postgresql://user@host:port/dbname".
std::string PostgresAddressForLogs(const std::string& address);

}  // namespace platform::records
