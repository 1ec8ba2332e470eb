#include "economy/coin_boards_shown.h"

#include "economy/coin_system.h"

namespace economy {

KUCHEH_COMPONENT(CoinBoardsShown);

void CoinBoardsShown::OnEnabled() {
  if (CoinSystem* coins = CoinSystem::Instance()) coins->SetState(CoinSystem::VisibilityState::IsShowen);
}

void CoinBoardsShown::OnDisabled() {
  CoinSystem* coins = CoinSystem::Instance();
  if (!coins) return;
  // A screen that goes with its scene goes behind the black page: the boards go with it, so the
  // next screen does not come up under them.
  if (object().destroying()) {
    coins->HideAtOnce();
  } else {
    coins->SetState(CoinSystem::VisibilityState::IsHidden, false);
  }
}

}  // namespace economy
