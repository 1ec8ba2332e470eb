/*
 * Ties the visibility of the coin system's boards to this component being enabled; when there is
 * no CoinSystem instance, neither step does anything.
 */
#include "economy/coin_boards_shown.h"

#include "economy/coin_system.h"

namespace economy {

KUCHEH_COMPONENT(CoinBoardsShown);

void CoinBoardsShown::OnEnabled() {
  if (CoinSystem* coins = CoinSystem::Instance()) coins->SetState(CoinSystem::VisibilityState::IsShowen);
}

void CoinBoardsShown::OnDisabled() {
  if (CoinSystem* coins = CoinSystem::Instance()) coins->SetState(CoinSystem::VisibilityState::IsHidden, false);
}

}  // namespace economy
