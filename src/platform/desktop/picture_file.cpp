/*
 * Guards and replaces picture files on disk. The target's leading bytes decide whether it may be
 * overwritten, then a caller-supplied writer fills a temporary file, which is renamed over the
 * target. Each failing step returns before the rename takes effect, so the target keeps its old
 * content.
 */
#include "platform/desktop/picture_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <fstream>

namespace platform {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool StartsLikePng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, kPngSignature.size()> head{};
  // A file shorter than the 8 signature bytes, an empty one included, fails here and counts as no
  // PNG.
  if (!in.read(head.data(), head.size())) return false;
  for (size_t i = 0; i < head.size(); ++i) {
    if (static_cast<unsigned char>(head[i]) != kPngSignature[i]) return false;
  }
  return true;
}

}  // namespace

bool MayWritePicture(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return true;
  if (status.type() != std::filesystem::file_type::regular || !StartsLikePng(file)) {
    *error = "will not overwrite " + file.string() + ": it is not a PNG picture";
    return false;
  }
  return true;
}

bool WritePictureFile(const std::filesystem::path& file,
                      const std::function<bool(const std::filesystem::path&, std::string*)>& write,
                      std::string* error) {
  if (!MayWritePicture(file, error)) return false;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // The temporary file shares the target's folder because a rename cannot cross file systems.
  // mkstemp needs the six trailing X characters and overwrites them in place, so `pattern` holds
  // the real name only after the call.
  std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    *error = "cannot write " + file.string() + ": cannot create a file in " + folder.string();
    return false;
  }
  ::close(fd);
  const std::filesystem::path temporary = pattern;
  std::error_code ec;
  if (!write(temporary, error)) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    *error = "cannot write " + file.string() + ": " + ec.message();
    // This reuses `ec`, so the message above has to be built first.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace platform
