// Reading one of kucheh-server's data files: whole and byte for byte, absent as no fault, and a
// file in the way that cannot be read named in the error.

#include "server/data_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_folder.h"

namespace {

using server::DataFile;
using server::ReadDataFile;

TEST(DataFile, ReadsAFileWholeAbsentIsNoFaultAndAFolderInItsPlaceIsNamed) {
  testsupport::TempFolder folder;
  const std::string bytes("\x89PNG\r\n\x1a\n\0after a zero\n", 22);
  std::ofstream(folder / "poster.png", std::ios::binary) << bytes;
  std::ofstream(folder / "empty.json", std::ios::binary);
  std::filesystem::create_directory(folder / "gifts.json");

  const DataFile poster = ReadDataFile(folder / "poster.png");
  EXPECT_TRUE(poster.read());
  EXPECT_EQ(poster.text, bytes);

  const DataFile empty = ReadDataFile(folder / "empty.json");
  EXPECT_TRUE(empty.read());
  EXPECT_EQ(empty.text, "");

  const DataFile absent = ReadDataFile(folder / "remote_config.json");
  EXPECT_TRUE(absent.absent());
  EXPECT_EQ(absent.error, "");

  const DataFile inTheWay = ReadDataFile(folder / "gifts.json");
  EXPECT_EQ(inTheWay.kind, DataFile::Kind::Unreadable);
  EXPECT_EQ(inTheWay.error, (folder / "gifts.json").string() + ": cannot be read");
}

}  // namespace
