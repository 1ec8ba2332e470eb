// The street's purchase page pays through the coin system: a paid purchase takes the coins and
// closes the page; a short balance keeps the page open and the player reads the coin system's
// notice (the balance is short, the shop is not open yet).

#include <gtest/gtest.h>

#include <vector>

#include "coin_world.h"
#include "street/controller/story_shop_page.h"
#include "ui/message_box.h"

namespace economytest {
namespace {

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

}  // namespace
}  // namespace economytest
