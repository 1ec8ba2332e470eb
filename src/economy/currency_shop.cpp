/*
 * Runs the shop window: opening a tab shows the window, switches the pages and fills the visible
 * one from a freshly read CurrencyDB, so no pack data is kept between openings. Presses go to
 * CurrencyDB, which charges and grants; the shop only reacts to the answer with flying coins, a
 * refresh or closing. That answer can arrive long after the press when the store is paid, so
 * callbacks check that their objects still live. Whether the welcome offer is taken is decided by
 * the stored flag, which the local field follows.
 */
#include "economy/currency_shop.h"

#include <cstdio>

#include "core/math_helper.h"
#include "economy/booster_db.h"
#include "economy/coin_visualizer.h"
#include "economy/currency_db.h"
#include "online/server_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"
#include "ui/main_music.h"

namespace economy {

KUCHEH_COMPONENT(CurrencyShop);

namespace {
// "discount %" as stored (display form), the percentage written after it.
constexpr const char* kShopDiscountWord = "\uFED2\uFBFF\uFED4\uFEA8\uFE97 %";
}  // namespace

void CurrencyShop::Describe(platform::TypeBuilder<CurrencyShop>& t) {
  t.Field("MyObject", &CurrencyShop::MyObject);
  t.Field("CoinTab", &CurrencyShop::CoinTab);
  t.Field("GemTab", &CurrencyShop::GemTab);
  t.Field("SpecialOfferTab", &CurrencyShop::SpecialOfferTab);
  t.Field("ChestTab", &CurrencyShop::ChestTab);
  t.Field("FreeTab", &CurrencyShop::FreeTab);
  t.Field("TabButtons", &CurrencyShop::TabButtons);
  t.Field("SpecialOfferAlertObj", &CurrencyShop::SpecialOfferAlertObj);
  t.Field("DiscountBoard", &CurrencyShop::DiscountBoard);
  t.Field("DiscountBoardText", &CurrencyShop::DiscountBoardText);
  t.Field("CoinTab_ItemButtons", &CurrencyShop::CoinTab_ItemButtons);
  t.Field("GemTab_ItemButtons", &CurrencyShop::GemTab_ItemButtons);
  t.Field("ChestTab_ItemButtons", &CurrencyShop::ChestTab_ItemButtons);
  t.Field("WellComeOfferButtonObject", &CurrencyShop::WellComeOfferButtonObject);
  t.Field("SpecialOfferPageDontHaveAny", &CurrencyShop::SpecialOfferPageDontHaveAny);
  t.Field("WellcomeOfferIsAvailble", &CurrencyShop::WellcomeOfferIsAvailble);
  t.Field("WellcomeOfferGemsText", &CurrencyShop::WellcomeOfferGemsText);
  t.Field("WellcomeOfferCoinsText", &CurrencyShop::WellcomeOfferCoinsText);
  t.Field("FlyingCoins", &CurrencyShop::FlyingCoins);
  // ShowTab is overloaded, so a wrapper with a single signature is bound here.
  t.Operation("ShowTab", &CurrencyShop::ShowTabOperation);
  t.Operation("OnCloseClick", &CurrencyShop::OnCloseClick);
  t.Operation("OnSpecialBuyClick", &CurrencyShop::OnSpecialBuyClickOperation);
  t.Operation("BuyWellcomeOffer", &CurrencyShop::BuyWellcomeOfferOperation);
}

void CurrencyShop::OnCreated() {
  Claim();
  // The coin system gets a pointer to this shop, which OnDestroyed must withdraw before the object
  // goes away.
  CoinSystem::RegisterShop(this);
  Probe("shop.open", [this] { return platform::Json(IsOpen()); });
  // The tab's numeric value indexes the list of names, so the enum has to stay zero-based and
  // without gaps.
  Probe("shop.tab", [this] {
    return platform::Json(platform::EnumNames<Tab>::Get()[static_cast<size_t>(_currentTab)]);
  });
  Probe("shop.welcomeOfferDone", [] { return platform::Json(CurrencyDB::WellcomeOfferDone()); });
  Probe("boosters", [] {
    const std::optional<BoosterDB> db = BoosterDB::Instance();
    return db ? db->Counts() : platform::Json();
  });
}

void CurrencyShop::OnStarted() {
  SetShown(MyObject, false);
  SetShown(SpecialOfferAlertObj, false);
  // A welcome offer taken in an earlier run stays taken.
  if (CurrencyDB::WellcomeOfferDone()) WellcomeOfferIsAvailble = false;
  // The save can only turn the offer off: a scene that authors the field as false keeps the alert
  // hidden even when the offer was never taken.
  SetShown(SpecialOfferAlertObj, WellcomeOfferIsAvailble);
}

void CurrencyShop::OnDestroyed() { CoinSystem::UnregisterShop(this); }

bool CurrencyShop::IsOpen() const {
  const platform::Object* window = MyObject.Get();
  // Tests the whole hierarchy, so a window left on under a switched-off parent counts as closed.
  return window && window->activeInHierarchy();
}

float CurrencyShop::Discount() const {
  const online::ServerSystem* server = online::ServerSystem::Instance();
  // The value is the part of the price still paid: 1 is no discount, 0.8 is 20% off. Without a
  // server, full prices are shown.
  return server ? server->GetDiscount() : 1.0f;
}

// Whatever is not Gem, Direct included, lands on the coin tab.
void CurrencyShop::ShowTab(CurrencyType tab) { ShowTab(tab == CurrencyType::Gem ? Tab::Gem : Tab::Coin); }

void CurrencyShop::ShowTab(Tab tab) {
  SetShown(MyObject, true);
  SetCurrentTab(tab);
  const float factor = Discount();
  std::string line;
  if (factor < 1) {
    char percent[32];
    // Seven significant digits hide float error: a factor of 0.8 gives about 19.999998, which
    // prints as 20.
    std::snprintf(percent, sizeof percent, "%.7g", static_cast<double>((1 - factor) * 100.0f));
    line = std::string(kShopDiscountWord) + percent;
  }
  // Boards and texts pair up by index, and a board beyond the last text is still shown or hidden.
  // Without a discount the old text stays on the hidden board.
  for (size_t i = 0; i < DiscountBoard.size(); ++i) {
    SetShown(DiscountBoard[i], factor < 1);
    if (factor < 1 && i < DiscountBoardText.size()) {
      if (platform::Text* text = DiscountBoardText[i].Get()) text->SetText(line);
    }
  }
}

void CurrencyShop::SetCurrentTab(Tab tab) {
  // The click sounds only on a change of tab. The last tab is remembered while the window is
  // closed, so reopening on it is silent, as is a first opening on Coin.
  if (tab != _currentTab) {
    if (ui::MainMusic* music = ui::MainMusic::Instance()) music->Click();
  }
  _currentTab = tab;
  for (const auto& ref : TabButtons) {
    if (CurrencyShop_TabButton* button = ref.Get()) button->Refresh(tab);
  }
  SetShown(CoinTab, tab == Tab::Coin);
  SetShown(GemTab, tab == Tab::Gem);
  SetShown(SpecialOfferTab, tab == Tab::SpecialOffer);
  SetShown(ChestTab, tab == Tab::Chest);
  SetShown(FreeTab, tab == Tab::Free);
  // Only the page now showing is filled; the others catch up when they are selected. The free tab
  // has no packs to fill in.
  switch (tab) {
    case Tab::Coin: FillItems(CoinTab_ItemButtons, CurrencyDB::kCoinPacks); break;
    case Tab::Gem: FillItems(GemTab_ItemButtons, CurrencyDB::kGemPacks); break;
    case Tab::Chest: FillItems(ChestTab_ItemButtons, CurrencyDB::kChests); break;
    case Tab::SpecialOffer: RefreshSpecialOffer(); break;
    case Tab::Free: break;
  }
}

void CurrencyShop::FillItems(const std::vector<platform::ComponentRef<UI_CurrencyShop_Item>>& buttons, int32_t type) {
  const std::optional<CurrencyDB> db = CurrencyDB::Instance();
  // This points into the local db and is valid only until the function returns. When the asset
  // cannot be read it is null, and the loop hides all the buttons.
  const std::vector<CurrencyDB::CurrencyBuyPack>* packs = db ? db->PackList(type) : nullptr;
  const float factor = Discount();
  // The buttons set how many packs show; a button without a pack is not shown.
  for (size_t i = 0; i < buttons.size(); ++i) {
    UI_CurrencyShop_Item* item = buttons[i].Get();
    if (!item) continue;
    // With six buttons and four packs, buttons 4 and 5 are hidden; with four buttons and six
    // packs, packs 4 and 5 do not appear.
    const bool has = packs && i < packs->size();
    item->object().SetActive(has);
    if (has) item->Init(type, static_cast<int32_t>(i), (*packs)[i], factor);
  }
}

void CurrencyShop::RefreshSpecialOffer() {
  // Shown from the save every time, so an offer taken in an earlier run is never offered again.
  if (CurrencyDB::WellcomeOfferDone()) WellcomeOfferIsAvailble = false;
  SetShown(WellComeOfferButtonObject, WellcomeOfferIsAvailble);
  // The offer's button and the empty page are opposites, so one of the two stands for the current
  // state.
  SetShown(SpecialOfferPageDontHaveAny, !WellcomeOfferIsAvailble);
  if (!WellcomeOfferIsAvailble) return;
  // If the asset cannot be read, the button stays and its texts keep what they last showed.
  if (const std::optional<CurrencyDB> db = CurrencyDB::Instance()) {
    const CurrencyDB::CurrencyBuyPack& offer = db->FirstSpecialOffer;
    if (platform::Text* gems = WellcomeOfferGemsText.Get()) gems->SetText(core::MathHelper::GetStringWithComma(offer.OtherAmount(0)));
    if (platform::Text* coins = WellcomeOfferCoinsText.Get()) coins->SetText(core::MathHelper::GetStringWithComma(offer.OtherAmount(1)));
  }
}

void CurrencyShop::OnCloseClick() { SetShown(MyObject, false); }

void CurrencyShop::Choose(UI_CurrencyShop_Item& item) {
  const std::optional<CurrencyDB> db = CurrencyDB::Instance();
  const CurrencyDB::CurrencyBuyPack* pack = db ? db->Pack(item._type, item._index) : nullptr;
  if (!pack) return;
  // Worked out before buying, because the pack belongs to the local db and the answer may come
  // after it is gone. A chest with OtherAmounts {50, 2000} gives 2000; a gem pack gives 0, so
  // nothing flies.
  const int32_t coins = item._type == CurrencyDB::kCoinPacks ? pack->Amount
                        : item._type == CurrencyDB::kChests  ? pack->OtherAmount(1)
                                                             : 0;
  auto watch = item.Watch();
  platform::Object* from = &item.object();
  // Coin and gem purchases answer before Buy returns, store purchases later. The raw pointers
  // `this` and `from` may be used only after both watches show their owners alive.
  CurrencyDB::Buy(item._type, item._index, [this, coins, watch, from, self = Watch()](bool bought) {
    if (!bought || self.expired() || watch.expired()) return;
    FlyCoins(*from, coins);
  });
}

void CurrencyShop::OnSpecialBuyClick(int32_t index) {
  bool bought = false;
  CurrencyDB::Buy(CurrencyDB::kSpecialPacks, index, [&bought](bool r) { bought = r; });
  // Listeners are told of the press whether or not the pack was bought, and before the shop closes
  // itself.
  OnBuySpecial.Raise();
  if (bought) OnCloseClick();
}

void CurrencyShop::BuyWellcomeOffer(const std::string& name) {
  if (CurrencyDB::WellcomeOfferDone()) return;
  CurrencyDB::OnClickBuyWellcomeOffer(name, [this, self = Watch()](bool bought) {
    if (!bought || self.expired()) return;
    SetShown(SpecialOfferAlertObj, false);
    WellcomeOfferIsAvailble = false;
    platform::Object* button = WellComeOfferButtonObject.Get();
    // A closed window needs no redraw, since opening the special-offer tab refreshes it anyway.
    if (IsOpen()) {
      // Coins fly only from a button on screen; if the player moved to another tab meanwhile, the
      // flight is skipped. This must come before RefreshSpecialOffer, which hides the button the
      // coins start from.
      if (button && button->activeInHierarchy()) {
        if (const std::optional<CurrencyDB> db = CurrencyDB::Instance()) FlyCoins(*button, db->FirstSpecialOffer.OtherAmount(1));
      }
      RefreshSpecialOffer();
    }
  });
}

void CurrencyShop::FlyCoins(const platform::Object& from, int32_t coinsGranted) {
  // The amount only decides whether icons fly, not how many: 500 coins and 50,000 coins both send
  // FlyingCoins icons, 12 by default.
  if (coinsGranted > 0) CoinVisualizer::FlyToCoinBoard(from, FlyingCoins);
}

}  // namespace economy
