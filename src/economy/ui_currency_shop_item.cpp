/*
 * Fills one shop button from a pack and reports its clicks. Init derives every label and switch
 * from the pack, the list type, the discount and whether purchases are available, setting each
 * switch on or off outright, so a button can be filled again for another pack. OnClick hands the
 * whole item to the shop, so Init must have run for its type and index to match what is displayed.
 */
#include "economy/ui_currency_shop_item.h"

#include "core/math_helper.h"
#include "core/rounding.h"
#include "economy/currency_shop.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/store/store_purchases.h"

namespace economy {

KUCHEH_COMPONENT(UI_CurrencyShop_Item);

void UI_CurrencyShop_Item::Describe(platform::TypeBuilder<UI_CurrencyShop_Item>& t) {
  t.Field("AmountText", &UI_CurrencyShop_Item::AmountText);
  t.Field("PriceText", &UI_CurrencyShop_Item::PriceText);
  t.Field("DirectValueObj", &UI_CurrencyShop_Item::DirectValueObj);
  t.Field("GemValueObj", &UI_CurrencyShop_Item::GemValueObj);
  t.Field("CoinValueObj", &UI_CurrencyShop_Item::CoinValueObj);
  t.Field("DiscountObj", &UI_CurrencyShop_Item::DiscountObj);
  t.Field("DiscountPrice", &UI_CurrencyShop_Item::DiscountPrice);
  t.Field("UnavailableObj", &UI_CurrencyShop_Item::UnavailableObj);
  t.Field("ChestContentsObj", &UI_CurrencyShop_Item::ChestContentsObj);
  t.Field("ChestGemsText", &UI_CurrencyShop_Item::ChestGemsText);
  t.Field("ChestCoinsText", &UI_CurrencyShop_Item::ChestCoinsText);
  t.Operation("OnClick", &UI_CurrencyShop_Item::OnClick);
}

int32_t UI_CurrencyShop_Item::DiscountedPrice(int32_t price, float factor) {
  // The factor is widened to double before multiplying, so the product isn't rounded to float
  // first. A factor of 0.5 turns 25 into 12.5 and then 12, while 27 gives 13.5 and then 14.
  return static_cast<int32_t>(core::RoundHalfToEven(static_cast<double>(factor) * price));
}

void UI_CurrencyShop_Item::Init(int32_t type, int32_t index, const CurrencyDB::CurrencyBuyPack& pack, float discount) {
  _type = type;
  _index = index;
  if (platform::Text* amount = AmountText.Get()) {
    amount->SetText(type == CurrencyDB::kChests ? pack.FarsiName : core::MathHelper::GetStringWithComma(pack.Amount));
  }
  if (platform::Text* price = PriceText.Get()) price->SetText(core::MathHelper::GetStringWithComma(pack.Price));
  // The three icons test the same currency against different values, so at most one of them is on.
  SetShown(DirectValueObj, pack.BuyWithCurrency == CurrencyType::Direct);
  SetShown(GemValueObj, pack.BuyWithCurrency == CurrencyType::Gem);
  SetShown(CoinValueObj, pack.BuyWithCurrency == CurrencyType::Coin);
  // A factor of 1 or more means no badge, and packs paid in gems or coins never get one. At 0.8 a
  // direct pack priced 1000 shows 800 on the badge, while PriceText keeps the full 1000.
  const bool badge = pack.BuyWithCurrency == CurrencyType::Direct && discount < 1;
  SetShown(DiscountObj, badge);
  if (badge) {
    if (platform::Text* label = DiscountPrice.Get()) {
      label->SetText(core::MathHelper::GetStringWithComma(DiscountedPrice(pack.Price, discount)));
    }
  }
  // Only direct packs depend on the store; those paid in gems or coins stay uncovered without it.
  const bool unavailable = pack.BuyWithCurrency == CurrencyType::Direct && !platform::Purchases().Available();
  SetShown(UnavailableObj, unavailable);
  // The cover takes the price board's place: the board would show through round its edges.
  if (platform::Text* price = PriceText.Get(); price && price->object().parent()) {
    // Switches the label's parent, so whatever else sits under that board goes with it, and brings
    // it back when the pack is available.
    price->object().parent()->SetActive(!unavailable);
  }
  const bool chest = type == CurrencyDB::kChests;
  SetShown(ChestContentsObj, chest);
  if (chest) {
    // The order of the pack's other amounts matters: entry 0 is read as gems and entry 1 as coins.
    if (platform::Text* gems = ChestGemsText.Get()) gems->SetText(core::MathHelper::GetStringWithComma(pack.OtherAmount(0)));
    if (platform::Text* coins = ChestCoinsText.Get()) coins->SetText(core::MathHelper::GetStringWithComma(pack.OtherAmount(1)));
  }
}

void UI_CurrencyShop_Item::OnClick() {
  // Without a shop instance the click is dropped.
  if (CurrencyShop* shop = CurrencyShop::Instance()) shop->Choose(*this);
}

}  // namespace economy
