#pragma once

// A speech panel of the laundry's customer, sized for one number of treatments: the places of
// its icon slots, in order.

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class DialougePanel : public platform::Component {
 public:
  std::vector<platform::ObjectRef> spriteOrderPositions;

  static void Describe(platform::TypeBuilder<DialougePanel>& t) {
    t.Field("spriteOrderPositions", &DialougePanel::spriteOrderPositions);
  }
};

}  // namespace levels
