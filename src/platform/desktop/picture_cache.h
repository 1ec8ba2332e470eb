#pragma once

// Pictures drawn from SVG art, kept on disk beside the save so a scene shown again (in this run
// or the next) reads its pixels instead of rasterising them anew. An entry is found by the SVG
// file's content (a hash of its bytes and their count, with the rasteriser's version mixed in by
// the caller) and the size it was drawn at, so a changed SVG is never drawn from an old entry:
// its key is different.
//
// An entry is written under a temporary name and renamed into place when whole, so a game killed
// while writing leaves at most a temporary file, which is never read and is swept away the next
// time the cache opens. Each entry also carries a check of its pixels, so an entry that was
// damaged anyway (a machine that lost power before the disk had it) is found out, deleted and
// drawn again. The folder is kept under a size limit: when a new entry would pass it, the
// entries used longest ago go.
//
// The cache works without a folder it can write (a read-only disk): pictures are then simply
// rasterised each run. Several threads may read and store entries at once (the window's picture
// workers): the count of bytes on disk and the making of room are kept under a lock.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class PictureCache {
 public:
  struct Key {
    uint64_t content = 0;  // ContentKey() of the file's bytes
    int width = 0, height = 0;
    uint32_t format = 0;   // how the pixels are laid out (the drawing library's pixel format)
  };
  struct Pixels {
    int width = 0, height = 0;
    uint32_t format = 0;
    std::vector<uint32_t> data;  // width * height, row after row
  };

  static constexpr uint64_t kDefaultLimitBytes = 128ULL << 20;

  PictureCache(std::filesystem::path folder, uint64_t limitBytes = kDefaultLimitBytes);

  // A key for `bytes`: their hash and their count, with `salt` mixed in.
  static uint64_t ContentKey(std::string_view bytes, uint64_t salt);

  // The stored pixels for `key`, or nothing (none stored, or the entry did not check out and was
  // deleted).
  std::optional<Pixels> Load(const Key& key);
  // Keeps `pixels` under `key` (width * height values). False when it could not be written
  // (the picture is then just not cached) or is larger than the whole limit.
  bool Store(const Key& key, const uint32_t* pixels);

  const std::filesystem::path& folder() const { return folder_; }
  uint64_t limitBytes() const { return limitBytes_; }
  // The bytes the entries take now.
  uint64_t SizeOnDisk() const;
  // The file an entry for `key` is kept in.
  std::filesystem::path EntryFile(const Key& key) const;

 private:
  void SweepTemporaryFiles();
  void MakeRoomFor(uint64_t bytes);

  std::filesystem::path folder_;
  uint64_t limitBytes_;
  mutable std::mutex mutex_;  // over sizeOnDisk_ and the making of room
  uint64_t sizeOnDisk_ = 0;
  std::atomic<uint64_t> writes_ = 0;
};

}  // namespace platform
