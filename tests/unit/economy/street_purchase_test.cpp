// The street's purchase page pays through the coin system: a paid purchase takes the coins and
// closes the page; a short balance keeps the page open and the player reads the coin system's
// notice (the balance is short, the shop is not open yet).

#include <gtest/gtest.h>

#include <vector>

#include "coin_world.h"
#include "street/controller/story_shop_page.h"
#include "ui/message_box.h"
#include "ui/save_trouble_notice.h"

namespace economytest {
namespace {

ui::MessageBox* MakePurchaseMessageBox(platform::World& world) {
  platform::Object* boxRoot = world.CreateObject("MessageBox");
  platform::Object* dialog = world.CreateObject("Dialog", boxRoot);
  auto* box = boxRoot->AddComponent<ui::MessageBox>();
  box->MyObject = platform::ObjectRef(dialog);
  box->UpLineText = platform::ComponentRef<platform::Text>(world.CreateObject("Up", dialog)->AddComponent<platform::Text>());
  box->CenterLineText = platform::ComponentRef<platform::Text>(world.CreateObject("Center", dialog)->AddComponent<platform::Text>());
  box->DownLineText = platform::ComponentRef<platform::Text>(world.CreateObject("Down", dialog)->AddComponent<platform::Text>());
  box->Deactive();
  return box;
}

TEST_F(CoinWorld, ThePurchasePagePaysThroughTheCoinsAndAShortBalanceShowsTheirNotice) {
  platform::Object* boxRoot = world->CreateObject("MessageBox");
  platform::Object* dialog = world->CreateObject("Dialog", boxRoot);
  auto* box = boxRoot->AddComponent<ui::MessageBox>();
  box->MyObject = platform::ObjectRef(dialog);
  box->UpLineText = platform::ComponentRef<platform::Text>(world->CreateObject("Up", dialog)->AddComponent<platform::Text>());
  box->CenterLineText = platform::ComponentRef<platform::Text>(world->CreateObject("Center", dialog)->AddComponent<platform::Text>());
  box->DownLineText = platform::ComponentRef<platform::Text>(world->CreateObject("Down", dialog)->AddComponent<platform::Text>());
  box->Deactive();
  platform::Object* pageObject = world->CreateObject("ShopPage");
  auto* page = pageObject->AddComponent<street::Story_ShopPage>();
  page->_object = platform::ObjectRef(pageObject);
  page->NotEnoughLine1 = "the page's own line";
  ShowBoards();

  std::vector<bool> answers;
  page->Ask("", "tea", 2500, [&](bool bought) { answers.push_back(bought); });
  page->OnBuyClick();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(page->IsOpen());
  EXPECT_EQ(coins->Coin(), 1000);
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->UpLineText->text, coins->NotEnoughCoinLine);
  EXPECT_EQ(box->DownLineText->text, coins->ShopClosedLine);
  box->OnOkClick();

  coins->AddCoin(2000, false);
  page->OnBuyClick();
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_FALSE(page->IsOpen());
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(coins->Coin(), 500);
  ASSERT_TRUE(coins->AN_UC.Get());
  EXPECT_EQ(coins->AN_UC->number(), -2500);
}

// The charge and what it buys are one stored change: a disk that refuses it charges nothing,
// gives nothing, keeps the page open and tells the player on screen.
TEST_F(CoinWorld, APurchaseTheSaveRefusesChargesNothingGivesNothingAndSaysSo) {
  ui::MessageBox* box = MakePurchaseMessageBox(*world);
  auto* notice = world->CreateObject("SaveTrouble")->AddComponent<ui::SaveTroubleNotice>();
  notice->Line1 = "progress not saved";
  notice->Line2 = "look at the disk";
  platform::Object* pageObject = world->CreateObject("ShopPage");
  auto* page = pageObject->AddComponent<street::Story_ShopPage>();
  page->_object = platform::ObjectRef(pageObject);
  ShowBoards();
  coins->SetCoin(3000);

  std::vector<bool> answers;
  int given = 0;
  page->Ask("", "oil", 2500, [&](bool bought) { answers.push_back(bought); },
            [&] { given += disk->SetInt("-JavadBuyDone1", 1) ? 1 : 0; });
  disk->full = true;
  page->OnBuyClick();
  Frames(1);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(page->IsOpen()) << "the player may try again or cancel";
  EXPECT_EQ(coins->Coin(), 3000);
  EXPECT_FALSE(disk->HasKey("-JavadBuyDone1"));
  EXPECT_EQ(BoardText("CoinBoard"), "3,000") << "the board shows the balance that is kept";
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->UpLineText->text, "progress not saved");
  EXPECT_EQ(box->DownLineText->text, "look at the disk");
  EXPECT_EQ(world->states().Read("save.refusals").AsNumber(), 1);
  box->OnOkClick();

  disk->full = false;
  page->OnBuyClick();
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  Reopen();
  EXPECT_EQ(coins->Coin(), 500);
  EXPECT_EQ(store->GetInt("-JavadBuyDone1", 0), 1);
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound");
}

// A grant the save refuses is not made, and the balance is never judged tampered after it.
TEST_F(CoinWorld, AGrantTheSaveRefusesChangesNeitherTheBalanceNorItsCheck) {
  coins->SetCoin(1200);
  disk->full = true;
  EXPECT_FALSE(coins->AddCoin(300, false));
  std::vector<bool> answers;
  coins->UseCoin(100, false, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(coins->Coin(), 1200);
  disk->full = false;
  Reopen();
  EXPECT_EQ(coins->Coin(), 1200);
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound");
}

}  // namespace
}  // namespace economytest
