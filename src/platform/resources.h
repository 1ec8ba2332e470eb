#pragma once

// Built-in content: data assets by path ("DataBases/CurrencyDB" is assets/DataBases/CurrencyDB.json)
// and the files beside them. Paths come from content, so they are checked to stay inside the
// assets folder.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace platform {

class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }

  // The parsed data asset at `path` (without ".json"), cached; null with `error` set when it is
  // missing, malformed or the path leaves the assets folder.
  const Json* Data(std::string_view path, std::string* error = nullptr);

  // The file at `relative` inside the assets folder; nothing when the path is unsafe.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  // Reads and parses a JSON file; errors name the file. A file larger than a content file may be
  // (content_limits.h) is refused unread.
  static std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> cache_;
};

// Every regular file below `dir` (recursively), sorted; only those ending in `extension` when it
// is given (".json"). Unreadable folders are skipped.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& dir, std::string_view extension = {});

// True when `relative` is a plain relative path with no ".." step and no root.
bool IsSafeRelativePath(std::string_view relative);

}  // namespace platform
