// The promotion catalogue as it comes from the web, and the cache names its picture addresses
// give: whatever the text, the reader answers or refuses, and no name ever leaves its folder.

#include "fuzz_support.h"
#include "promote/poster_cache.h"
#include "promote/promote_catalogue.h"

KUCHEH_FUZZ_QUIET_SETUP()

namespace {

void CheckName(const std::string& address) {
  auto name = promote::PosterCache::FileName(address);
  if (!name) return;
  if (name->empty() || name->front() == '.' || name->size() > promote::PosterCache::kMaxNameBytes) __builtin_trap();
  if (name->find_first_of("/\\") != std::string::npos || name->find('\0') != std::string::npos) __builtin_trap();
  const promote::PosterCache cache("/cache");
  if (cache.FileFor(promote::PosterCache::Kind::Title, address)->parent_path() != "/cache/KestoNarvAds") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bundle = "com.kucheh.game";
  std::string error;
  auto catalogue = promote::ReadCatalogue(fuzz::Text(data, size), bundle, &error);
  if (!catalogue) {
    if (error.empty()) __builtin_trap();
    CheckName(std::string(fuzz::Text(data, size)));
    return 0;
  }
  const auto& b = catalogue->banner;
  if (b.repeat < 0 || b.repeatTime < 0 || b.rewardCoin < 0 || b.rewardCoin > promote::kMaxRewardCoin) __builtin_trap();
  if (catalogue->games.size() > promote::kMaxGames) __builtin_trap();
  for (const auto& game : catalogue->games) {
    if (promote::IsOwnBundle(game.id, bundle)) __builtin_trap();
    CheckName(game.imageUrl);
  }
  CheckName(b.imageUrl_landscape);
  CheckName(b.imageUrl_portrait);
  CheckName(b.imageUrl_topBanner);
  return 0;
}
