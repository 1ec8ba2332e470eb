// The currency shop as the game places it (the CurrencyShop and CoinVisualizer templates over the
// coin system, the shipped CurrencyDB): what opens it and on which tab, each pack paid in what it
// names before it is granted, in one stored change, the welcome offer once, the discount display,
// the free tab's social check, and the authored packs never letting a round trip gain.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "coin_world.h"
#include "core/math_helper.h"
#include "core/user_data.h"
#include "economy/booster_db.h"
#include "economy/coin_ring.h"
#include "economy/player_wallet.h"
#include "economy/coin_visualizer.h"
#include "economy/currency_db.h"
#include "economy/currency_shop.h"
#include "economy/currency_shop_free_tab.h"
#include "economy/offline_worker.h"
#include "online/server_system.h"
#include "platform/load_context.h"
#include "platform/store/store_purchases.h"
#include "platform/system/open_address.h"

namespace economytest {
namespace {

using economy::CurrencyDB;
using economy::CurrencyShop;
using Tab = economy::CurrencyShopTab;

// Drives the currency shop, its free tab, its flying coins and the levels' coin ring in worlds
// built from the shipped assets, and checks pack data both as authored and as written by hand. A
// shop test sets a balance, chooses a tab and clicks an item, then reads the outcome from the
// balances, the world's states and what the page shows. ShopWorld adds the shop to CoinWorld's
// save and world, so a restart has to place the shop again. FreeTabWorld adds a clock moved by
// hand and a list of opened addresses. Expected amounts build on the 1,000 coins and no gems of a
// new save.
class ShopWorld : public CoinWorld {
 protected:
  ShopWorld() { PlaceShop(); }

  // Places both templates in the current world and runs a frame before taking the component
  // pointers. The objects belong to the world, so the pointers are good until it closes.
  void PlaceShop() {
    shopObject = world->Instantiate("CurrencyShop");
    visualizerObject = world->Instantiate("CoinVisualizer");
    if (!shopObject || !visualizerObject) throw std::runtime_error("the shop's templates did not build");
    Frames(1);
    shop = shopObject->GetComponent<CurrencyShop>();
    visualizer = visualizerObject->GetComponent<economy::CoinVisualizer>();
  }
  // Reopen destroys the world the shop pointers point into, so a test that goes on using the shop
  // after a restart must come through here. The `tab` of a FreeTabWorld is not renewed.
  void ReopenWithShop() {
    Reopen();
    PlaceShop();
  }

  // Shares its name with the alias for the tab enum. Tab::Coin in a test still means the enum,
  // because a name before :: is looked up among types and namespaces, not functions.
  std::string Tab() const { return world->states().Read("shop.tab").AsString(); }
  // Asks whether the shop's window is open. It hides CoinWorld's private Open(), which opens the
  // save and the world.
  bool Open() const { return world->states().Read("shop.open").AsBool(); }
  // Items count from 0 within their page, so ("Coin", 1) is Window/Panel/Pages/Coin/Item1. The
  // item must exist, since the result of Find is used unchecked.
  economy::UI_CurrencyShop_Item& Item(const char* page, int i) {
    return *shopObject->Find(std::string("Window/Panel/Pages/") + page + "/Item" + std::to_string(i))
                ->GetComponent<economy::UI_CurrencyShop_Item>();
  }
  // False for a path that finds nothing as well as for an object hidden by itself or by a parent.
  // A test that expects false therefore depends on the path being spelled right.
  bool Shown(const std::string& path) const {
    const platform::Object* o = shopObject->Find(path);
    return o && o->activeInHierarchy();
  }
  // Unlike Shown, this needs the path to exist and to carry a Text.
  std::string Label(const std::string& path) const { return shopObject->Find(path)->GetComponent<platform::Text>()->text; }

  platform::Object* shopObject = nullptr;
  platform::Object* visualizerObject = nullptr;
  CurrencyShop* shop = nullptr;
  economy::CoinVisualizer* visualizer = nullptr;
};

// A store that sells everything asked of it, or refuses everything.
struct TestStore : platform::StorePurchases {
  explicit TestStore(bool pays) : pays(pays) {}
  bool Available() const override { return true; }
  // Answers before it returns, so a test can read the balance straight after OnClick.
  void Buy(const std::string& product, std::function<void(bool)> done) override {
    asked.push_back(product);
    done(pays);
  }
  bool pays;
  std::vector<std::string> asked;
};

TEST_F(ShopWorld, AShortBalanceAndTheBoardsOpenTheShopOnTheTabThatSellsWhatIsShort) {
  EXPECT_FALSE(Open());
  std::vector<bool> answers;
  // One coin more than the new save holds, the smallest amount that falls short.
  coins->UseCoin(1001, true, [&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(Open());
  EXPECT_EQ(Tab(), "Coin");
  EXPECT_TRUE(Shown("Window/Panel/Pages/Coin"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Gem"));
  coins->UseGem(1, true, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(Tab(), "Gem");
  // Opening the shop does not put the spending on hold: both callers have already been told no.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  shop->OnCloseClick();
  EXPECT_FALSE(Open());
  coins->OnClickCoinBoard();
  EXPECT_EQ(Tab(), "Coin");
  coins->OnClickGemBoard();
  EXPECT_EQ(Tab(), "Gem");
  EXPECT_EQ(coins->Coin(), 1000);
}

TEST_F(ShopWorld, ATabShowsOnePageWithItsPacksAndTheChosenButtonStandsOut) {
  shop->ShowTab(Tab::Chest);
  for (const char* page : {"Coin", "Gem", "SpecialOffer", "Free"}) {
    EXPECT_FALSE(Shown(std::string("Window/Panel/Pages/") + page)) << page;
  }
  EXPECT_EQ(Label("Window/Panel/Pages/Chest/Item0/Amount"), CurrencyDB::Instance()->Chests[0].FarsiName);
  EXPECT_TRUE(Shown("Window/Panel/Pages/Chest/Item0/Price/Gem"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Chest/Item0/Price/Coin"));
  EXPECT_TRUE(Shown("Window/Panel/Pages/Chest/Item0/Contents"));
  // In a chest's OtherAmounts, index 0 holds the gems and index 1 the coins.
  EXPECT_EQ(Label("Window/Panel/Pages/Chest/Item2/Contents/Coins"),
            core::MathHelper::GetStringWithComma(CurrencyDB::Instance()->Chests[2].OtherAmounts[1]));
  EXPECT_EQ(Label("Window/Panel/Pages/Chest/Item2/Contents/Gems"), std::to_string(CurrencyDB::Instance()->Chests[2].OtherAmounts[0]));
  shop->ShowTab(Tab::Gem);
  EXPECT_EQ(Label("Window/Panel/Pages/Gem/Item2/Amount"), "30");
  EXPECT_EQ(Label("Window/Panel/Pages/Gem/Item2/Price/Label"), "3,000");
  EXPECT_TRUE(Shown("Window/Panel/Pages/Gem/Item2/Price/Coin"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Gem/Item2/Contents"));
  for (const auto& ref : shop->TabButtons) {
    const bool chosen = ref->MyTab == Tab::Gem;
    EXPECT_EQ(ref->MyImage->GetColor(), chosen ? ref->SelectedColor : ref->NormalColor);
    EXPECT_FLOAT_EQ(ref->TargetScale, chosen ? 1.3f : 1.0f);
    if (chosen) {
      // The tilt may go to either side, so its size is tested and not its sign.
      EXPECT_GE(std::abs(ref->TargetAngle), 5);
      EXPECT_LE(std::abs(ref->TargetAngle), 10);
    } else {
      EXPECT_EQ(ref->TargetAngle, 0);
    }
  }
  // One second of frames lets the button's scale close in on TargetScale; the tolerance covers
  // what is left of the way.
  Frames(30);
  const platform::Object* gemButton = shop->TabButtons[1]->object().parent() ? &shop->TabButtons[1]->object() : nullptr;
  ASSERT_TRUE(gemButton);
  EXPECT_NEAR(gemButton->transform().scale.x, 1.3f, 0.06f);
}

TEST_F(ShopWorld, ACoinPackPaidInGemsTakesTheGemsAndGivesTheCoinsInOneStoredChange) {
  // Exactly the price of the pack: 12 - 12 leaves 0 gems and 1,000 + 1,000 makes 2,000 coins,
  // which leaves the second click short.
  coins->SetGem(12);
  shop->ShowTab(Tab::Coin);
  Item("Coin", 1).OnClick();  // 1,000 coins for 12 gems
  EXPECT_EQ(coins->Gem(), 0);
  EXPECT_EQ(coins->Coin(), 2000);
  // With nothing left to pay with, the same pack opens the gem tab and changes nothing.
  Item("Coin", 1).OnClick();
  EXPECT_EQ(Tab(), "Gem");
  EXPECT_EQ(coins->Coin(), 2000);
  ReopenWithShop();
  EXPECT_EQ(coins->Coin(), 2000);
  EXPECT_EQ(coins->Gem(), 0);
  // The check has to be stored along with the new coin balance. If it were left behind, the
  // restart would find it not fitting and lower the balance, with the verdict \"mended\".
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound");
}

TEST_F(ShopWorld, APurchaseTheSaveRefusesKeepsNeitherTheChargeNorTheGrant) {
  coins->SetGem(30);
  shop->ShowTab(Tab::Coin);
  // Set after SetGem, so the 30 gems are in the file before the disk starts refusing. The balances
  // are then tested twice: as the running game holds them, and as a restart reads them back.
  disk->full = true;
  Item("Coin", 2).OnClick();
  EXPECT_EQ(coins->Gem(), 30);
  EXPECT_EQ(coins->Coin(), 1000);
  disk->full = false;
  ReopenWithShop();
  EXPECT_EQ(coins->Gem(), 30);
  EXPECT_EQ(coins->Coin(), 1000);
}

TEST_F(ShopWorld, AGemPackIsPaidInCoinsAndAShortCoinBalanceOpensTheCoinTab) {
  shop->ShowTab(Tab::Gem);
  // 1,000 - 600 leaves 400, which is short of a second pack at 600.
  Item("Gem", 0).OnClick();  // 5 gems for 600 coins
  EXPECT_EQ(coins->Coin(), 400);
  EXPECT_EQ(coins->Gem(), 5);
  Item("Gem", 0).OnClick();
  EXPECT_EQ(Tab(), "Coin");
  EXPECT_EQ(coins->Coin(), 400);
  EXPECT_EQ(coins->Gem(), 5);
}

TEST_F(ShopWorld, AChestRefusedOnAShortGemBalanceOpensTheGemTabAndAPaidOneGivesItsContents) {
  const CurrencyDB::CurrencyBuyPack chest = CurrencyDB::Instance()->Chests[0];
  coins->SetGem(chest.Price - 1);
  shop->ShowTab(Tab::Chest);
  Item("Chest", 0).OnClick();
  EXPECT_EQ(Tab(), "Gem");
  EXPECT_EQ(coins->Gem(), chest.Price - 1);
  EXPECT_EQ(coins->Coin(), 1000);
  coins->SetGem(chest.Price);
  // The refused click moved the shop to the gem tab, so the chests have to be chosen again.
  shop->ShowTab(Tab::Chest);
  Item("Chest", 0).OnClick();
  // The price takes the balance to 0 before the contents are added, so what remains is the chest's
  // own gems.
  EXPECT_EQ(coins->Gem(), chest.OtherAmounts[0]);
  EXPECT_EQ(coins->Coin(), 1000 + chest.OtherAmounts[1]);
  EXPECT_GT(chest.OtherAmounts[1], 0) << "a chest gives more than it takes away";
}

TEST_F(ShopWorld, StorePacksAreNotSoldWithoutAStoreAndAreGrantedOnceTheStoreHasBeenPaid) {
  shop->ShowTab(Tab::Coin);
  // The cover takes the price board's place (the board would show round its edges).
  EXPECT_TRUE(Shown("Window/Panel/Pages/Coin/Item3/Unavailable"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Coin/Item3/Price"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Coin/Item0/Unavailable"));
  // With no store installed the click must do nothing: no grant, and no charge in another
  // currency.
  Item("Coin", 3).OnClick();
  EXPECT_EQ(coins->Coin(), 1000);
  {
    auto refusing = std::make_unique<TestStore>(false);
    // Taken before the ownership moves into `installed`, so that the list of asked products can
    // still be read; it is not used after this block.
    TestStore* store = refusing.get();
    platform::InstalledPurchases installed(std::move(refusing));
    shop->ShowTab(Tab::Coin);
    EXPECT_FALSE(Shown("Window/Panel/Pages/Coin/Item3/Unavailable"));
    EXPECT_TRUE(Shown("Window/Panel/Pages/Coin/Item3/Price/Direct"));
    Item("Coin", 3).OnClick();
    // The product asked of the store is the pack's name, and names count from 1 where items count
    // from 0: Item3 asks for \"Coin 4\".
    EXPECT_EQ(store->asked, (std::vector<std::string>{"Coin 4"}));
    EXPECT_EQ(coins->Coin(), 1000);
  }
  {
    platform::InstalledPurchases installed(std::make_unique<TestStore>(true));
    // The tab is not chosen again after the new store went in: the purchase goes to the store
    // installed at the time of the click.
    Item("Coin", 3).OnClick();
    EXPECT_EQ(coins->Coin(), 1000 + CurrencyDB::Instance()->CoinPacks[3].Amount);
    EXPECT_EQ(coins->Gem(), 0);
  }
}

TEST_F(ShopWorld, TheDiscountShowsOnEveryBoardAndOnStorePacksBadgesAndNoneAtFullPrice) {
  platform::Object* holder = world->CreateObject("Server");
  // Inactive before the component is added, so that the server system does not start up; the test
  // needs nothing from it but the discount field.
  holder->SetActive(false);
  auto* server = holder->AddComponent<online::ServerSystem>();
  online::ServerSystem::_refrence = server;
  // The factor is the share still to be paid, not the share taken off: 0.8 reads as 20 percent on
  // the board, and 1 means no discount.
  server->discountPrice = 0.8f;
  shop->ShowTab(Tab::Coin);
  const std::string word = "\uFED2\uFBFF\uFED4\uFEA8\uFE97 %";
  EXPECT_TRUE(Shown("Window/Panel/Discount"));
  EXPECT_EQ(Label("Window/Panel/Discount/Label"), word + "20");
  EXPECT_TRUE(Shown("Window/Panel/Pages/Coin/Item3/Discount"));
  EXPECT_EQ(Label("Window/Panel/Pages/Coin/Item3/Discount/Label"), "40,000");
  EXPECT_FALSE(Shown("Window/Panel/Pages/Coin/Item0/Discount")) << "a pack paid in gems has no badge";
  server->discountPrice = 1;
  shop->ShowTab(Tab::Coin);
  EXPECT_FALSE(Shown("Window/Panel/Discount"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Coin/Item3/Discount"));
  // The static pointer outlives this test's world. Left set, it would point at a destroyed
  // component when the next test shows a shop.
  online::ServerSystem::_refrence = nullptr;
}

TEST(ShopBadge, TheDiscountedPriceRoundsHalvesToTheEvenNeighbour) {
  struct Case {
    int32_t price;
    float factor;
    int32_t shown;
  };
  // The halves are what tell the rounding rules apart: 5 * 0.5 = 2.5 goes down to 2, while 7 * 0.5
  // = 3.5 goes up to 4 and 3 * 0.5 = 1.5 up to 2. The others go to the nearest whole number, such
  // as 999 * 0.9 = 899.1 to 899, and a price of 1 at 0.4 can reach 0.
  for (const Case c : {Case{500, 0.8f, 400}, Case{5, 0.5f, 2}, Case{7, 0.5f, 4}, Case{3, 0.5f, 2},
                       Case{50000, 0.75f, 37500}, Case{999, 0.9f, 899}, Case{1, 0.4f, 0}}) {
    EXPECT_EQ(economy::UI_CurrencyShop_Item::DiscountedPrice(c.price, c.factor), c.shown) << c.price << " × " << c.factor;
  }
}

TEST_F(ShopWorld, TheWelcomeOfferIsGivenOnceAndStaysTakenAfterARestart) {
  const CurrencyDB::CurrencyBuyPack offer = CurrencyDB::Instance()->FirstSpecialOffer;
  shop->ShowTab(Tab::SpecialOffer);
  EXPECT_TRUE(Shown("Window/Panel/Pages/SpecialOffer/WelcomeOffer"));
  EXPECT_TRUE(Shown("Window/Panel/Tabs/SpecialTab/Alert"));
  shop->BuyWellcomeOffer("");
  EXPECT_EQ(coins->Gem(), offer.OtherAmounts[0]);
  // Nothing is taken for the offer: the coins are the 1,000 of the new save plus the offer's own.
  EXPECT_EQ(coins->Coin(), 1000 + offer.OtherAmounts[1]);
  EXPECT_TRUE(world->states().Read("shop.welcomeOfferDone").AsBool());
  EXPECT_FALSE(Shown("Window/Panel/Pages/SpecialOffer/WelcomeOffer"));
  EXPECT_TRUE(Shown("Window/Panel/Pages/SpecialOffer/Empty"));
  EXPECT_FALSE(Shown("Window/Panel/Tabs/SpecialTab/Alert"));
  shop->BuyWellcomeOffer("");
  // Starts as true so that false afterwards proves the callback ran. The same refusal has to hold
  // when CurrencyDB is asked directly, past the shop's window.
  bool heard = true;
  CurrencyDB::OnClickBuyWellcomeOffer("", [&](bool r) { heard = r; });
  EXPECT_FALSE(heard);
  EXPECT_EQ(coins->Gem(), offer.OtherAmounts[0]);
  ReopenWithShop();
  EXPECT_TRUE(world->states().Read("shop.welcomeOfferDone").AsBool());
  shop->ShowTab(Tab::SpecialOffer);
  EXPECT_FALSE(Shown("Window/Panel/Pages/SpecialOffer/WelcomeOffer"));
  EXPECT_TRUE(Shown("Window/Panel/Pages/SpecialOffer/Empty"));
  EXPECT_FALSE(Shown("Window/Panel/Tabs/SpecialTab/Alert"));
  // Asked again after the restart, so the refusal has to come from the save and not from anything
  // the old shop remembered.
  shop->BuyWellcomeOffer("");
  EXPECT_EQ(coins->Coin(), 1000 + offer.OtherAmounts[1]);
}

TEST_F(ShopWorld, ASpecialPackGivesItsCoinsAndHiresItsWorkerInOneChangeAndOtherListsNeverAnswer) {
  platform::Object* workerObject = world->Instantiate("OfflineWorker");
  ASSERT_NE(workerObject, nullptr);
  Frames(1);
  const economy::CurrencyDB::CurrencyBuyPack pack = CurrencyDB::Instance()->SpecialPacks.at(0);
  ASSERT_EQ(pack.BuyWithCurrency, economy::CurrencyType::Gem);
  // In a special pack the first of the other amounts names the worker to hire; in a chest the same
  // place holds gems.
  const int32_t worker = pack.OtherAmount(0);
  int raised = 0;
  // Counts attempts, not sales: the signal is raised for the purchase short of gems, for the one
  // the save refuses and for the one that succeeds, which makes 3 by the end.
  shop->OnBuySpecial.Connect([&] { ++raised; });
  shop->ShowTab(Tab::SpecialOffer);
  // Short of gems: nothing given, nobody hired, the shop goes to the gems.
  shop->OnSpecialBuyClick(0);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Open()) << "only a bought special pack closes the window";
  EXPECT_FALSE(economy::OfflineWorker::IsPurchased());
  EXPECT_EQ(coins->Coin(), 1000);
  // A save that refuses the change keeps neither the coins nor the worker.
  coins->SetGem(pack.Price);
  // The price is already stored, so the refused write is the one that would take the gems, give
  // the coins and hire the worker. Those three must stand or fall together.
  disk->full = true;
  shop->OnSpecialBuyClick(0);
  disk->full = false;
  EXPECT_EQ(coins->Gem(), pack.Price);
  EXPECT_FALSE(economy::OfflineWorker::IsPurchased());
  EXPECT_EQ(coins->Coin(), 1000);
  shop->OnSpecialBuyClick(0);
  EXPECT_EQ(raised, 3);
  EXPECT_FALSE(Open());
  EXPECT_EQ(coins->Gem(), 0);
  EXPECT_EQ(coins->Coin(), 1000 + pack.Amount);
  EXPECT_TRUE(economy::OfflineWorker::IsPurchased());
  EXPECT_EQ(economy::OfflineWorker::WorkerIndex(), worker);

  int answers = 0;
  // Neither 4 nor -1 is a list that Buy sells from, and for such a type the callback is not called
  // at all. A caller must not wait for an answer there.
  CurrencyDB::Buy(4, 0, [&](bool) { ++answers; });
  CurrencyDB::Buy(-1, 0, [&](bool) { ++answers; });
  EXPECT_EQ(answers, 0);
  bool heard = true;
  // A known list with an index past its end does answer, with false. Starting `heard` as true
  // shows that the call was made.
  CurrencyDB::Buy(CurrencyDB::kCoinPacks, 99, [&](bool r) { heard = r; });
  EXPECT_FALSE(heard);
}

// ---- The authored packs ----

// Every purchase one can make over and over, as (coins, gems) before and after.
struct Trade {
  // Paid and received amounts stay apart because a chest takes gems and gives gems back.
  // Subtracting them early would lose the rule that the full price must be at hand first.
  int64_t payCoins, payGems, getCoins, getGems;
};

// Turns the packs of the three repeatable lists into trades. Special packs and the welcome offer
// are not among them.
std::vector<Trade> Trades(const CurrencyDB& db) {
  std::vector<Trade> trades;
  for (int32_t type : {CurrencyDB::kCoinPacks, CurrencyDB::kGemPacks, CurrencyDB::kChests}) {
    for (const auto& pack : *db.PackList(type)) {
      // A pack paid through the store brings currency in from outside, so it cannot be a step of a
      // round trip.
      if (pack.BuyWithCurrency == economy::CurrencyType::Direct) continue;
      Trade t{pack.BuyWithCurrency == economy::CurrencyType::Coin ? pack.Price : 0,
              pack.BuyWithCurrency == economy::CurrencyType::Gem ? pack.Price : 0, 0, 0};
      if (type == CurrencyDB::kCoinPacks) t.getCoins = pack.Amount;
      if (type == CurrencyDB::kGemPacks) t.getGems = pack.Amount;
      if (type == CurrencyDB::kChests) {
        t.getGems = pack.OtherAmount(0);
        t.getCoins = pack.OtherAmount(1);
      }
      trades.push_back(t);
    }
  }
  return trades;
}

// Walks every sequence of up to `depth` trades from a balance and reports one that ends with no
// less of either currency and more of one.
bool SomeTripGains(const std::vector<Trade>& trades, int64_t coins, int64_t gems, int64_t startCoins, int64_t startGems,
                   int depth) {
  // Tested before the depth, so the result of the last trade counts too. From (1000, 0), 5 gems
  // for 600 coins gives (400, 5), which is no gain since the coins fell; selling those gems for
  // 700 coins gives (1100, 0), which is one.
  if ((coins > startCoins && gems >= startGems) || (gems > startGems && coins >= startCoins)) return true;
  if (depth == 0) return false;
  // The search tries each affordable trade at each step, so its cost grows with the number of
  // trades to the power of the depth. Keep the depth small.
  for (const Trade& t : trades) {
    // A trade the balance cannot pay for is passed over, as the shop would refuse it.
    if (coins < t.payCoins || gems < t.payGems) continue;
    if (SomeTripGains(trades, coins - t.payCoins + t.getCoins, gems - t.payGems + t.getGems, startCoins, startGems,
                      depth - 1)) {
      return true;
    }
  }
  return false;
}

TEST(AuthoredCurrencyDB, NoRoundTripThroughCoinPacksGemPacksAndChestsEverGains) {
  platform::World::Options o;
  o.assets = KUCHEH_ASSETS_DIR;
  platform::World world(o);
  const std::optional<CurrencyDB> db = CurrencyDB::Instance();
  ASSERT_TRUE(db);
  ASSERT_FALSE(db->CoinPacks.empty());
  ASSERT_FALSE(db->GemPacks.empty());
  ASSERT_FALSE(db->Chests.empty());
  // A worth of a gem at which no pack gives more than it costs: then no sum of packs gains.
  const CurrencyDB::GemWorth worth = db->NoGainGemWorth();
  // An empty range means that one pack needs a gem to be worth more than another pack allows; the
  // message shows the two ends that cross.
  EXPECT_FALSE(worth.empty()) << worth.low << " > " << worth.high;
  EXPECT_GT(worth.high, 0);
  // And by walking the trips themselves, from balances a player has.
  const std::vector<Trade> trades = Trades(*db);
  // The balance goes in twice, once as the amount that changes along the trip and once as the
  // start it is compared with. Several starts are walked because the balance decides which packs
  // can be afforded.
  for (const auto& [c, g] : {std::pair<int64_t, int64_t>{1000, 0}, {3000, 30}, {10000, 100}, {600, 12}}) {
    EXPECT_FALSE(SomeTripGains(trades, c, g, c, g, 4)) << "from " << c << " coins and " << g << " gems";
  }
  // Each currency buys the other: gems are within reach of a coin balance, coins of a gem one.
  bool gemsForCoins = false, coinsForGems = false;
  for (const Trade& t : trades) {
    gemsForCoins |= t.payCoins > 0 && t.getGems > 0;
    coinsForGems |= t.payGems > 0 && t.getCoins > 0;
  }
  EXPECT_TRUE(gemsForCoins);
  EXPECT_TRUE(coinsForGems);
}

TEST(CurrencyDBContent, PacksThatLetARoundTripGainOrBrokenPacksAreRefused) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // Gains nothing in a circle: 600 coins buy 5 gems, and 5 gems bring back 400 coins. Put as the
  // worth of a gem, the first pack asks for at most 600 / 5 = 120 coins and the second for at
  // least 400 / 5 = 80, and the two leave room between them. The first refused case raises 400 to
  // 700, which asks for at least 140 and leaves none.
  const char* fine = R"({"CoinPacks": [{"Name": "Coin 1", "FarsiName": "", "Amount": 400, "BuyWithCurrency": "Gem", "Price": 5, "OtherAmounts": []}],
    "GemPacks": [{"Name": "Gem 1", "FarsiName": "", "Amount": 5, "BuyWithCurrency": "Coin", "Price": 600, "OtherAmounts": []}],
    "Chests": [], "SpecialPacks": [],
    "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})";
  std::string error;
  {
    platform::LoadContext ctx("CurrencyDB.json");
    EXPECT_TRUE(CurrencyDB::Read(*platform::Json::Parse(fine, &error), ctx)) << ctx.JoinedErrors();
  }
  const std::vector<Case> cases = {
      // 5 gems bring 700 coins, which buy 5 gems for 600: 100 coins a turn.
      {R"({"CoinPacks": [{"Name": "Coin 1", "FarsiName": "", "Amount": 700, "BuyWithCurrency": "Gem", "Price": 5, "OtherAmounts": []}],
          "GemPacks": [{"Name": "Gem 1", "FarsiName": "", "Amount": 5, "BuyWithCurrency": "Coin", "Price": 600, "OtherAmounts": []}],
          "Chests": [], "SpecialPacks": [], "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "round trip"},
      // A chest that gives back more gems than it takes.
      {R"({"CoinPacks": [], "GemPacks": [], "SpecialPacks": [],
          "Chests": [{"Name": "Chest 1", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Gem", "Price": 10, "OtherAmounts": [11, 0]}],
          "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "round trip"},
      // A coin pack bought with coins for fewer coins.
      {R"({"CoinPacks": [{"Name": "Coin 1", "FarsiName": "", "Amount": 50, "BuyWithCurrency": "Coin", "Price": 40, "OtherAmounts": []}],
          "GemPacks": [], "Chests": [], "SpecialPacks": [], "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "round trip"},
      {R"({"CoinPacks": [{"Name": "Coin 1", "FarsiName": "", "Amount": 50, "BuyWithCurrency": "Gem", "Price": -1, "OtherAmounts": []}],
          "GemPacks": [], "Chests": [], "SpecialPacks": [], "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "below 0"},
      {R"({"CoinPacks": [], "GemPacks": [], "SpecialPacks": [],
          "Chests": [{"Name": "Chest 1", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Gem", "Price": 10, "OtherAmounts": [1]}],
          "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "two amounts"},
      {R"({"CoinPacks": [{"Name": "", "FarsiName": "", "Amount": 50, "BuyWithCurrency": "Direct", "Price": 100, "OtherAmounts": []}],
          "GemPacks": [], "Chests": [], "SpecialPacks": [], "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "product in the store"},
      {R"({"CoinPacks": [{"Name": "Coin 1", "FarsiName": "", "Amount": 50, "BuyWithCurrency": "Bitcoin", "Price": 1, "OtherAmounts": []}],
          "GemPacks": [], "Chests": [], "SpecialPacks": [], "FirstSpecialOffer": {"Name": "W", "FarsiName": "", "Amount": 0, "BuyWithCurrency": "Coin", "Price": 0, "OtherAmounts": [1, 2]}})",
       "unknown value"},
  };
  for (const Case& c : cases) {
    const auto json = platform::Json::Parse(c.json, &error);
    // The text itself must parse, so that the refusal below comes from Read and not from a slip in
    // the JSON.
    ASSERT_TRUE(json) << error;
    // A new context for each case, so that the errors of one cannot satisfy the next.
    platform::LoadContext ctx("CurrencyDB.json");
    EXPECT_FALSE(CurrencyDB::Read(*json, ctx)) << c.json;
    // Looks for the words of the expected fault, since a pack refused for some other reason would
    // pass the test above as well.
    EXPECT_NE(ctx.JoinedErrors().find(c.fault), std::string::npos) << ctx.JoinedErrors();
  }
}

// ---- Boosters ----

TEST_F(ShopWorld, BoostersCountInTheSaveAndAreUsedOnlyWhileThereAreAny) {
  const std::optional<economy::BoosterDB> db = economy::BoosterDB::Instance();
  ASSERT_TRUE(db);
  for (auto type : {economy::BoosterType::DoubleCoin, economy::BoosterType::ExtraPatience, economy::BoosterType::ShowItemsInfo}) {
    ASSERT_TRUE(db->GetBooster(type));
    EXPECT_FALSE(db->UseBooster(type)) << "none bought";
  }
  const platform::Json counts = world->states().Read("boosters");
  // The count is listed at 0 before any booster has been bought, so a reader of the states finds
  // the entry from the start.
  ASSERT_TRUE(counts.Find("DoubleCoin"));
  EXPECT_EQ(counts.Find("DoubleCoin")->AsNumber(), 0);
  // Written straight into the save under the key that UseBooster counts down: 2 allows two uses,
  // and the third is refused.
  core::UserData::SetInt("Booster-DoubleCoin-Count", 2);
  EXPECT_TRUE(db->UseBooster(economy::BoosterType::DoubleCoin));
  EXPECT_EQ(world->states().Read("boosters").Find("DoubleCoin")->AsNumber(), 1);
  EXPECT_TRUE(db->UseBooster(economy::BoosterType::DoubleCoin));
  EXPECT_FALSE(db->UseBooster(economy::BoosterType::DoubleCoin));
  std::string error;
  platform::LoadContext ctx("BoosterDB.json");
  const auto misnamed = platform::Json::Parse(
      R"({"Boosters": [{"Name": "Double", "Type": "DoubleCoin", "Value": 2, "ShowValue": true, "Icon": "", "InfoLine1": "", "InfoLine2": ""}]})",
      &error);
  EXPECT_FALSE(economy::BoosterDB::Read(*misnamed, ctx));
}

// ---- The free tab ----

class FreeTabWorld : public ShopWorld {
 protected:
  FreeTabWorld() {
    shop->ShowTab(Tab::Free);
    Frames(1);
    tab = shopObject->Find("Window/Panel/Pages/Free")->GetComponent<economy::CurrencyShop_FreeTab>();
    // The tab asks for the time through the fixture, so a change of `now` is what it sees at its
    // next look. Running frames does not move this clock.
    tab->deviceClock = [this] { return now; };
    // Records the address and reports success, so no browser is started.
    tab->openWebAddress = [this](const std::string& address) {
      opened.push_back(address);
      return true;
    };
  }
  // Leaves the game, lets the time pass and comes back. The clock must move between the two focus
  // changes, or the tab would measure no absence. The time is cut to whole milliseconds, so 3.5
  // becomes 3500.
  void Away(double seconds) {
    world->SetFocus(false);
    now += std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    world->SetFocus(true);
  }

  economy::CurrencyShop_FreeTab* tab = nullptr;
  economy::CurrencyShop_FreeTab::DeviceClock::time_point now{};
  std::vector<std::string> opened;
};

TEST_F(FreeTabWorld, AVisitToTheSocialPageCountsOnlyAfterMoreThanSecondToConfirmAndOnce) {
  // The absences below are chosen around this value: 2 and exactly 3 seconds are too short, 3.5
  // and 5 are enough. A changed setting stops the test here.
  ASSERT_EQ(tab->SecondToConfirm, 3);
  tab->OnTelegramClick();
  EXPECT_EQ(opened, (std::vector<std::string>{tab->TelegramURL}));
  Away(2);
  EXPECT_EQ(coins->Coin(), 1000) << "back within the confirm time";
  // Coming back too early ends the check, so a later absence earns nothing until the button is
  // clicked again.
  EXPECT_FALSE(tab->checkingFocus);
  EXPECT_FALSE(Shown("Window/Panel/Pages/Free/Telegram/Tick"));
  // Focus that comes back without having gone leaves the check open.
  tab->OnTelegramClick();
  // Ten seconds would be enough if time alone counted, but the window was not left.
  now += std::chrono::seconds(10);
  world->SetFocus(true);
  EXPECT_TRUE(tab->checkingFocus);
  EXPECT_EQ(coins->Coin(), 1000);
  tab->OnTelegramClick();
  Away(5);
  EXPECT_EQ(coins->Coin(), 1100);
  EXPECT_TRUE(Shown("Window/Panel/Pages/Free/Telegram/Tick"));
  Frames(3);
  EXPECT_GT(world->states().Read("coins.flying").AsNumber(), 0) << "the page's coins fly to the board";
  tab->OnTelegramClick();
  Away(5);
  EXPECT_EQ(coins->Coin(), 1100) << "the page pays once";
  tab->OnInstagramClick();
  Away(3);
  EXPECT_EQ(coins->Coin(), 1100) << "exactly SecondToConfirm is not more than it";
  tab->OnInstagramClick();
  Away(3.5);
  EXPECT_EQ(coins->Coin(), 1200);
  // `tab` points into the closed world from here on, so the flags are read from the save instead.
  ReopenWithShop();
  EXPECT_TRUE(core::UserData::GetBool("TelegramEarned", false));
  EXPECT_TRUE(core::UserData::GetBool("InstagramEarned", false));
}

TEST_F(FreeTabWorld, WithoutAdvertsTheRowSaysNotAvailableAndLooksAgainEveryTenSeconds) {
  EXPECT_EQ(tab->CurrentState, economy::CurrencyShop_FreeTab::AdState::NotAvailble);
  EXPECT_TRUE(Shown("Window/Panel/Pages/Free/Advert/NotAvailable"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Free/Advert/Timer"));
  EXPECT_FALSE(Shown("Window/Panel/Pages/Free/Advert/Available"));
  // At 30 frames a second this is 9 seconds, still short of the next look. Two more make 11, and a
  // timer that restarted at ten stands near 1. It runs on the frames, not on the fixture's clock.
  Frames(30 * 9);
  EXPECT_GT(tab->currentTimer, 8);
  Frames(30 * 2);
  EXPECT_LT(tab->currentTimer, 2) << "polled after ten seconds";
  tab->OnClickShowAd();
  EXPECT_EQ(coins->Coin(), 1000);
  EXPECT_TRUE(Shown("Window/Panel/Pages/Free/Advert/NotAvailable"));
}

TEST_F(FreeTabWorld, OnlyWebAddressesAreOpened) {
  tab->TelegramURL = "file:///etc/passwd";
  // The address is examined at the click, before the visit is put on watch. A refused one must
  // leave checkingFocus off, or leaving the game for a while would earn the coins.
  tab->OnTelegramClick();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(tab->checkingFocus);
  struct Case {
    const char* address;
    bool web;
  };
  // Accepted are http and https in either case with something after the slashes. White space rules
  // an address out wherever it stands: in front, inside or as a line break.
  for (const Case c : {Case{"https://t.me/kucheh_game", true}, Case{"http://example.org", true},
                       Case{"HTTPS://EXAMPLE.ORG/a?b=c", true}, Case{"file:///etc/passwd", false},
                       Case{"javascript:alert(1)", false}, Case{"--help", false}, Case{"https://a b", false},
                       Case{"https://", false}, Case{"", false}, Case{"https://a\nb", false},
                       Case{"myket://comment?id=x", false}, Case{" https://a", false}}) {
    EXPECT_EQ(platform::system::IsWebAddress(c.address), c.web) << c.address;
  }
}

// ---- Flying coins ----

TEST_F(ShopWorld, AFlightOfNoCoinsSpawnsNothingAndKeepsItsCallbackWaiting) {
  int arrived = 0;
  visualizer->ShowCoinFromUI("none", {640, 360}, coins->GetWorldCoinPos(), 0, [&] { ++arrived; });
  Frames(60);
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(visualizer->Flying(), 0);
  // The flight stays listed under its key because an arrival is what calls back and clears it, and
  // with no coins there is none.
  EXPECT_EQ(visualizer->_showCoinDic.count("none"), 1u);
}

TEST_F(ShopWorld, WithFewerFreeIconsThanCoinsOnlyTheFreeOnesFlyAndTheFirstArrivalCallsBackOnce) {
  const size_t pool = visualizer->Coins.size();
  ASSERT_GT(pool, 0u);
  int arrived = 0;
  int most = 0;
  const platform::Object* target = coins->GetWorldCoinPos().Get();
  ASSERT_TRUE(target);
  // Ten more than there are icons: the surplus is dropped and not kept for later, and the one
  // callback belongs to the whole flight.
  visualizer->ShowCoinFromUI("many", {640, 360}, coins->GetWorldCoinPos(), static_cast<int32_t>(pool) + 10,
                             [&] { ++arrived; });
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    most = std::max(most, visualizer->Flying());
    EXPECT_LE(visualizer->Flying(), static_cast<int>(pool));
  }
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(visualizer->Flying(), 0);
  EXPECT_EQ(visualizer->_showCoinDic.count("many"), 0u);
  // Shows that several icons were in the air together; the checks above would also hold if they
  // flew one by one.
  EXPECT_GT(most, 1);
}

TEST_F(ShopWorld, AnIconEndsOnItsTargetAndCoinsGrantedByAPackFlyToTheBoard) {
  economy::CoinVisualizer_Coin* coin = visualizer->GetFreeCoin();
  ASSERT_TRUE(coin);
  const platform::Vec2 target = *economy::CanvasCentre(*coins->GetWorldCoinPos().Get());
  coin->Active("one", {640, 100}, coins->GetWorldCoinPos(), 0.5f, nullptr);
  // Seven frames are about 0.23 seconds of a flight of 0.5, so the icon must be between its start
  // and its target.
  Frames(7);
  const platform::Vec2 halfway = coin->Position();
  EXPECT_GT(halfway.y, 100);
  EXPECT_LT(halfway.y, target.y);
  // The time the game stands (a held clock) does not hold the coins up.
  auto hold = world->clock().Hold("test");
  // Together with the first seven this makes 17 frames, about 0.57 seconds, just past the flight's
  // end. The icon is free by then only if the held clock did not stop it.
  Frames(10);
  EXPECT_TRUE(coin->IsFree());
  hold.Release();
  coins->SetGem(5);
  shop->ShowTab(Tab::Coin);
  Item("Coin", 0).OnClick();
  Frames(3);
  EXPECT_GT(world->states().Read("coins.flying").AsNumber(), 0);
  // Two seconds, enough for the pack's coins to arrive and their icons to go back to being free.
  Frames(60);
  EXPECT_EQ(world->states().Read("coins.flying").AsNumber(), 0);
}

}  // namespace
}  // namespace economytest

namespace economytest {
namespace {

// ---- The coin ring of the levels ----

class RingWorld : public ::testing::Test {
 protected:
  RingWorld() {
    platform::World::Options o;
    o.assets = KUCHEH_ASSETS_DIR;
    world = std::make_unique<platform::World>(o);
    platform::Object* cameraObject = world->CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent("Camera");
    platform::Object* poolObject = world->CreateObject("Pool");
    // Kept inactive until the template and the size are set, so that the pool fills itself with
    // the right coins when it is switched on.
    poolObject->SetActive(false);
    pool = poolObject->AddComponent<economy::CoinPool>();
    pool->coinTemplate = "RingCoin";
    pool->poolSize = 12;
    poolObject->SetActive(true);
    platform::Object* worker = world->CreateObject("Worker");
    worker->SetActive(false);
    wallet = worker->AddComponent<economy::PlayerWallet>();
    platform::Object* spawn = world->CreateObject("Spawn", worker);
    ring = world->CreateObject("Ring");
    ring->AddComponent<economy::CoinCircleRotator>();
    for (int i = 0; i < 6; ++i) {
      platform::Object* anchor = world->CreateObject("Anchor" + std::to_string(i), ring);
      // Six anchors on a circle of radius 1, sixty degrees apart: anchor 0 is at (1, 0) and anchor
      // 1 at about (0.5, 0.87).
      const float angle = static_cast<float>(i) * 3.14159265f / 3;
      anchor->transform().position = {std::cos(angle), std::sin(angle), 0};
    }
    // Hidden to begin with, so that the test can see the wallet switch it on.
    ring->SetActive(false);
    wallet->coinSpawnPos = platform::ObjectRef(spawn);
    wallet->coinCircleSpawnPosesParent = platform::ObjectRef(ring);
    // Switched on last, once both references are set: the wallet collects the ring's six anchors
    // into coinCircleSpawnPoses as it starts.
    worker->SetActive(true);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(1.0 / 30);
  }
  // Coins in use, taken as the pool's size less those waiting in it. Both are made int first, so
  // the subtraction is signed.
  int Out() const { return static_cast<int>(pool->poolSize) - static_cast<int>(pool->Free()); }

  std::unique_ptr<platform::World> world;
  economy::CoinPool* pool = nullptr;
  economy::PlayerWallet* wallet = nullptr;
  platform::Object* ring = nullptr;
};

TEST_F(RingWorld, SixCoinsSwirlOutOfTheRingShootUpOutOfViewAndComeBackToThePool) {
  ASSERT_EQ(pool->Free(), 12u);
  ASSERT_EQ(wallet->coinCircleSpawnPoses.size(), 6u);
  wallet->ActivateCoinsInSphere();
  EXPECT_EQ(Out(), 6);
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_FLOAT_EQ(ring->WorldPosition().y, 2);
  Frames(8);  // past the turn's 0.2 seconds
  EXPECT_FLOAT_EQ(ring->transform().rotation.z, economy::CoinCircleRotator::kTurn);
  // A second ring while the first is up takes six more coins.
  wallet->ActivateCoinsInSphere();
  // Two rings of six use up the pool of 12 exactly.
  EXPECT_EQ(Out(), 12);
  // Two seconds cover both the ring's half second and the coins' way out of view.
  Frames(60);
  EXPECT_FALSE(ring->activeSelf()) << "the ring goes half a second after it came";
  EXPECT_EQ(Out(), 0) << "every coin flew out of view and went back";
}

}  // namespace
}  // namespace economytest
