#pragma once

// The laundry's treatments: what each is called in the order panel (its icon) and what it pays.
// A component on an object of the level scene, as the package catalogues are, so the counter
// names the one its orders are drawn from.

#include <cstdint>
#include <string>
#include <vector>

#include "levels/laundry/laundry_action_type.h"
#include "platform/component.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace levels {

class LaundryActions : public platform::Component {
 public:
  struct ActionProperties {
    std::string actionIcon;
    LaundryActionType actionType = LaundryActionType::none;
    int32_t minCoinAmount = 0;
    int32_t maxCoinAmount = 0;

    // A treatment pays a whole number in [5 × min, 5 × max).
    int32_t DrawCoins(platform::Random& random) const;

    static void Describe(platform::FieldList<ActionProperties>& f) {
      f.AssetField("actionIcon", &ActionProperties::actionIcon, {""});
      f.Field("actionType", &ActionProperties::actionType);
      f.Field("minCoinAmount", &ActionProperties::minCoinAmount);
      f.Field("maxCoinAmount", &ActionProperties::maxCoinAmount);
    }
  };

  std::vector<ActionProperties> actionProperties;

  static void Describe(platform::TypeBuilder<LaundryActions>& t) {
    t.Field("actionProperties", &LaundryActions::actionProperties);
  }
};

}  // namespace levels
