// The level wallet banks every earning through the main manager into the coin system at once,
// and its label shows the level's count while it is enabled.

#include <gtest/gtest.h>

#include "coin_world.h"
#include "core/main_manager.h"
#include "economy/coin_text.h"
#include "economy/player_wallet.h"
#include "platform/ui/text.h"

namespace economytest {
namespace {

using economy::CoinText;
using economy::PlayerWallet;

TEST_F(CoinWorld, EveryEarningIsBankedAtOnceAndCountedForTheLevelAndItsLabel) {
  world->CreateObject("MainManager")->AddComponent<core::MainManager>();
  PlayerWallet::totalCoins = 77;  // left from an earlier level
  platform::Object* level = world->CreateObject("Level");
  platform::Object* ring = world->CreateObject("Ring", level);
  for (const char* name : {"A", "B", "C"}) world->CreateObject(name, ring);
  auto* wallet = level->AddComponent<PlayerWallet>();
  wallet->coinCircleSpawnPosesParent = platform::ObjectRef(ring);
  platform::Object* labelObject = world->CreateObject("Label", level);
  labelObject->SetActive(false);  // switched on once its fields are set, as a loaded scene is
  auto* label = labelObject->AddComponent<platform::Text>();
  auto* text = labelObject->AddComponent<CoinText>();
  text->coinText = platform::ComponentRef<platform::Text>(label);
  text->playerWallet = platform::ComponentRef<PlayerWallet>(wallet);
  labelObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(PlayerWallet::totalCoins, 0) << "a new level's wallet starts at 0";
  EXPECT_EQ(label->text, "0");
  EXPECT_EQ(wallet->coinCircleSpawnPoses.size(), 3u);

  int heard = 0;
  auto listener = wallet->OnCoinIncreased.Connect([&] { ++heard; });
  wallet->IncreaseCoins(1200);
  wallet->IncreaseCoins(30);
  EXPECT_EQ(coins->Coin(), 2230);
  EXPECT_EQ(PlayerWallet::totalCoins, 1230);
  EXPECT_EQ(wallet->roundIncome, 1230);
  EXPECT_EQ(label->text, "1230") << "plain digits, no separators";
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(world->states().Read("wallet.totalCoins").AsNumber(), 1230);

  // A disabled label does not follow; enabled again, it does.
  text->SetEnabled(false);
  wallet->IncreaseCoins(30);
  EXPECT_EQ(label->text, "1230");
  text->SetEnabled(true);
  wallet->IncreaseCoins(30);
  EXPECT_EQ(label->text, "1290");
  listener.Disconnect();
  wallet->IncreaseCoins(30);
  EXPECT_EQ(heard, 4);
}

}  // namespace
}  // namespace economytest
