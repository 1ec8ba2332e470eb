#include "platform/settings/settings_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/settings/quoted_path.h"
#include "platform/settings/sqlite_handle.h"

namespace platform::settings_file {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanionSuffixes[] = {"", "-journal", "-wal", "-shm"};

// Offsets in the 100-byte header every SQLite database starts with.
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kUserVersionOffset = 60;
constexpr std::size_t kApplicationIdOffset = 68;
constexpr char kMagic[] = "SQLite format 3";  // followed by its terminating zero in the file

std::string NotAStore(const fs::path& path, const std::string& why) {
  return Quoted(path) + " is not a Kucheh settings store: " + why;
}

int32_t BigEndian32(const unsigned char* bytes) {
  return static_cast<int32_t>((uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                              (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]});
}

void RemoveWithCompanions(const fs::path& path) {
  std::error_code ignored;
  for (const char* suffix : kCompanionSuffixes) {
    fs::remove(fs::path(path.string() + suffix), ignored);
  }
}

// fsync on a path; the folder is synced too after the link so the new name survives power loss.
bool SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Builds the complete empty store at `temp` in rollback-journal mode, then switches it to WAL.
// Doing it in this order puts the application id and version into the main file's header at
// once; in WAL mode they would sit in the journal and CheckHeader could not see them.
bool BuildEmptyStore(const fs::path& temp, std::string* error) {
  sqlite::Connection db =
      sqlite::Open(temp.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (!db) return false;
  const std::string setup = std::string("PRAGMA synchronous=FULL; BEGIN; ") + kSchema + "; " +
                            "PRAGMA application_id=" + std::to_string(kApplicationId) + "; " +
                            "PRAGMA user_version=" + std::to_string(kFormatVersion) + "; COMMIT;";
  if (!sqlite::Exec(db.get(), setup.c_str(), error)) return false;
  std::string mode;
  if (!sqlite::QueryText(db.get(), "PRAGMA journal_mode=WAL", &mode, error)) return false;
  if (mode != "wal") {
    *error = "the folder does not allow a write-ahead journal (journal mode is " + mode + ")";
    return false;
  }
  db.reset();
  if (!SyncPath(temp, O_RDONLY)) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

// Moves `temp` to `path` unless `path` exists. A hard link fails with EEXIST instead of
// replacing; rename is the fallback for file systems without hard links.
bool LinkIntoPlace(const fs::path& temp, const fs::path& path, std::string* error) {
  if (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST) return true;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) {
    *error = std::strerror(errno);
    return false;
  }
  std::error_code ec;
  if (fs::exists(path, ec)) return true;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool CheckFormat(const fs::path& path, int64_t application_id, int64_t version,
                 std::string* error) {
  if (application_id != kApplicationId) {
    *error = NotAStore(path, "it is an SQLite database of another program");
    return false;
  }
  if (version > kFormatVersion) {
    *error = Quoted(path) + " was saved by a newer version of Kucheh (store format " +
             std::to_string(version) + ", this build reads up to " +
             std::to_string(kFormatVersion) + ")";
    return false;
  }
  if (version < 1) {
    *error = NotAStore(path, "its format version " + std::to_string(version) + " is unknown");
    return false;
  }
  return true;
}

bool CheckHeader(const fs::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot read settings store " + Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = NotAStore(path, "it is not a regular file");
    return false;
  }
  std::array<unsigned char, kHeaderSize> header{};
  std::size_t got = 0;
  while (got < header.size()) {
    const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);

  if (info.st_size == 0) {
    *error = NotAStore(path, "the file is empty");
    return false;
  }
  if (got < header.size() || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    *error = NotAStore(path, "it is not an SQLite database");
    return false;
  }
  return CheckFormat(path, BigEndian32(header.data() + kApplicationIdOffset),
                     BigEndian32(header.data() + kUserVersionOffset), error);
}

bool Create(const fs::path& path, std::string* error) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create the folder \"" + folder.string() +
             "\" for the settings store: " + ec.message();
    return false;
  }

  if (std::string problem = FolderProblem(path); !problem.empty()) {
    *error = "cannot create settings store " + Quoted(path) + ": " + problem;
    return false;
  }

  // The process id keeps two games starting at once from sharing a temporary file; a leftover
  // from a crashed run with the same id is ours to throw away.
  const fs::path temp = path.string() + ".new-" + std::to_string(::getpid());
  RemoveWithCompanions(temp);
  std::string why;
  const bool ok = BuildEmptyStore(temp, &why) && LinkIntoPlace(temp, path, &why);
  RemoveWithCompanions(temp);
  if (!ok) {
    *error = "cannot create settings store " + Quoted(path) + ": " + why;
    return false;
  }
  SyncPath(folder, O_RDONLY | O_DIRECTORY);
  return true;
}

void RemoveDeadCreations(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = path.filename().string() + ".new-";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t digits = rest.find_first_not_of("0123456789");
    const std::string suffix = digits == std::string::npos ? "" : rest.substr(digits);
    if (digits == 0 || std::find(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes), suffix) ==
                           std::end(kCompanionSuffixes)) {
      continue;
    }
    const std::string pid_text = rest.substr(0, digits);
    if (pid_text.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
    // A process that exists, ours or not (EPERM), may still be creating its store.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

std::string FolderProblem(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return "";
  return "its folder \"" + folder.string() + "\" cannot be written (" + std::strerror(errno) +
         "), and the store keeps its journal there";
}

}  // namespace platform::settings_file
