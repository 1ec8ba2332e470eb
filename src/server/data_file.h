#pragma once

// One file of kucheh-server's data folder, read whole: the content files when they are imported
// into the records (stored_content.h), a poster at each request for it. A file that is not
// there is no fault: each has its own meaning for it (no configuration, no gifts, not found). One that is there
// but cannot be read (a folder in its place, no permission) is the operator's to mend, and the
// error says which file it is.

#include <filesystem>
#include <string>

namespace server {

struct DataFile {
  enum class Kind { Read, Absent, Unreadable };
  Kind kind = Kind::Absent;
  std::string text;   // the whole file, byte for byte, when read
  std::string error;  // "<file>: cannot be read" when unreadable

  bool absent() const { return kind == Kind::Absent; }
  bool read() const { return kind == Kind::Read; }
};

DataFile ReadDataFile(const std::filesystem::path& file);

}  // namespace server
