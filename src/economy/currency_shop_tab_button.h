#pragma once

// A tab button of the shop: the chosen one takes its selected colour, grows to 1.3 and tilts a
// few degrees (either way, drawn at random); the others go back to normal. Both ease there.

#include "economy/currency_shop_tab.h"
#include "platform/component.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace economy {

class CurrencyShop_TabButton : public platform::Component {
 public:
  using Tab = CurrencyShopTab;

  platform::ComponentRef<platform::UiRect> MyRect;
  Tab MyTab = Tab::Coin;
  platform::ComponentRef<platform::Image> MyImage;
  platform::Color NormalColor{1, 1, 1, 1};
  platform::Color SelectedColor{1, 1, 1, 1};
  float SpeedRotate = 5;
  float TargetAngle = 0;
  float TargetScale = 1;

  void Refresh(Tab current);
  void OnClick();
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<CurrencyShop_TabButton>& t);
};

}  // namespace economy
