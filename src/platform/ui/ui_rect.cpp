/*
 * Computes boxes on demand from the authored fields, with nothing cached, so a changed field or
 * scale counts at the next call. Lay works in canvas units, and the screen queries convert its
 * result through CanvasSpace.
 */
#include "platform/ui/ui_rect.h"

#include "platform/object.h"
#include "platform/ui/canvas_space.h"

namespace platform {

KUCHEH_COMPONENT(UiRect);

UiRect::Layout UiRect::Lay() const {
  Layout parent;
  parent.box = {0, 0, CanvasSpace::Size().x, CanvasSpace::Size().y};
  for (const Object* o = object().parent(); o; o = o->parent()) {
    if (const auto* r = o->GetComponent<UiRect>()) {
      parent = r->Lay();
      // The nearest UiRect has already taken in everything above it by recursion.
      break;
    }
  }
  const Rect& p = parent.box;
  const float minX = p.x + anchorMin.x * p.width, maxX = p.x + anchorMax.x * p.width;
  const float minY = p.y + anchorMin.y * p.height, maxY = p.y + anchorMax.y * p.height;
  const Vec3 own = object().transform().scale;

  Layout out;
  out.scale = parent.scale * own.x;
  // The anchored span comes from an already scaled parent box, so only sizeDelta needs the
  // parent's scale.
  const float width = ((maxX - minX) + sizeDelta.x * parent.scale) * own.x;
  const float height = ((maxY - minY) + sizeDelta.y * parent.scale) * own.y;
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x * parent.scale;
  const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y * parent.scale;
  // Pinned at the centre of an 800-wide parent, a 100-wide box starts at 400 - 50 = 350; at own
  // scale 2 it is 200 wide and starts at 300, its pivot unmoved.
  out.box = {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
  return out;
}

Rect UiRect::CanvasRect() const { return Lay().box; }

Rect UiRect::ScreenRect() const { return CanvasSpace::ToScreen(CanvasRect()); }

Vec2 UiRect::ScreenCentre() const {
  const Rect r = ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  // A box turned inside out by a negative size covers nothing.
  const Rect r = ScreenRect();
  return r.width > 0 && r.height > 0 && r.Contains(screen);
}

std::optional<Vec2> UiPointerPosition(const Object& object) {
  if (const auto* r = object.GetComponent<UiRect>()) return r->ScreenCentre();
  return std::nullopt;
}

}  // namespace platform
