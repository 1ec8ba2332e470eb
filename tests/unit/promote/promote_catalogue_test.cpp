// Reading the promotion catalogue: the layout the maker writes, what it may leave out, and the
// files it must not get away with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promote/promote_catalogue.h"

namespace promote {
namespace {

// Each line gets its own line end, the last one too, so a text built here never stops in the
// middle of a line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// A banner block with the numbers given, ending with `separator`.
std::vector<std::string> BannerBlock(const std::string& title, const std::string& type, const std::string& repeat,
                                     const std::string& repeatTime, const std::string& reward, const std::string& separator) {
  // A full block is 16 lines in fixed order, and the reader tells the fields apart by position
  // alone. The separator decides what follows: after "*" or "***" come the titles, after "---"
  // another banner block.
  return {title, "com.kucheh.other", type, repeat, repeatTime, "متن", "دکمه", "/w.png", "/t.png", "/s.png",
          "cafe", "myket", "web", reward, "reward-1", separator};
}

// Seven fixed lines and then the tail, which is either button text and "*", just "*", or nothing
// at the end of the file.
std::vector<std::string> Title(const std::string& name, const std::string& id, const std::vector<std::string>& tail) {
  std::vector<std::string> lines = {name, id, "1", "/i.png", "cafe-" + id, "myket-" + id, "1"};
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

template <typename... Parts>
std::string Join(const Parts&... parts) {
  // Appends the blocks in argument order, so a call reads like the file it builds.
  std::vector<std::string> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return Lines(all);
}

TEST(PromoteCatalogue, ReadsTheBannerAndTheTitlesLeavingOutThisGame) {
  const std::string text = Join(BannerBlock("یک", "2", "3", "600", "150", "***"),
                                Title("نون داغ", "com.kucheh.noondagh", {"دریافت", "*"}),
                                Title("کوچه", "com.Kucheh.Game", {"*"}),
                                Title("بازار شب", "com.kucheh.bazar", {"*"}));
  std::string error;
  auto c = ReadCatalogue(text, "com.kucheh.game", &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->banner.bannerTitle, "یک");
  EXPECT_EQ(c->banner.bannerType, BannerInfo::Type::FreeCoin);
  EXPECT_EQ(c->banner.repeat, 3);
  EXPECT_EQ(c->banner.repeatTime, 600);
  EXPECT_EQ(c->banner.rewardCoin, 150);
  EXPECT_EQ(c->banner.rewardID, "reward-1");
  EXPECT_EQ(c->banner.imageUrl_topBanner, "/s.png");
  EXPECT_EQ(c->banner.getImageUrl(Orientation::Landscape, false), "/w.png");
  EXPECT_EQ(c->banner.getImageUrl(Orientation::Portrait, false), "/t.png");
  ASSERT_EQ(c->games.size(), 2u);
  EXPECT_EQ(c->games[0].gameTitle, "نون داغ");
  EXPECT_EQ(c->games[0].buttonText, "دریافت");
  EXPECT_TRUE(c->games[0].isNew);
  EXPECT_TRUE(c->games[0].isAvailable);
  EXPECT_EQ(c->games[1].gameTitle, "بازار شب");
  // The second title's tail is only "*", so the separator is not taken for button text and the
  // text stays empty.
  EXPECT_EQ(c->games[1].buttonText, "");
}

TEST(PromoteCatalogue, TheLastBannerBlockWinsAndAnUnknownTypeKeepsThePreviousOne) {
  // The second block is read over the first. Its type "x" is no known type and is no error either,
  // so ComingSoon stays from the first block's "1", while the title and the repeat count are
  // replaced.
  const std::string text = Join(BannerBlock("اول", "1", "0", "0", "0", "---"), BannerBlock("دوم", "x", "5", "0", "0", "*"));
  std::string error;
  auto c = ReadCatalogue(text, "com.kucheh.game", &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->banner.bannerTitle, "دوم");
  EXPECT_EQ(c->banner.bannerType, BannerInfo::Type::ComingSoon);
  EXPECT_EQ(c->banner.repeat, 5);
  EXPECT_TRUE(c->games.empty());
}

TEST(PromoteCatalogue, WindowsLineEndsSpacesAndTrailingBlankLinesAreTheEditorsNotTheCatalogues) {
  std::string text = Join(BannerBlock(" یک ", "0", " 2", "0 ", "0", "*"), Title("نون", "a", {"*"}));
  std::string crlf;
  // Turns each line end into the Windows form. The reader must drop the "\r", or it would end up
  // in titles and make numbers such as "0\r" malformed.
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string error;
  // The blank lines added at the end must not count as the start of another title, which would
  // then be cut short and refuse the file.
  auto c = ReadCatalogue(crlf + "\r\n\r\n  \n", "com.kucheh.game", &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->banner.bannerTitle, "یک");
  EXPECT_EQ(c->banner.repeat, 2);
  ASSERT_EQ(c->games.size(), 1u);
  EXPECT_EQ(c->games[0].id, "a");
}

TEST(PromoteCatalogue, TheFileMayEndAtTheBannersTypeAndTheLastTitleWithoutItsSeparator) {
  std::string error;
  // Three lines, ending with the type, are enough for a banner. Stopping later, in the middle of
  // the block, is an error, as the "banner cut short" case below shows.
  auto atType = ReadCatalogue(Lines({"یک", "com.x", "2"}), "com.kucheh.game", &error);
  ASSERT_TRUE(atType) << error;
  EXPECT_EQ(atType->banner.bannerType, BannerInfo::Type::FreeCoin);
  auto noSeparator = ReadCatalogue(Join(BannerBlock("یک", "0", "0", "0", "0", "*"), Title("نون", "a", {})), "com.kucheh.game", &error);
  ASSERT_TRUE(noSeparator) << error;
  EXPECT_EQ(noSeparator->games.size(), 1u);
  // An empty text is an empty catalogue, not a failure.
  EXPECT_TRUE(ReadCatalogue("", "com.kucheh.game", &error));
}

// The banner rows each spoil one field and leave the rest valid, so the refusal can only come from
// that field. Numbers are plain digits: "+3" is refused although many parsers would take it. One
// bad field costs the whole catalogue; nothing is returned in part.
TEST(PromoteCatalogue, MalformedNumbersAndCutBlocksRefuseTheWholeFile) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"repeat not a number", Join(BannerBlock("b", "0", "three", "0", "0", "*"))},
      {"negative repeat", Join(BannerBlock("b", "0", "-1", "0", "0", "*"))},
      {"repeat with a sign", Join(BannerBlock("b", "0", "+3", "0", "0", "*"))},
      {"repeatTime fractional", Join(BannerBlock("b", "0", "0", "1.5", "0", "*"))},
      {"repeatTime past 32 bits", Join(BannerBlock("b", "0", "0", "99999999999", "0", "*"))},
      {"negative reward", Join(BannerBlock("b", "2", "0", "0", "-500", "*"))},
      {"reward past the cap", Join(BannerBlock("b", "2", "0", "0", std::to_string(kMaxRewardCoin + 1), "*"))},
      {"empty reward", Join(BannerBlock("b", "2", "0", "0", "", "*"))},
      {"banner cut short", Lines({"b", "com.x", "0", "1", "0", "desc"})},
      {"not UTF-8", Join(BannerBlock("b\xff", "0", "0", "0", "0", "*"))},
      {"a control byte", "\x01\x02\nbanner\n0\n"},
      {"a NUL byte", std::string("b\0c\ncom.x\n0\n", 12)},
      {"title cut short", Join(BannerBlock("b", "0", "0", "0", "0", "*")) + Lines({"نون", "a", "1"})},
  };
  // The NUL case is built with its length, 12, because a plain literal would end at the NUL and
  // the reader would see only "b".
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadCatalogue(c.text, "com.kucheh.game", &error)) << c.name;
    // The error says where: the line, or the byte of an answer that is no text.
    EXPECT_TRUE(error.rfind("line ", 0) == 0 || error.rfind("byte ", 0) == 0) << c.name << ": " << error;
  }
  std::string error;
  // The cap itself is still allowed; the case above goes one past it.
  EXPECT_TRUE(ReadCatalogue(Join(BannerBlock("b", "2", "0", "0", std::to_string(kMaxRewardCoin), "*")), "", &error)) << error;
}

TEST(PromoteCatalogue, ACatalogueOfMoreTitlesThanAPageCouldListIsRefused) {
  std::vector<std::string> lines = BannerBlock("b", "0", "0", "0", "0", "*");
  // Runs to kMaxGames inclusive, which makes one title too many. Each has its own id, so none can
  // be passed over as a repeat, and the file is refused as a whole, not cut to the limit.
  for (size_t i = 0; i <= kMaxGames; ++i) {
    auto t = Title("t", "id" + std::to_string(i), {"*"});
    lines.insert(lines.end(), t.begin(), t.end());
  }
  std::string error;
  EXPECT_FALSE(ReadCatalogue(Lines(lines), "com.kucheh.game", &error));
}

}  // namespace
}  // namespace promote
