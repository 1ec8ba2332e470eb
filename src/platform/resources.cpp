/*
 * Finds files below a folder and turns asset paths into parsed JSON. A lookup by asset path tries
 * the cache first, then checks the path's text, joins it to the root, and reads and parses the
 * file. Only a successful parse enters the cache, so a failed lookup goes back to disk the next
 * time it is asked for.
 */
#include "platform/resources.h"

#include "platform/content_limits.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& dir, std::string_view extension) {
  namespace fs = std::filesystem;
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // The extension is compared whole, with its dot and case: "a.b.json" matches ".json" but not
    // "json".
    if (!extension.empty() && it->path().extension() != extension) continue;
    out.push_back(it->path());
  }
  // Directory iteration has no specified order, so sorting keeps the result the same from run to
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

bool IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  std::filesystem::path p{std::string(relative)};
  if (p.is_absolute() || p.has_root_name()) return false;
  // Whole steps are compared, so "a..b/c" passes, while "a/../b" is refused even though it would
  // end up inside.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relative) const {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  return root_ / std::string(relative);
}

std::optional<Json> Resources::ReadJsonFile(const std::filesystem::path& file, std::string* error) {
  // Refused before it is read: parsing a file of hundreds of megabytes takes seconds and
  // gigabytes.
  if (std::string tooLarge = FileSizeProblem(file); !tooLarge.empty()) {
    if (error) *error = file.string() + ": " + tooLarge;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto json = Json::Parse(text.str(), &why);
  if (!json && error) *error = file.string() + ": " + why;
  return json;
}

const Json* Resources::Data(std::string_view path, std::string* error) {
  // A hit leaves `error` untouched, so callers should test the returned pointer, not the text.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
  auto file = Resolve(std::string(path) + ".json");
  if (!file) {
    if (error) *error = "data asset path \"" + std::string(path) + "\" is not a plain path inside the assets";
    return nullptr;
  }
  if (!std::filesystem::exists(*file)) {
    if (error) *error = "no data asset \"" + std::string(path) + "\" (" + file->string() + ")";
    return nullptr;
  }
  auto json = ReadJsonFile(*file, error);
  if (!json) return nullptr;
  auto& slot = cache_[std::string(path)];
  // The map owns the document, and the returned pointer stays valid as later assets are added.
  slot = std::make_unique<Json>(std::move(*json));
  return slot.get();
}

}  // namespace platform
