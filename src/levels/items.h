#pragma once

// A catalogue of packages: what the counter may hand out, how likely each kind is and what it
// pays. A catalogue is a component on an object of the level scene, so the counter and the
// security stations name the one they draw from.

#include <cstdint>
#include <string>
#include <vector>

#include "levels/item_type.h"
#include "platform/component.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace levels {

struct ItemProperties {
  std::string itemIcon;  // the picture shown in the order bubble
  ItemType type = ItemType::none;
  int32_t spawnRate = 1;  // relative weight when an order is drawn
  int32_t minCoinAmount = 0;
  int32_t maxCoinAmount = 0;

  // A package of this entry pays a whole number in [5 × min, 5 × max).
  int32_t DrawCoins(platform::Random& random) const;

  static void Describe(platform::FieldList<ItemProperties>& f) {
    f.AssetField("itemIcon", &ItemProperties::itemIcon, {""});
    f.Field("type", &ItemProperties::type);
    f.Field("spawnRate", &ItemProperties::spawnRate);
    f.Field("minCoinAmount", &ItemProperties::minCoinAmount);
    f.Field("maxCoinAmount", &ItemProperties::maxCoinAmount);
  }
};

class Items : public platform::Component {
 public:
  std::vector<ItemProperties> itemProperties;

  static void Describe(platform::TypeBuilder<Items>& t) { t.Field("itemProperties", &Items::itemProperties); }
};

}  // namespace levels
