#include "server/data_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace server {

DataFile ReadDataFile(const std::filesystem::path& file) {
  DataFile out;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return out;
  out.kind = DataFile::Kind::Unreadable;
  out.error = file.string() + ": cannot be read";
  // A folder opens as a stream that reads as empty: it would pass for an empty file.
  if (!std::filesystem::is_regular_file(status)) return out;
  std::ifstream in(file, std::ios::binary);
  if (!in) return out;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return out;
  out.kind = DataFile::Kind::Read;
  out.text = std::move(text);
  out.error.clear();
  return out;
}

}  // namespace server
