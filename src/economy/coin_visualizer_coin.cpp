/*
 * Carries one pooled icon from a start point to a UI target over a set time. Active stores the
 * flight and switches the object on; OnFrame then moves it and, at the end, switches it off and
 * calls back. The object's own active flag doubles as the free mark.
 */
#include "economy/coin_visualizer_coin.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(CoinVisualizer_Coin);

std::optional<platform::Vec2> CanvasCentre(const platform::Object& object) {
  const platform::UiRect* rect = object.GetComponent<platform::UiRect>();
  if (!rect) return std::nullopt;
  const platform::Rect box = rect->CanvasRect();
  return platform::Vec2{box.x + box.width / 2, box.y + box.height / 2};
}

bool CoinVisualizer_Coin::IsFree() const { return !object().activeSelf(); }

void CoinVisualizer_Coin::PlaceAt(platform::Vec2 canvas) {
  platform::UiRect* rect = MyRect.Get();
  if (!rect) return;
  // The icons lie in a box anchored at the canvas's lower left, usually the whole canvas.
  const platform::Object* parent = object().parent();
  const platform::UiRect* parentRect = parent ? parent->GetComponent<platform::UiRect>() : nullptr;
  platform::Vec2 corner{0, 0};
  if (parentRect) {
    const platform::Rect box = parentRect->CanvasRect();
    corner = {box.x, box.y};
  }
  // With both anchors at the parent's lower left, the position is an offset from that corner:
  // canvas point (400, 300) in a box starting at (100, 50) becomes (300, 250).
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = {canvas.x - corner.x, canvas.y - corner.y};
}

platform::Vec2 CoinVisualizer_Coin::Position() const {
  const std::optional<platform::Vec2> at = CanvasCentre(object());
  return at ? *at : platform::Vec2{};
}

void CoinVisualizer_Coin::Active(const std::string& flightId, platform::Vec2 start, platform::ObjectRef target,
                                 float duration, std::function<void(const std::string&)> onEnd) {
  id = flightId;
  Active_OnEnd = std::move(onEnd);
  tTransform = target;
  startPosition = start;
  lerpD = duration;
  lerpT = 0;
  lerpF = 0;
  // Placed before it is switched on, so it never shows where its last flight ended.
  PlaceAt(start);
  object().SetActive(true);
  if (platform::AudioPlayer* sound = Sound.Get()) sound->Play();
  isLerp = true;
}

void CoinVisualizer_Coin::OnFrame() {
  if (!isLerp) return;
  // Real time: the coins reach the board while the game stands (a shop over a paused street).
  lerpT += static_cast<float>(world().clock().unscaledFrameTime());
  // A duration of 0 or less lands on the first frame instead of dividing by zero; 0.15 s of 0.6 s
  // gives 0.25.
  lerpF = lerpD > 0 ? lerpT / lerpD : 1;
  const platform::Object* target = tTransform.Get();
  const std::optional<platform::Vec2> end = target ? CanvasCentre(*target) : std::nullopt;
  // If the target is gone or has no rectangle, the icon waits at its start until the time runs
  // out, and the callback still runs.
  const platform::Vec2 to = end ? *end : startPosition;
  if (lerpF < 1) {
    PlaceAt({startPosition.x + (to.x - startPosition.x) * lerpF, startPosition.y + (to.y - startPosition.y) * lerpF});
    return;
  }
  PlaceAt(to);
  isLerp = false;
  // The flight is cleared and the icon freed before the call, so a callback that starts this icon
  // again does not have its new flight wiped.
  auto onEnd = std::move(Active_OnEnd);
  Active_OnEnd = nullptr;
  object().SetActive(false);
  if (onEnd) onEnd(id);
}

}  // namespace economy
