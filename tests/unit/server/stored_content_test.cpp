// The content kucheh-server serves, kept in its records: an import takes the data folder whole
// or not at all, and a server reads it again only when its version has moved.

#include "server/stored_content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/postgres_database.h"
#include "../support/temp_folder.h"

namespace {

class ContentInRecords : public ::testing::Test {
 protected:
  ContentInRecords() {
    Write("titles/KUCHEH.json", R"({"titleData": {"DiscountPrice": "1"}})");
    Write("gifts.json", R"({"codes": {"1404": {"gifts": [{"kind": "coins", "amount": 500, "reason": "عیدی"}]}}})");
  }
  // SQLite in the test's folder, or the test's own PostgreSQL database in the run against it.
  std::unique_ptr<platform::RecordStore> Open() {
    std::string error;
    const std::string& database = records.Address();
    auto store = database.empty() ? platform::RecordStore::Open(folder / "server.db", &error)
                                  : platform::RecordStore::OpenPostgres(database, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((folder / "data" / relative).parent_path());
    std::ofstream(folder / "data" / relative, std::ios::binary | std::ios::trunc) << text;
  }
  std::optional<server::ImportResult> Import(platform::RecordStore& store, server::ImportWhen when, std::string* error) {
    return server::ImportContent(store, folder / "data", when, error);
  }
  testsupport::TempFolder folder{"kucheh-content"};
  testsupport::TestRecordsDatabase records;
};

TEST_F(ContentInRecords, AnImportIsServedFromTheNextReadAndAnUnmovedVersionIsNotReadAgain) {
  auto store = Open();
  if (!store) return;
  server::StoredContent content(*store);
  std::string error;
  auto empty = content.Current(&error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->titles.empty()) << "a new database holds no content";

  auto first = Import(*store, server::ImportWhen::WhenNoneHeld, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(first->written);
  EXPECT_EQ(first->version, 1);
  auto held = content.Current(&error);
  ASSERT_TRUE(held) << error;
  EXPECT_EQ(held->titles.at("KUCHEH").at("DiscountPrice"), "1");
  EXPECT_EQ(held->gifts.at("1404").gifts.at(0).amount, 500);
  EXPECT_EQ(content.Current(&error), held) << "the same version is the content already read";

  // A start on a database that holds content leaves it; an import of the same files writes nothing.
  Write("titles/KUCHEH.json", R"({"titleData": {"DiscountPrice": "0.8"}})");
  auto start = Import(*store, server::ImportWhen::WhenNoneHeld, &error);
  ASSERT_TRUE(start) << error;
  EXPECT_FALSE(start->written);
  EXPECT_EQ(content.Current(&error), held);
  auto changed = Import(*store, server::ImportWhen::Always, &error);
  ASSERT_TRUE(changed) << error;
  EXPECT_TRUE(changed->written);
  EXPECT_EQ(changed->version, 2);
  auto again = Import(*store, server::ImportWhen::Always, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_FALSE(again->written) << "nothing changed";
  EXPECT_EQ(again->version, 2);

  // Another reader of the same records (another process) sees the import at its next read.
  auto other = Open();
  server::StoredContent otherContent(*other);
  for (server::StoredContent* reader : {&content, &otherContent}) {
    auto now = reader->Current(&error);
    ASSERT_TRUE(now) << error;
    EXPECT_EQ(now->titles.at("KUCHEH").at("DiscountPrice"), "0.8");
  }
  // A title removed from the folder is no longer served.
  std::filesystem::remove(folder / "data" / "titles" / "KUCHEH.json");
  ASSERT_TRUE(Import(*store, server::ImportWhen::Always, &error)) << error;
  EXPECT_TRUE(otherContent.Current(&error)->titles.empty());
}

TEST_F(ContentInRecords, AMalformedFileIsRefusedAtImportNamedAndNothingOfTheFolderIsWritten) {
  auto store = Open();
  if (!store) return;
  std::string error;
  ASSERT_TRUE(Import(*store, server::ImportWhen::Always, &error)) << error;
  server::StoredContent content(*store);
  const auto before = content.Current(&error);
  ASSERT_TRUE(before) << error;
  struct Case {
    std::string file;
    std::string text;
    std::string error;  // how the error begins
  };
  const Case cases[] = {
      {"titles/KUCHEH.json", "{broken", "titles/KUCHEH.json: "},
      {"titles/KUCHEH.json", R"({"titleData": {"DiscountPrice": [1]}})", "titles/KUCHEH.json titleData: \"DiscountPrice\""},
      {"titles/two words.json", "{}", (folder / "data" / "titles" / "two words.json").string() + ": a title's file"},
      {"remote_config.json", R"(["CServer"])", "remote_config.json: expected an object"},
      {"gifts.json", R"({"codes": {"1": {"gifts": []}}})", "gifts.json: code \"1\""},
      {"promote/eGames.xml", "\xff\xfe not text", "promote/eGames.xml: is not UTF-8"},
  };
  for (const Case& c : cases) {
    // A good change beside the broken file: it must not be written either.
    Write("titles/OTHER.json", R"({"titleData": {"New": "1"}})");
    Write(c.file, c.text);
    error.clear();
    EXPECT_FALSE(Import(*store, server::ImportWhen::Always, &error)) << c.file;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    auto after = content.Current(&error);
    EXPECT_EQ(after, before) << c.file << ": the version has not moved";
    EXPECT_FALSE(server::StoredContent(*store).Current(&error)->titles.contains("OTHER")) << c.file;
    // Put back as it was for the next case.
    std::filesystem::remove(folder / "data" / c.file);
    Write("titles/KUCHEH.json", R"({"titleData": {"DiscountPrice": "1"}})");
    Write("gifts.json", R"({"codes": {"1404": {"gifts": [{"kind": "coins", "amount": 500, "reason": "عیدی"}]}}})");
  }
}

}  // namespace
