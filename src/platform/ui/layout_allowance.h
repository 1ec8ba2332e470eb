#pragma once

// Marks a branch of the screen-space UI that the layout check (layout_check.h) lets off a rule,
// because the scene means it so: a marker that follows a place of the street may lie over
// anything, the sparkles behind a purchase's icon over the icon, the credits' lines scroll out of
// their panel under its covers. Everything below the marked object shares the allowance.

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace platform {

class LayoutAllowance : public Component {
 public:
  bool overlapsAnything = false;   // may lie over, or under, any other element
  std::vector<ObjectRef> overlaps;  // the branches it may lie over, or under
  bool leavesPanel = false;         // may reach out of its panel and off the screen

  static void Describe(TypeBuilder<LayoutAllowance>& t) {
    t.Field("overlapsAnything", &LayoutAllowance::overlapsAnything);
    t.Field("overlaps", &LayoutAllowance::overlaps);
    t.Field("leavesPanel", &LayoutAllowance::leavesPanel);
  }
};

}  // namespace platform
