#pragma once

// The on-disk format of the settings store: how a file is recognised as ours and how a new one
// is made. Kept apart from the store itself so that the checks run before SQLite touches a file.

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::settings_file {

// Written to the SQLite header (application_id) so that another program's database is never
// mistaken for a save. The bytes spell "KUCH".
inline constexpr int32_t kApplicationId = 0x4B554348;

// PRAGMA user_version of the files this build writes. Raise it when the table changes, and
// teach Open to upgrade older files; a build meeting a higher number refuses the file.
inline constexpr int32_t kFormatVersion = 1;

// One row per key. `type` is "int", "float" or "string"; `value` holds an SQLite INTEGER, REAL
// (NULL for a NaN float, which SQLite cannot store) or TEXT.
inline constexpr const char* kSchema =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// Checks the header of an existing file by reading its bytes, without opening it in SQLite
// (which could roll back or checkpoint someone else's database). Returns false with one line
// in `error` when the file is not a store of ours or comes from a newer format.
bool CheckHeader(const std::filesystem::path& path, std::string* error);

// The same verdict for values read through SQLite, which also sees changes still in the journal.
bool CheckFormat(const std::filesystem::path& path, int64_t application_id, int64_t version,
                 std::string* error);

// Creates an empty store at `path`, with its parent folders. The file is built under a
// temporary name and linked into place only when complete, so a crash never leaves a
// half-made store behind and a file that appears meanwhile is never overwritten (that case
// counts as success: the caller goes on to check the file that won).
bool Create(const std::filesystem::path& path, std::string* error);

// Removes what a creation of the store at `path` left when its process died before finishing
// (the temporary file and its journals, named after that process). Files of a creation still
// under way in a live process are left alone.
void RemoveDeadCreations(const std::filesystem::path& path);

// "" when the folder of `path` lets the store keep its journal files beside it; otherwise why
// not, naming the folder, for errors that SQLite would only put on the file.
std::string FolderProblem(const std::filesystem::path& path);

}  // namespace platform::settings_file
