// The gift catalogue as the route reads it: parsed once while the file stands still, read
// again as soon as it changes, even to the same size within the same second.

#include "server/gift_catalogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string OneCode(const std::string& code, int amount) {
  return R"({"codes": {")" + code + R"(": {"gifts": [{"kind": "coins", "amount": )" + std::to_string(amount) + R"(, "reason": "x"}]}}})";
}

TEST(GiftCatalogueFile, AnEditCountsFromTheNextReadAndAStillFileIsParsedOnce) {
  testsupport::TempFolder folder{"kucheh-catalogue"};
  const fs::path file = folder / "gifts.json";
  server::GiftCatalogueFile catalogue(folder.path());
  std::string error;
  EXPECT_TRUE(catalogue.Read(&error)->empty()) << "no file, no gifts";

  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto write = [&](const std::string& text, fs::file_time_type when) {
    std::ofstream(file, std::ios::trunc) << text;
    fs::last_write_time(file, when);
  };
  write(OneCode("11", 100), anHourAgo);
  const auto first = catalogue.Read(&error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->at("11").gifts[0].amount, 100);
  EXPECT_EQ(catalogue.Read(&error), first) << "a file that has stood still is not parsed again";

  // The same size, a second later: a new catalogue.
  write(OneCode("11", 200), anHourAgo + std::chrono::seconds(1));
  EXPECT_EQ(catalogue.Read(&error)->at("11").gifts[0].amount, 200);
  // Written just now, twice, the same size: each edit read, whatever the clock's tick.
  write(OneCode("22", 300), fs::file_time_type::clock::now());
  EXPECT_EQ(catalogue.Read(&error)->count("22"), 1u);
  write(OneCode("33", 300), fs::file_time_type::clock::now());
  EXPECT_EQ(catalogue.Read(&error)->count("33"), 1u);
  // Broken, then mended.
  write("{broken", anHourAgo + std::chrono::seconds(2));
  EXPECT_EQ(catalogue.Read(&error), nullptr);
  EXPECT_NE(error.find("gifts.json"), std::string::npos) << error;
  write(OneCode("44", 5), anHourAgo + std::chrono::seconds(3));
  EXPECT_EQ(catalogue.Read(&error)->count("44"), 1u);
}

}  // namespace
