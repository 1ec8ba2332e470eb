#pragma once

// How the gift card shows one kind of gift: its icon and its item line, a text in reading order
// whose {0} becomes the gift's item number (for coins, the amount) before it is shaped.

#include <string>

#include "platform/type_registry.h"

namespace online {

struct RewardCategory {
  int categoryIndex = 0;
  std::string icon;  // picture under assets/
  std::string textFormat;

  // The item line for `item`, in reading order: every {0} replaced by the number, in Persian digits.
  std::string ItemLine(int item) const;

  static void Describe(platform::FieldList<RewardCategory>& f) {
    f.Field("categoryIndex", &RewardCategory::categoryIndex);
    f.AssetField("icon", &RewardCategory::icon, {""});
    f.Field("textFormat", &RewardCategory::textFormat);
  }
};

}  // namespace online
