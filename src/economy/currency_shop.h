#pragma once

// The currency shop: a window of five tabs (coin packs, gem packs, special offers, chests, free
// coins) over whatever screen opened it. It opens from a short balance or a tap on a coin board
// (the coin system), from the menu's store and pack buttons and from its own tab buttons; its
// back key and close button close it. It lives in the core scene, so every screen can open it.
//
// A pack's button buys it (CurrencyDB::Buy: paid first in what it names, then granted, one
// stored change); coins granted fly from the button to the coin board. A charge the balance
// cannot cover opens the tab that sells the currency that was short. The special-offer tab holds
// the welcome offer until it is taken (once: "WellcomeOfferDone"), and an empty page after.

#include <cstdint>
#include <string>
#include <vector>

#include "economy/coin_system.h"
#include "economy/currency_shop_tab.h"
#include "economy/currency_shop_tab_button.h"
#include "economy/ui_currency_shop_item.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace economy {

class CurrencyShop : public platform::Component, public platform::Singleton<CurrencyShop>, public CurrencyShopService {
 public:
  using Tab = CurrencyShopTab;

  platform::ObjectRef MyObject;
  platform::ObjectRef CoinTab;
  platform::ObjectRef GemTab;
  platform::ObjectRef SpecialOfferTab;
  platform::ObjectRef ChestTab;
  platform::ObjectRef FreeTab;
  std::vector<platform::ComponentRef<CurrencyShop_TabButton>> TabButtons;
  platform::ObjectRef SpecialOfferAlertObj;
  std::vector<platform::ObjectRef> DiscountBoard;
  std::vector<platform::ComponentRef<platform::Text>> DiscountBoardText;
  std::vector<platform::ComponentRef<UI_CurrencyShop_Item>> CoinTab_ItemButtons;
  std::vector<platform::ComponentRef<UI_CurrencyShop_Item>> GemTab_ItemButtons;
  std::vector<platform::ComponentRef<UI_CurrencyShop_Item>> ChestTab_ItemButtons;
  platform::ObjectRef WellComeOfferButtonObject;
  platform::ObjectRef SpecialOfferPageDontHaveAny;
  bool WellcomeOfferIsAvailble = true;
  // The welcome offer's contents, as its button shows them.
  platform::ComponentRef<platform::Text> WellcomeOfferGemsText;
  platform::ComponentRef<platform::Text> WellcomeOfferCoinsText;
  // How many coin icons fly to the board for a purchase that grants coins.
  int32_t FlyingCoins = 12;
  Tab _currentTab = Tab::Coin;
  platform::Signal<> OnBuySpecial;

  void ShowTab(Tab tab);
  void ShowTab(CurrencyType tab) override;
  void OnCloseClick();
  void OnSpecialBuyClick(int32_t index);
  void BuyWellcomeOffer(const std::string& name);
  // An item's button was pressed: buys its pack.
  void Choose(UI_CurrencyShop_Item& item);

  bool IsOpen() const;
  Tab currentTab() const { return _currentTab; }

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<CurrencyShop>& t);

 private:
  void SetCurrentTab(Tab tab);
  void FillItems(const std::vector<platform::ComponentRef<UI_CurrencyShop_Item>>& buttons, int32_t type);
  void RefreshSpecialOffer();
  void ShowTabOperation(Tab tab) { ShowTab(tab); }
  void OnSpecialBuyClickOperation(int32_t index) { OnSpecialBuyClick(index); }
  void BuyWellcomeOfferOperation() { BuyWellcomeOffer(""); }
  // Coins granted by a purchase fly from `from` to the coin board.
  void FlyCoins(const platform::Object& from, int32_t coinsGranted);
  float Discount() const;
};

}  // namespace economy
