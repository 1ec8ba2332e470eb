/*
 * Marks one shop tab button as chosen or not and eases it into place. Refresh sets the colour at
 * once but only stores a target angle and scale, which OnFrame then approaches frame by frame. A
 * click goes to the shop and changes nothing here, so the look follows when Refresh is called with
 * the current tab.
 */
#include "economy/currency_shop_tab_button.h"

#include <algorithm>
#include <cmath>

#include "economy/currency_shop.h"
#include "platform/object.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(CurrencyShop_TabButton);

void CurrencyShop_TabButton::Describe(platform::TypeBuilder<CurrencyShop_TabButton>& t) {
  t.Field("MyRect", &CurrencyShop_TabButton::MyRect);
  t.Field("MyTab", &CurrencyShop_TabButton::MyTab);
  t.Field("MyImage", &CurrencyShop_TabButton::MyImage);
  t.Field("NormalColor", &CurrencyShop_TabButton::NormalColor);
  t.Field("SelectedColor", &CurrencyShop_TabButton::SelectedColor);
  t.Field("SpeedRotate", &CurrencyShop_TabButton::SpeedRotate);
  t.Operation("OnClick", &CurrencyShop_TabButton::OnClick);
}

void CurrencyShop_TabButton::Refresh(Tab current) {
  const bool chosen = current == MyTab;
  if (platform::Image* image = MyImage.Get()) image->SetColor(chosen ? SelectedColor : NormalColor);
  // The tilt is drawn anew at each call, so refreshing a tab that is already chosen may tilt it
  // differently.
  if (chosen) {
    const int degrees = world().random().Range(5, 11);
    TargetAngle = static_cast<float>(world().random().Value() < 0.5f ? -degrees : degrees);
    TargetScale = 1.3f;
  } else {
    TargetAngle = 0;
    TargetScale = 1;
  }
}

void CurrencyShop_TabButton::OnClick() {
  if (CurrencyShop* shop = CurrencyShop::Instance()) shop->ShowTab(MyTab);
}

void CurrencyShop_TabButton::OnFrame() {
  platform::Transform& t = object().transform();
  const float dt = static_cast<float>(world().clock().frameTime());
  if (std::abs(t.scale.x - TargetScale) > 0.05f) {
    // Covers a share of the remaining distance: at speed 5 and a 0.02 s frame it is 0.1, so 1
    // moves to 1.03 on the way to 1.3. The clamp keeps a long frame from overshooting. Easing
    // stops within 0.05 of the target.
    const float f = std::clamp(SpeedRotate * dt, 0.0f, 1.0f);
    const float s = t.scale.x + (TargetScale - t.scale.x) * f;
    t.scale = {s, s, t.scale.z};
  }
  if (std::abs(t.rotation.z - TargetAngle) > 0.05f) {
    t.rotation.z += (TargetAngle - t.rotation.z) * std::clamp(SpeedRotate * 2 * dt, 0.0f, 1.0f);
  }
}

}  // namespace economy
