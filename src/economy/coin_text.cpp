/*
 * Copies the wallet's running total into a label at start and on each earning signal.
 */
#include "economy/coin_text.h"

#include <string>

#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(CoinText);

void CoinText::OnStarted() { Show(); }

void CoinText::OnEnabled() {
  if (PlayerWallet* wallet = playerWallet.Get()) subscription_ = wallet->OnCoinIncreased.Connect(*this, [this] { Show(); });
}

void CoinText::OnDisabled() { subscription_.Disconnect(); }

void CoinText::Show() {
  // The total is static, so no wallet needs to be bound.
  if (platform::Text* label = coinText.Get()) label->SetText(std::to_string(PlayerWallet::totalCoins));
}

}  // namespace economy
