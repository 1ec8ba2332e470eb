#pragma once

// One icon slot of the laundry's order panel: the treatment it shows (its picture is the
// sprite on the same object) and a tick shown once the garment has had that treatment.

#include "levels/laundry/laundry_action_type.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class OrderSprite : public platform::Component {
 public:
  LaundryActionType type = LaundryActionType::none;
  platform::ObjectRef checkMark;

  void ToggleCheckMark(bool active);

  static void Describe(platform::TypeBuilder<OrderSprite>& t) {
    t.Field("actionType", &OrderSprite::type);  // "type" names the component in scene data
    t.Field("checkMark", &OrderSprite::checkMark);
    t.Operation("ToggleCheckMark", &OrderSprite::ToggleCheckMark);
  }
};

}  // namespace levels
