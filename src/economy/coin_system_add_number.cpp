/*
 * Shows one balance change as a signed, coloured label and reports back when its animation ends.
 * `Active` fills, places and shows the label; `OnEnd` hides it and runs the stored callback, so
 * whether the object is active tells if the label is in use.
 */
#include "economy/coin_system_add_number.h"

#include "core/math_helper.h"
#include "platform/object.h"

namespace economy {

KUCHEH_COMPONENT(CoinSystem_AddNumber);

bool CoinSystem_AddNumber::IsUp() const {
  const platform::Object* o = MyObject.Get();
  return o && o->activeSelf();
}

void CoinSystem_AddNumber::Active(int32_t num, platform::ObjectRef pos, std::function<void()> end) {
  // Must be read before the object is activated below: a label showing 50 that gets 30 becomes 80,
  // a hidden one starts at 30.
  _number = IsUp() ? _number + num : num;
  // Replaces any earlier callback, which is then not called.
  _aend = std::move(end);
  if (platform::Text* text = MyText.Get()) {
    text->SetText((_number > 0 ? "+" : "") + core::MathHelper::GetStringWithComma(_number));
    text->SetColor(_number > 0 ? PositiveColor : NegativeColor);
  }
  if (const platform::Object* anchor = pos.Get()) PlaceAt(*anchor);
  if (platform::Object* o = MyObject.Get()) o->SetActive(true);
}

void CoinSystem_AddNumber::OnEnd() {
  if (platform::Object* o = MyObject.Get()) o->SetActive(false);
  // The callback may show this number again, so it is taken out before it runs.
  auto end = std::move(_aend);
  _aend = nullptr;
  if (end) end();
}

// Puts the label's pivot on the anchor's centre, whatever boxes the two sit in.
void CoinSystem_AddNumber::PlaceAt(const platform::Object& anchor) {
  platform::UiRect* rect = MyRect.Get();
  const auto* target = anchor.GetComponent<platform::UiRect>();
  if (!rect || !target) return;
  const platform::Rect box = target->CanvasRect();
  platform::Vec2 origin;
  if (const platform::Object* parent = rect->object().parent()) {
    if (const auto* parentRect = parent->GetComponent<platform::UiRect>()) {
      const platform::Rect p = parentRect->CanvasRect();
      origin = {p.x, p.y};
    }
  }
  // Anchoring to the parent's origin makes the position relative to it: a centre at 320 under a
  // parent at 100 gives 220.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetAnchoredPosition({box.x + box.width / 2 - origin.x, box.y + box.height / 2 - origin.y});
}

}  // namespace economy
