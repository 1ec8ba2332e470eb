#pragma once

// A package. One object per counter: it waits on the counter (active, picture shown), is carried
// (active, picture hidden: the worker's animation draws it) or is gone after delivery (inactive,
// back on its resting place) until the counter draws the next order into it.

#include <cstdint>

#include "levels/item_type.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace levels {

class GameItem : public platform::Component {
 public:
  platform::Vec3 firstPos;
  ItemType type = ItemType::none;
  int32_t coinAmount = 0;

  ItemType Type() const { return type; }
  void SetType(ItemType value) { type = value; }
  int32_t CoinAmount() const { return coinAmount; }
  void SetCoinAmount(int32_t value) { coinAmount = value; }

  // The package's own picture (the sprite on its object).
  void ShowSprite(bool shown);
  void SetIcon(const std::string& sprite);

  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<GameItem>& t) { DescribeBase(t); }
  // A level's own package (the laundry's garment) lists the package's fields through this.
  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("firstPos", &GameItem::firstPos);
    // Scene data names a component's kind with "type", so the package's kind is authored as "itemType".
    t.Field("itemType", &GameItem::type);
    t.Field("coinAmount", &GameItem::coinAmount);
  }
};

}  // namespace levels
