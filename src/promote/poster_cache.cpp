/*
 * Maps a picture's web address to a file in one of two cache folders, and checks and writes PNG
 * files there. FileFor turns the address into a path, HasPicture tells whether that path already
 * holds a picture, Store puts one there, and SpritePathOf turns the path into what the UI draws.
 * No index is kept: the files on disk are the only state, so the same address leads to the same
 * file in a later run.
 */
#include "promote/poster_cache.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <system_error>

namespace promote {

namespace fs = std::filesystem;

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsPlainNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

// The path is split before the escapes are decoded, so an encoded slash stays inside the segment
// and is then refused. "x/p%2Dq.png?v=2" gives "p-q.png"; "x/a%2Fb.png" gives nothing.
std::optional<std::string> PosterCache::FileName(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  const size_t slash = address.find_last_of("/\\");
  std::string_view segment = slash == std::string_view::npos ? address : address.substr(slash + 1);
  std::string name;
  for (size_t i = 0; i < segment.size(); ++i) {
    // A broken escape such as "%4" is copied as it stands, and its "%" fails the check below.
    // Decoding happens once: "%2541" becomes "%41" and is refused too.
    if (segment[i] == '%' && i + 2 < segment.size() && HexValue(segment[i + 1]) >= 0 && HexValue(segment[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(segment[i + 1]) * 16 + HexValue(segment[i + 2]));
      i += 2;
    } else {
      name += segment[i];
    }
  }
  if (name.empty() || name.front() == '.' || name.size() > kMaxNameBytes) return std::nullopt;
  for (char c : name) {
    if (!IsPlainNameByte(c)) return std::nullopt;
  }
  return name;
}

bool PosterCache::IsPng(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The signature alone is not enough; at least one byte must follow it.
  return bytes.size() > kSignature.size() && bytes.size() <= kMaxPictureBytes && bytes.substr(0, 8) == kSignature;
}

fs::path PosterCache::Folder(Kind kind) const {
  return dataFolder_ / (kind == Kind::Banner ? "KestoNarvAdsPoster" : "KestoNarvAds");
}

std::optional<fs::path> PosterCache::FileFor(Kind kind, std::string_view address) const {
  auto name = FileName(address);
  if (!name) return std::nullopt;
  return Folder(kind) / *name;
}

bool PosterCache::HasPicture(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
  std::ifstream in(file, std::ios::binary);
  // Nine bytes are the least IsPng accepts: the eight of the signature and one more. Only this
  // head is read, so the rest of the file and its size go unchecked here.
  char head[9] = {};
  in.read(head, 9);
  return in.gcount() == 9 && IsPng(std::string_view(head, 9));
}

// `error` must not be null: each failure writes to it.
bool PosterCache::Store(const fs::path& file, std::string_view png, std::string* error) const {
  if (!IsPng(png)) {
    *error = "the answer is not a PNG picture of at most " + std::to_string(kMaxPictureBytes >> 20) + " MB";
    return false;
  }
  const fs::path folder = file.parent_path();
  if (folder != Folder(Kind::Banner) && folder != Folder(Kind::Title)) {
    *error = "\"" + file.string() + "\" is not inside the poster cache";
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // symlink_status does not follow links, so a cache folder that is itself a link is refused.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) {
    *error = "the poster cache folder " + folder.string() + " cannot be made";
    return false;
  }
  // A name of this write's own: two games on one data folder may fetch the same poster at once.
  static std::atomic<unsigned> writes{0};
  // FileName refuses a leading ".", so a part file can't be taken for a cached poster.
  const fs::path part =
      folder / (".part-" + std::to_string(::getpid()) + "-" + std::to_string(writes++) + "-" + file.filename().string());
  fs::remove(part, ec);  // a stale part or a link planted under its name goes first
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closed before the check so that a failed flush, as on a full disk, is noticed too.
    out.close();
    if (!out) {
      fs::remove(part, ec);
      *error = "cannot write " + part.string();
      return false;
    }
  }
  // Both names lie in one folder, so the rename needs no copying and a reader sees the old file or
  // the new one.
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    *error = "cannot keep " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::string SpritePathOf(const fs::path& file) { return "file://" + file.string(); }

}  // namespace promote
