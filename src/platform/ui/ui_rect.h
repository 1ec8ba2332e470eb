#pragma once

// An anchored rectangle of the screen-space UI. Its box is laid out inside the box of the nearest
// ancestor that has one (the whole canvas when none does):
//   - anchorMin/anchorMax pick a sub-box of the parent's, as fractions of it (equal anchors pin a
//     point, different ones stretch with the parent);
//   - sizeDelta is added to the anchored sub-box's size (so with equal anchors it is the size);
//   - the pivot, a fraction of the own box, sits at anchoredPosition from the anchors' point
//     chosen by the same fraction.
// Lengths are reference pixels of the canvas (see CanvasSpace). The object's local scale in x and
// y scales the box about its pivot, and everything inside it with it; its position is not used.
// sortingOrder lifts a rect and everything inside it above the UI of lower orders (ui_order.h).

#include <optional>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"
#include "platform/visual_interfaces.h"

namespace platform {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  // 0: the order of the nearest rect above that sets one (0 at the top).
  int sortingOrder = 0;

  // The laid-out box in canvas units (lower-left corner and size).
  Rect CanvasRect() const;
  // The box in screen pixels (top-left corner and size).
  Rect ScreenRect() const;
  Vec2 ScreenCentre() const;
  bool ContainsScreenPoint(Vec2 screen) const;

  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  static void Describe(TypeBuilder<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin);
    t.Field("anchorMax", &UiRect::anchorMax);
    t.Field("pivot", &UiRect::pivot);
    t.Field("anchoredPosition", &UiRect::anchoredPosition);
    t.Field("sizeDelta", &UiRect::sizeDelta);
    t.Field("sortingOrder", &UiRect::sortingOrder);
    t.Operation("SetAnchoredPosition", &UiRect::SetAnchoredPosition);
    t.Operation("SetSizeDelta", &UiRect::SetSizeDelta);
  }

 private:
  struct Layout {
    Rect box;
    float scale = 1;  // how much the authored lengths inside this box are scaled
  };
  Layout Lay() const;
};

// Where a pointer aimed at `object` lands on screen: the centre of its UI rectangle, or nothing
// when it has none (the pointer is then aimed at the object itself).
std::optional<Vec2> UiPointerPosition(const Object& object);

}  // namespace platform
