/*
 * Polls three keys each frame and turns them into coin system calls; with NDEBUG defined the frame
 * hook does nothing.
 */
#include "economy/test_coin.h"

#include "economy/coin_system.h"
#include "economy/coin_visualizer.h"
#include "platform/ui/canvas_space.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(TestCoin);

void TestCoin::OnFrame() {
#ifndef NDEBUG
  CoinSystem* coins = CoinSystem::Instance();
  if (!coins) return;
  const platform::Input& input = world().input();
  if (input.WasKeyPressed("M")) {
    if (CoinVisualizer* visualizer = CoinVisualizer::Instance()) {
      visualizer->ShowCoinFromUI("test", platform::CanvasSpace::Size() * 0.5f, coins->GetWorldCoinPos(), 25, [] {
        // Looks the coin system up again because this runs later, when the pointer fetched at the
        // top of the frame may no longer be valid.
        if (CoinSystem* c = CoinSystem::Instance()) c->AddCoin(25, false);
      });
    }
  }
  if (input.WasKeyPressed("Z")) coins->SetState(CoinSystem::VisibilityState::IsShowen);
  if (input.WasKeyPressed("X")) coins->SetState(CoinSystem::VisibilityState::IsHidden);
#endif
}

}  // namespace economy
