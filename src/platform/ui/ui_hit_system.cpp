/*
 * Walks the draw order backwards, so the first object that passes is the one seen on top. Each
 * candidate must be active, contain the point and belong to groups that block raycasts before its
 * own components are asked.
 */
#include "platform/ui/ui_hit_system.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"

namespace platform {

KUCHEH_ENGINE_SYSTEM(UiHitSystem, 70);

namespace {

// A locked group refuses the whole object at once; otherwise one active component that accepts is
// enough. Such an object can still be hit through BlocksPointer.
bool TakesPointer(const Object& object, bool groupsInteractable) {
  if (!groupsInteractable) return false;
  for (const auto& c : object.components()) {
    if (!c->activeAndEnabled()) continue;
    if (const auto* p = dynamic_cast<const PointerTarget*>(c.get()); p && p->AcceptsPointer()) return true;
  }
  return false;
}

bool BlocksPointer(const Object& object) {
  const auto* image = object.GetComponent<Image>();
  if (image && image->activeAndEnabled() && image->raycastTarget) return true;
  const auto* text = object.GetComponent<Text>();
  return text && text->activeAndEnabled() && text->raycastTarget;
}

}  // namespace

Object* UiHitSystem::HitTest(World& world, Vec2 screen) {
  const auto order = UiDrawOrder(world);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object& object = **it;
    // UiDrawOrder lists only objects that have a UiRect, so the pointer needs no null test.
    if (!object.activeInHierarchy() || !object.GetComponent<UiRect>()->ContainsScreenPoint(screen)) continue;
    const GroupEffect group = GroupEffectOn(object);
    if (!group.blocksRaycasts) continue;
    if (TakesPointer(object, group.interactable) || BlocksPointer(object)) return &object;
  }
  return nullptr;
}

}  // namespace platform
