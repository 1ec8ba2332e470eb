/*
 * Switches the slot's tick object on or off; without one the call does nothing.
 */
#include "levels/laundry/order_sprite.h"

#include "platform/object.h"

namespace levels {

KUCHEH_COMPONENT(OrderSprite);

void OrderSprite::ToggleCheckMark(bool active) {
  if (platform::Object* mark = checkMark.Get()) mark->SetActive(active);
}

}  // namespace levels
