#pragma once

// The store links of the game, authored in the core scene: its page and its rating page in each
// store, and the coins granted for following the game's channels.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace core {

class NecessaryInfo : public platform::Component, public platform::Singleton<NecessaryInfo> {
 public:
  std::string CafeBazaarLink;
  std::string MyketLink;
  std::string CafeBazaarRatePageUrl;
  std::string MyketRatePageUrl;
  int32_t FreeCoin_Telegram = 100;
  int32_t FreeCoin_Instagram = 100;
  int32_t FreeCoin_Share = 100;

  void OnCreated() override { Claim(); }

  static void Describe(platform::TypeBuilder<NecessaryInfo>& t) {
    t.Field("CafeBazaarLink", &NecessaryInfo::CafeBazaarLink);
    t.Field("MyketLink", &NecessaryInfo::MyketLink);
    t.Field("CafeBazaarRatePageUrl", &NecessaryInfo::CafeBazaarRatePageUrl);
    t.Field("MyketRatePageUrl", &NecessaryInfo::MyketRatePageUrl);
    t.Field("FreeCoin_Telegram", &NecessaryInfo::FreeCoin_Telegram);
    t.Field("FreeCoin_Instagram", &NecessaryInfo::FreeCoin_Instagram);
    t.Field("FreeCoin_Share", &NecessaryInfo::FreeCoin_Share);
  }
};

}  // namespace core
