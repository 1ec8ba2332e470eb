#pragma once

// The content kucheh-server serves (server_content.h), kept in its records so every server
// process on one database serves the same: the data folder's files are one record
// ("content", "files": a JSON object of each file's path and text) and the content's version
// one more ("content", "version": "0" until the first import, then one more at each import
// that changes anything). An import reads and checks every file before it writes, and writes
// the files and the version in one transaction: a broken file is refused with the error
// naming it, and nothing of it is written.
//
// A process keeps the content it read last and reads it again only when the version differs:
// a request costs one look-up of the version (or none more, when it is read with the records a
// request needs anyway), not a read and a parse of the content.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/records/record_store.h"
#include "server/server_content.h"

namespace server {

enum class ImportWhen {
  Always,        // an operator's import of changed files
  WhenNoneHeld,  // a start: the first process on a new database seeds it, the others leave it
};

struct ImportResult {
  bool written = false;  // false when the records held it already (or held content, for WhenNoneHeld)
  long long version = 0;  // the version the records hold now
};

// Reads the data folder's content into `store`; nothing with `error` (the file and its fault,
// or the database's) when it cannot, and then nothing is written.
std::optional<ImportResult> ImportContent(platform::RecordStore& store, const std::filesystem::path& dataFolder,
                                          ImportWhen when, std::string* error);

class StoredContent {
 public:
  static constexpr const char* kKind = "content";
  static constexpr const char* kVersionKey = "version";
  static const platform::RecordStore::Key kVersion;

  explicit StoredContent(platform::RecordStore& store) : store_(store) {}
  // The content now; null with `error` when the records cannot be read or hold a broken one.
  std::shared_ptr<const ServerContent> Current(std::string* error);
  // The content at `version` (as read from kVersion, nothing when absent): the kept one when it
  // is the same, otherwise read again.
  std::shared_ptr<const ServerContent> AtVersion(const std::optional<std::string>& version, std::string* error);

 private:
  platform::RecordStore& store_;
  std::mutex mutex_;
  std::optional<std::string> version_;
  std::shared_ptr<const ServerContent> content_;
  std::string error_;
  bool read_ = false;
};

}  // namespace server
