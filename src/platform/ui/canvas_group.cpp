/*
 * Combines the groups on an object and its ancestors into one effect: alphas multiply, flags must
 * all agree.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/object.h"

namespace platform {

KUCHEH_COMPONENT(CanvasGroup);

GroupEffect GroupEffectOn(const Object& object) {
  GroupEffect effect;
  for (const Object* o = &object; o; o = o->parent()) {
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->activeAndEnabled()) continue;
      // Groups at 0.5 and 0.4 leave 0.2; the clamp stops one from brightening another.
      effect.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      effect.interactable = effect.interactable && g->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
    }
  }
  return effect;
}

}  // namespace platform
