#pragma once

// The posters of the promotion catalogue, kept in the game's data folder so the next run shows
// them without the network: the banner's pictures in "KestoNarvAdsPoster/", the titles' in
// "KestoNarvAds/", each file named after the last path segment of its address and holding the
// PNG picture exactly as it came.
//
// Addresses come from the web, so a name is taken only when it is a plain file name: the query
// and fragment are dropped, percent escapes are decoded first, and then a name that is empty,
// starts with ".", is longer than 100 bytes or holds anything but ASCII letters, digits, "-",
// "_" and "." is refused (no "..", no "/" or "\", no absolute path, no control bytes). A refused
// address is not cached and its picture is not shown; nothing is ever written outside the two
// folders. A file is written beside its final name and renamed over it, so a cached poster is
// always whole, and a link planted in the cache is replaced, never followed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace promote {

class PosterCache {
 public:
  enum class Kind { Banner, Title };

  explicit PosterCache(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  static constexpr size_t kMaxNameBytes = 100;
  // A picture larger than this is not a poster.
  static constexpr size_t kMaxPictureBytes = 8u << 20;

  // The cache file's name for `address`; nothing when the address names no plain file.
  static std::optional<std::string> FileName(std::string_view address);
  static bool IsPng(std::string_view bytes);

  std::filesystem::path Folder(Kind kind) const;
  // Where the picture of `address` is kept; nothing when its name is refused.
  std::optional<std::filesystem::path> FileFor(Kind kind, std::string_view address) const;
  // True when `file` is a cached PNG (a regular file, not a link).
  static bool HasPicture(const std::filesystem::path& file);
  // Keeps `png` as `file` (which FileFor gave); false with `error` when it is no PNG picture or
  // cannot be written.
  bool Store(const std::filesystem::path& file, std::string_view png, std::string* error) const;

 private:
  std::filesystem::path dataFolder_;
};

// The sprite path under which a cached picture is drawn.
std::string SpritePathOf(const std::filesystem::path& file);

}  // namespace promote
