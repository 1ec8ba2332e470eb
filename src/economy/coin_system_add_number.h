#pragma once

// One floating number of the coin boards: "+50" in green above a board after a grant, "-120"
// in red after a charge. Its show animation is scene data and calls `OnEnd` when it finishes.
// A number shown again while it is still up adds the new amount to the one it shows, so grants
// that come close together read as one total.

#include <cstdint>
#include <functional>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace economy {

class CoinSystem_AddNumber : public platform::Component {
 public:
  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::UiRect> MyRect;
  platform::ComponentRef<platform::Text> MyText;
  // Above 0 and otherwise (a zero reads as a red 0).
  platform::Color PositiveColor{0, 1, 0, 1};
  platform::Color NegativeColor{1, 0, 0, 1};

  // Shows `num` (added to what is shown while the label is up) at the anchor `pos` and keeps
  // `end` for when the animation finishes.
  void Active(int32_t num, platform::ObjectRef pos, std::function<void()> end);
  void OnEnd();

  bool IsUp() const;
  int32_t number() const { return _number; }

  static void Describe(platform::TypeBuilder<CoinSystem_AddNumber>& t) {
    t.Field("MyObject", &CoinSystem_AddNumber::MyObject);
    t.Field("MyRect", &CoinSystem_AddNumber::MyRect);
    t.Field("MyText", &CoinSystem_AddNumber::MyText);
    t.Field("PositiveColor", &CoinSystem_AddNumber::PositiveColor);
    t.Field("NegativeColor", &CoinSystem_AddNumber::NegativeColor);
    t.Operation("OnEnd", &CoinSystem_AddNumber::OnEnd);
  }

 private:
  void PlaceAt(const platform::Object& anchor);

  int32_t _number = 0;
  std::function<void()> _aend;
};

}  // namespace economy
