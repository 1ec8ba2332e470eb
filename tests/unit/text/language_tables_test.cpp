// The word tables: reading them from data assets, looking tags up, and the shipped table.

#include <gtest/gtest.h>

#include <set>

#include "language_test_support.h"
#include "platform/resources.h"
#include "platform/world.h"
#include "text/language_system.h"
#include "text/string_table.h"

namespace {

using text::CategoryType;
using text::LanguageType;
using text::StringTable;

// Tables are loaded from a small set of test assets to check lookup, logging and refusal of bad
// data, then from the shipped assets to check that the real words are complete. The fixture holds
// the resources, and each test loads its own table from them, so one that adds an entry does not
// disturb another. Loading gives either a table or null with an error text, which is why tests
// check the pointer before they use it. The last test reaches the shared table through a component
// in a running world.
class LanguageTablesTest : public ::testing::Test {
 protected:
  platform::Resources resources{KUCHEH_TEST_DATA_DIR "/language"};

  // A null result is reported here with the loader's error and still returned, because a fatal
  // ASSERT cannot be used in a function that returns a value. Callers must therefore assert on the
  // pointer themselves.
  std::unique_ptr<StringTable> LoadTestTable() {
    std::string error;
    auto table = StringTable::Load(resources, "LanguageSystem/StringTable", &error);
    EXPECT_NE(table, nullptr) << error;
    return table;
  }
};

TEST_F(LanguageTablesTest, TableListsItsLanguagesWithTheirWordsAndEveryTag) {
  auto table = LoadTestTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->MyLanguage.size(), 2u);
  const auto* persian = table->Find(LanguageType::Persian);
  ASSERT_NE(persian, nullptr);
  EXPECT_EQ(persian->AbbreviationName, "fa");
  EXPECT_EQ(persian->Database.Words.size(), 5u);
  EXPECT_EQ(persian->Database.Words.back().Category, CategoryType::Names);
  // Fatal, since the next lines index entry 2 and would read past the end of a shorter list.
  ASSERT_EQ(table->WordEntity.size(), 3u);
  EXPECT_EQ(table->WordEntity[2].WordTag, "Javad");
  EXPECT_EQ(table->WordEntity[2].Category, CategoryType::Names);

  // New entries go to the end: the list grows from 3 to 4 and "Gems" is the last.
  table->AddWordEntity(text::WordEntity("Gems", CategoryType::UI));
  ASSERT_EQ(table->WordEntity.size(), 4u);
  EXPECT_EQ(table->WordEntity.back().WordTag, "Gems");
}

TEST_F(LanguageTablesTest, TranslationIsTheFirstExactMatch) {
  auto table = LoadTestTable();
  ASSERT_NE(table, nullptr);
  // A reference into the table, so the table has to stay alive for as long as words are looked up.
  const text::Language& words = table->Find(LanguageType::Persian)->Database;
  language_test::LogCapture log;
  // "Coins" is listed twice (and once in lower case): the first entry wins.
  EXPECT_EQ(words.GetTranslation("Coins"), std::optional<std::string>("\xD8\xB3\xDA\xA9\xD9\x87"));
  // Matching is case-sensitive: "coins" finds its own entry, with a different translation from
  // "Coins".
  EXPECT_EQ(words.GetTranslation("coins"), std::optional<std::string>("\xD8\xB3\xDA\xA9\xD9\x87\xE2\x80\x8C\xD9\x87\xD8\xA7"));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LanguageTablesTest, MissingWordIsLoggedAndGivesNothing) {
  auto table = LoadTestTable();
  ASSERT_NE(table, nullptr);
  const text::Language& english = table->Find(LanguageType::English)->Database;
  // "Javad" is among the table's tags but has no English word, so being listed does not make a
  // lookup succeed. The empty tag takes the same path and leaves nothing after the dash in the log
  // line.
  for (const std::string tag : {"Javad", "play", ""}) {
    SCOPED_TRACE(tag);
    // A new capture for each tag keeps earlier lines out, so the comparison also proves that one
    // lookup logs exactly one line.
    language_test::LogCapture log;
    EXPECT_EQ(english.GetTranslation(tag), std::nullopt);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"In languege not find word - " + tag}));
  }
}

TEST_F(LanguageTablesTest, BrokenTablesAreRefusedWithTheFileNamed) {
  struct Case {
    const char* path;
    const char* mentions;
  };
  // Each broken asset is paired with a text its error must contain, so that a refusal for some
  // unrelated reason does not pass. MissingLanguageAsset, for example, must name the words asset
  // it could not find.
  for (const Case c : {Case{"Broken/MissingLanguageAsset", "Broken/NoSuchWords"},
                       Case{"Broken/UnknownCategory", "Menus"},
                       Case{"Broken/WordsNotAList", "Broken/WordsObject"},
                       Case{"Broken/NoLanguages", "MyLanguage"},
                       Case{"Broken/UnknownLanguageField", "Font"},
                       Case{"Broken/Absent", "Broken/Absent"}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(StringTable::Load(resources, c.path, &error), nullptr);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// The shipped table: every tag it lists has a word in every language, and every word belongs
// to a listed tag, so the menus never show a gap in either language.
TEST(ShippedStringTable, EveryLanguageHasAWordForEveryTag) {
  platform::Resources resources{KUCHEH_ASSETS_DIR};
  std::string error;
  auto table = StringTable::Load(resources, StringTable::kAssetPath, &error);
  ASSERT_NE(table, nullptr) << error;
  ASSERT_NE(table->Find(LanguageType::Persian), nullptr);
  ASSERT_NE(table->Find(LanguageType::English), nullptr);
  std::set<std::string> tags;
  // insert reports false for a tag already present, so filling the set doubles as the check for
  // duplicates.
  for (const auto& w : table->WordEntity) EXPECT_TRUE(tags.insert(w.WordTag).second) << "listed twice: " << w.WordTag;
  // The checks further down compare the table only with itself, and a tag dropped from the list
  // and from every language would pass them. These fixed words catch that.
  for (const std::string menuWord : {"Play", "Continue", "Options", "Credits", "Yes", "No", "Ok", "Coins"}) {
    EXPECT_TRUE(tags.count(menuWord)) << menuWord;
  }
  for (const auto& language : table->MyLanguage) {
    SCOPED_TRACE(language.Name);
    // Started afresh for each language, as the same tag is expected once in every one of them.
    std::set<std::string> seen;
    for (const auto& w : language.Database.Words) {
      EXPECT_TRUE(tags.count(w.WordTag)) << "not a listed tag: " << w.WordTag;
      EXPECT_TRUE(seen.insert(w.WordTag).second) << "translated twice: " << w.WordTag;
      EXPECT_FALSE(w.Translation.empty()) << w.WordTag;
    }
    // The loop above finds words without a listed tag; this finds tags without a word. With tags
    // Yes and No, a language holding only Yes passes the loop and fails here.
    EXPECT_EQ(seen, tags);
  }
}

TEST(LanguageSystemComponent, HoldsTheGamesTableOnceStarted) {
  platform::World world;  // the game's own assets
  auto* system = world.CreateObject("Languages")->AddComponent<text::LanguageSystem>();
  // The pointer is filled at start and not at creation, so code that runs before the first frame
  // must expect null.
  EXPECT_EQ(system->MyStringTable, nullptr);
  world.RunFrame(1.0 / 30.0);
  ASSERT_NE(system->MyStringTable, nullptr);
  // Compares addresses: the component points at the shared table and does not load a second one.
  EXPECT_EQ(system->MyStringTable, &StringTable::Instance());
  EXPECT_EQ(system->MyStringTable->Find(LanguageType::Persian)->Database.GetTranslation("Yes"),
            std::optional<std::string>("\xD8\xA8\xD9\x84\xD9\x87"));
}

}  // namespace
