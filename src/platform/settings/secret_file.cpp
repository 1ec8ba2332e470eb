/*
 * Turns a file of hexadecimal text into secret bytes, and makes the file when it has no usable
 * text. Read has three outcomes that steer LoadOrMakeSecret: a valid secret is returned, an
 * unreadable file ends the call with an error, and a missing or malformed one leads on to
 * FillRandom and Hex. The new text goes to a temporary file, which must be complete and synced
 * before it gets the final name.
 */
#include "platform/settings/secret_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/settings/quoted_path.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// High half first, the order Read decodes: the byte 63 becomes "3f", and 3 * 16 + 15 gives 63
// again.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The secret in the file, or nothing when the file is missing or holds something else.
std::optional<std::vector<uint8_t>> Read(const fs::path& file, size_t size, bool* unreadable) {
  *unreadable = false;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    *unreadable = static_cast<bool>(ec);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  // A folder, or a file that exists but cannot be opened, counts as unreadable and not as missing,
  // so the caller stops instead of replacing it.
  if (!fs::is_regular_file(file, ec) || !in) {
    *unreadable = true;
    return std::nullopt;
  }
  std::string text;
  std::getline(in, text);
  // getline has dropped the newline, so a 16-byte secret needs exactly 32 characters; later lines
  // are not looked at.
  if (text.size() != size * 2) return std::nullopt;
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return bytes;
}

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, hence the loop. On
// failure errno is left for the caller's message.
bool FillRandom(std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<Secret> LoadOrMakeSecret(const fs::path& file, size_t size, std::string* error) {
  bool unreadable = false;
  if (auto bytes = Read(file, size, &unreadable)) return Secret{std::move(*bytes), false};
  if (unreadable) {
    *error = "cannot read " + Quoted(file);
    return std::nullopt;
  }
  Secret made{std::vector<uint8_t>(size), true};
  if (!FillRandom(made.bytes)) {
    *error = std::string("no random bytes from the system: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Written whole under a private name, then linked into place: link never replaces a file, so
  // of two processes making the secret at once, the one that comes second reads the first's.
  const fs::path temp = file.string() + ".new-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot write " + Quoted(temp) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  const std::string text = Hex(made.bytes) + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    *error = "cannot write " + Quoted(temp);
    return std::nullopt;
  }
  // A file that holds no secret (damaged, empty) makes way for the new one.
  std::error_code ec;
  if (fs::exists(file, ec)) fs::remove(file, ec);
  const bool linked = ::link(temp.c_str(), file.c_str()) == 0;
  // Saved at once, because the unlink below may overwrite errno.
  const int linkError = errno;
  ::unlink(temp.c_str());
  if (linked) return made;
  if (linkError == EEXIST) {
    if (auto bytes = Read(file, size, &unreadable)) return Secret{std::move(*bytes), false};
  }
  *error = "cannot write " + Quoted(file) + ": " + std::strerror(linkError);
  return std::nullopt;
}

}  // namespace platform
