#pragma once

// The label of a workplace level that shows what the worker has earned there so far, as a plain
// number: set when the level starts and after every earning, while the label is enabled.

#include "economy/player_wallet.h"
#include "platform/component.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace economy {

class CoinText : public platform::Component {
 public:
  platform::ComponentRef<platform::Text> coinText;
  platform::ComponentRef<PlayerWallet> playerWallet;

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<CoinText>& t) {
    t.Field("coinText", &CoinText::coinText);
    t.Field("playerWallet", &CoinText::playerWallet);
  }

 private:
  void Show();

  platform::Connection subscription_;
};

}  // namespace economy
