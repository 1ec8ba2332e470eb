/*
 * Turns the sprite's object on and leaves one pending timer to turn it off, cancelling the earlier
 * timer first.
 */
#include "levels/error_sprite.h"

#include "platform/object.h"

namespace levels {

void ErrorFlash::Show(platform::Component& owner, const platform::ObjectRef& sprite) {
  platform::Object* shown = sprite.Get();
  if (!shown) return;
  shown->SetActive(true);
  hide_.Cancel();
  hide_ = owner.After(kSeconds, [sprite] {
    if (platform::Object* o = sprite.Get()) o->SetActive(false);
  });
}

}  // namespace levels
