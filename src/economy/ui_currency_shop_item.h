#pragma once

// One pack's button in the shop: its amount (a chest's name instead), its price with the icon of
// what it is paid in, a discount badge for store packs while the backend gives a discount, and,
// for store packs in a build without a store, a band saying they are not sold here.

#include <cstdint>

#include "economy/currency_db.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace economy {

class UI_CurrencyShop_Item : public platform::Component {
 public:
  platform::ComponentRef<platform::Text> AmountText;
  platform::ComponentRef<platform::Text> PriceText;
  platform::ObjectRef DirectValueObj;
  platform::ObjectRef GemValueObj;
  platform::ObjectRef CoinValueObj;
  platform::ObjectRef DiscountObj;
  platform::ComponentRef<platform::Text> DiscountPrice;
  // Shown over a store pack when this build has no store.
  platform::ObjectRef UnavailableObj;
  // What a chest holds: its gems and its coins, shown for chests only.
  platform::ObjectRef ChestContentsObj;
  platform::ComponentRef<platform::Text> ChestGemsText;
  platform::ComponentRef<platform::Text> ChestCoinsText;
  int32_t _type = 0;  // 0 coin pack, 1 gem pack, 2 chest
  int32_t _index = 0;

  // Shows pack `index` of list `type`; `discount` is the backend's price factor.
  void Init(int32_t type, int32_t index, const CurrencyDB::CurrencyBuyPack& pack, float discount);
  void OnClick();

  // The discounted price a badge shows: factor × price, halves to the even neighbour.
  static int32_t DiscountedPrice(int32_t price, float factor);

  static void Describe(platform::TypeBuilder<UI_CurrencyShop_Item>& t);
};

}  // namespace economy
