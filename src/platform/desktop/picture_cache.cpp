/*
 * Keeps drawn pixels as one file per key: a fixed header followed by the raw pixel words. Store
 * checks the size, writes a temporary file, then takes the lock to make room, rename it into place
 * and adjust the byte count. Load rebuilds the file name from the key, accepts the file only when
 * header, length and pixel check agree, and refreshes its modification time, which MakeRoomFor
 * sorts by to choose what to delete. The count starts from the constructor's sweep of the folder
 * and is corrected whenever MakeRoomFor lists the entries again.
 */
#include "platform/desktop/picture_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Eight characters without a terminating zero, so it is copied and compared by size, not as a
// string.
constexpr char kMagic[8] = {'K', 'U', 'C', 'H', 'P', 'I', 'C', '1'};
constexpr const char* kEntryExtension = ".pixels";
// Goes after the entry extension, so a temporary file's extension is no longer ".pixels" and
// IsEntry does not count it.
constexpr const char* kTemporaryMark = ".writing-";

struct Header {
  char magic[8];
  uint64_t content;
  uint32_t width, height, format, reserved;
  uint64_t check;  // PixelCheck of the pixels that follow
};
// The header goes to disk as raw memory: 8 + 8 + 4 * 4 + 8 = 40 bytes leaves no padding, and
// EntryBytes counts on that.
static_assert(sizeof(Header) == 40);

// The largest picture an entry may hold (a 8192 x 8192 texture is beyond what the game draws).
constexpr uint64_t kLargestSide = 8192;

// Each step can be undone, so different inputs give different outputs; 0 stays 0.
uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// A check of the pixels that a torn or damaged write does not pass by chance; two words at a
// time so a picture of several megabytes costs well under a millisecond.
uint64_t PixelCheck(const uint32_t* pixels, size_t count) {
  uint64_t a = 0x9e3779b97f4a7c15ULL, b = count;
  size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    uint64_t word;
    std::memcpy(&word, pixels + i, sizeof word);
    a = (a ^ word) * 0x100000001b3ULL;
    // Multiplying carries a difference only towards higher bits, so b gathers the high part of a
    // after each round.
    b += a >> 29;
  }
  // An odd count leaves one pixel: with 3, the loop takes pixels 0 and 1 and this line takes pixel
  // 2.
  if (i < count) a = (a ^ pixels[i]) * 0x100000001b3ULL;
  return Mix(a ^ Mix(b));
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads may come up short and are continued; end of file before `size` bytes is a failure, which
// is how a truncated entry shows.
bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool IsEntry(const fs::path& file) { return file.extension() == kEntryExtension; }
bool IsTemporary(const fs::path& file) { return file.filename().string().find(kTemporaryMark) != std::string::npos; }

// A 100 x 50 picture takes 40 + 100 * 50 * 4 = 20040 bytes.
uint64_t EntryBytes(uint64_t width, uint64_t height) { return sizeof(Header) + width * height * 4; }

}  // namespace

PictureCache::PictureCache(fs::path folder, uint64_t limitBytes) : folder_(std::move(folder)), limitBytes_(limitBytes) {
  std::error_code ec;
  // A failure is ignored here: the sweep then finds nothing to list and the count stays 0.
  fs::create_directories(folder_, ec);
  SweepTemporaryFiles();
}

uint64_t PictureCache::ContentKey(std::string_view bytes, uint64_t salt) {
  // FNV-1a over the bytes; the count and the salt go in through the final mix.
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
  return Mix(h ^ Mix(bytes.size() + 0x9e3779b97f4a7c15ULL * Mix(salt)));
}

fs::path PictureCache::EntryFile(const Key& key) const {
  char name[64];
  // At its longest the name has 56 characters, so it fits the buffer with its terminator.
  std::snprintf(name, sizeof name, "%016llx-%dx%d-%x%s", static_cast<unsigned long long>(key.content), key.width,
                key.height, key.format, kEntryExtension);
  return folder_ / name;
}

void PictureCache::SweepTemporaryFiles() {
  // Temporary files are what a writer killed before its rename left; the entries' sizes are
  // counted on the way.
  std::error_code ec;
  // No lock is taken, since only the constructor calls this, before another thread can use the
  // object.
  sizeOnDisk_ = 0;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path file = it->path();
    std::error_code ignored;
    if (IsTemporary(file)) {
      // Another game writing into the same cache right now would have begun within the
      // last minute; anything older is abandoned.
      const auto age = fs::file_time_type::clock::now() - fs::last_write_time(file, ignored);
      // A file whose time cannot be read is removed as well.
      if (ignored || age > std::chrono::minutes(1)) fs::remove(file, ignored);
    } else if (IsEntry(file)) {
      const auto size = fs::file_size(file, ignored);
      if (!ignored) sizeOnDisk_ += size;
    }
  }
}

uint64_t PictureCache::SizeOnDisk() const {
  std::lock_guard lock(mutex_);
  return sizeOnDisk_;
}

std::optional<PictureCache::Pixels> PictureCache::Load(const Key& key) {
  if (key.width <= 0 || key.height <= 0) return std::nullopt;
  const fs::path file = EntryFile(key);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Pixels pixels;
  Header header{};
  // The header must match the key before the buffer is sized, and the size comes from the key, so
  // damaged dimensions never decide the allocation.
  bool sound = ReadAll(fd, &header, sizeof header) && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
               header.content == key.content && header.width == static_cast<uint32_t>(key.width) &&
               header.height == static_cast<uint32_t>(key.height) && header.format == key.format;
  if (sound) {
    pixels.width = key.width;
    pixels.height = key.height;
    pixels.format = key.format;
    pixels.data.resize(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
    sound = ReadAll(fd, pixels.data.data(), pixels.data.size() * 4);
    // One more read must give 0 bytes; a file longer than its pixels is refused.
    char extra;
    sound = sound && ::read(fd, &extra, 1) == 0 && PixelCheck(pixels.data.data(), pixels.data.size()) == header.check;
  }
  ::close(fd);
  std::error_code ec;
  if (!sound) {
    std::lock_guard lock(mutex_);
    const auto size = fs::file_size(file, ec);
    // The count is unsigned; taking off no more than it holds keeps it from wrapping round.
    if (fs::remove(file, ec) && !ec) sizeOnDisk_ -= std::min(sizeOnDisk_, size);
    return std::nullopt;
  }
  // Used now: the last to go when room is made.
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
  return pixels;
}

bool PictureCache::Store(const Key& key, const uint32_t* pixels) {
  if (key.width <= 0 || key.height <= 0 || static_cast<uint64_t>(key.width) > kLargestSide ||
      static_cast<uint64_t>(key.height) > kLargestSide) {
    return false;
  }
  const uint64_t bytes = EntryBytes(static_cast<uint64_t>(key.width), static_cast<uint64_t>(key.height));
  if (bytes > limitBytes_) return false;
  const size_t count = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.content = key.content;
  header.width = static_cast<uint32_t>(key.width);
  header.height = static_cast<uint32_t>(key.height);
  header.format = key.format;
  header.check = PixelCheck(pixels, count);

  const fs::path file = EntryFile(key);
  // The process id and the counter keep writers in different processes and threads apart, and
  // staying in the same folder lets the rename replace the entry in one step.
  const fs::path temporary =
      file.string() + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(writes_.fetch_add(1));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, &header, sizeof header) && WriteAll(fd, pixels, count * 4);
  // close comes first in the expression so the descriptor is released even after a failed write,
  // and its own error counts too.
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (!ok) {
    fs::remove(temporary, ec);
    return false;
  }
  // Taken only now, so the slow pixel writing does not hold up other threads.
  std::lock_guard lock(mutex_);
  MakeRoomFor(bytes);
  std::error_code ignored;
  // Asked after making room, which may have deleted this very entry; with no old file the error is
  // set and nothing is subtracted below.
  const auto replaced = fs::file_size(file, ignored);
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ignored);
    return false;
  }
  if (!ignored) sizeOnDisk_ -= std::min(sizeOnDisk_, replaced);
  sizeOnDisk_ += bytes;
  return true;
}

// The caller must hold mutex_.
void PictureCache::MakeRoomFor(uint64_t bytes) {
  if (sizeOnDisk_ + bytes <= limitBytes_) return;
  struct Entry {
    fs::file_time_type used;
    fs::path file;
    uint64_t size;
  };
  std::vector<Entry> entries;
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsEntry(it->path())) continue;
    std::error_code ignored;
    const auto size = fs::file_size(it->path(), ignored);
    const auto used = fs::last_write_time(it->path(), ignored);
    if (ignored) continue;
    entries.push_back({used, it->path(), size});
    total += size;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  // Down to three quarters of the limit, so that not every new entry has to make room.
  const uint64_t target = limitBytes_ - std::min(limitBytes_, bytes) - (limitBytes_ - std::min(limitBytes_, bytes)) / 4;
  // With a limit of 128 MiB and a new entry of 8 MiB, the target is 120 - 30 = 90 MiB, so the
  // folder holds at most 98 MiB afterwards if the deletions succeed.
  for (const Entry& entry : entries) {
    if (total <= target) break;
    std::error_code ignored;
    // An entry that cannot be removed still counts in the total, so the next oldest is tried.
    if (fs::remove(entry.file, ignored)) total -= entry.size;
  }
  sizeOnDisk_ = total;
}

}  // namespace platform
