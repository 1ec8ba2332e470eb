#pragma once

// The promotion catalogue as the maker publishes it: plain text, one value a line, read top to
// bottom ("\r\n" line ends and spaces around a value are dropped).
//
//   banner blocks, each: bannerTitle, bundle, type (0 promote, 1 coming soon, 2 free coins; any
//     other text keeps the previous block's type; the file may end right after it), repeat,
//     repeatTime, bannerDesc, buttonText, imageUrl_landscape, imageUrl_portrait,
//     imageUrl_topBanner, cafeUrl, myketUrl, baseUrl, rewardCoin, rewardID, then a separator:
//     one starting with "*" ends the banners, any other is followed by a further block that
//     replaces this one (the last block wins);
//   title blocks until the end: gameTitle, id, isNew ("1" is yes), imageUrl, cafeUrl, myketUrl,
//     isAvailable ("1" is yes), then either a separator starting with "*", or a buttonText line
//     and a separator (the last title may end without its separator).
//
// The file must be UTF-8 text without control characters (tabs and line ends aside).
// The numbers (repeat, repeatTime, rewardCoin) are plain decimal digits, none negative, and a
// reward at most kMaxRewardCoin. A catalogue with any other number, or cut off inside a block,
// is refused whole and the game treats it as unreachable: a half-read banner could pay a reward
// nobody published or pop up without limit. A title whose id is this game's own is left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promote/banner_info.h"
#include "promote/game_info.h"

namespace promote {

struct PromoteCatalogue {
  BannerInfo banner;
  std::vector<GameInfo> games;
};

inline constexpr int kMaxRewardCoin = 100000;
// More titles than a store page could ever list are a broken file, not a catalogue.
inline constexpr size_t kMaxGames = 60;

// Package ids are compared without regard to ASCII case: "com.Kucheh.Game" is this game too.
bool IsOwnBundle(const std::string& id, const std::string& bundleID);
std::string LowerAscii(std::string text);

// The catalogue in `text`; nothing with `error` (naming the line) when it is malformed.
std::optional<PromoteCatalogue> ReadCatalogue(std::string_view text, const std::string& bundleID, std::string* error);

}  // namespace promote
