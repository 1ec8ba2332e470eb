#pragma once

// Owning handles for SQLite connections and statements, shared by the settings store files.
// Only code under src/platform/ includes this; the rest of the game never sees SQLite.

#include <sqlite3.h>

#include <memory>
#include <string>

namespace platform::sqlite {

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens `path` with `flags`. On failure returns null and puts SQLite's reason in `error`.
inline Connection Open(const std::string& path, int flags, std::string* error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    *error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  return db;
}

// `flags` is SQLITE_PREPARE_PERSISTENT for statements kept for the life of the connection.
inline Statement Prepare(sqlite3* db, const char* sql, std::string* error, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Statement(raw);
}

// Runs statements that return no rows worth keeping.
inline bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
  }
  return true;
}

// Runs a statement whose first row holds one integer (a pragma read, a count).
inline bool QueryInt(sqlite3* db, const char* sql, long long* value, std::string* error) {
  Statement stmt = Prepare(db, sql, error);
  if (!stmt) return false;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) {
    *error = rc == SQLITE_DONE ? std::string("no result") : sqlite3_errmsg(db);
    return false;
  }
  *value = sqlite3_column_int64(stmt.get(), 0);
  return true;
}

inline bool QueryText(sqlite3* db, const char* sql, std::string* value, std::string* error) {
  Statement stmt = Prepare(db, sql, error);
  if (!stmt) return false;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) {
    *error = rc == SQLITE_DONE ? std::string("no result") : sqlite3_errmsg(db);
    return false;
  }
  const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
  *value = text ? reinterpret_cast<const char*>(text) : "";
  return true;
}

}  // namespace platform::sqlite
