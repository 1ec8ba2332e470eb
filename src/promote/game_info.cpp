/*
 * Picks a title's address for the market in use and hands it to the system, logging when that
 * fails.
 */
#include "promote/game_info.h"

#include "platform/log.h"
#include "platform/system/open_address.h"

namespace promote {

const std::string& GameInfo::UrlFor(Market market) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  if (!isAvailable) return none;
  return market == Market::Myket ? myketUrl : cafeUrl;
}

void GameInfo::OpenURL(Market market) const {
  const std::string& url = UrlFor(market);
  if (url.empty()) return;
  if (!platform::system::OpenAddress(url)) platform::Log("Promote: cannot open \"" + url + "\"");
}

}  // namespace promote
