#pragma once

// The hold-to-clean button. Held at a dirty place with the right tool, it fills (its own ring
// and a bar over the place) by `fillSpeed` per second while the dirt fades; full (0.99) the
// place is clean and paid. With the wrong tool the place's error sign flashes and the press
// ends: holding on does nothing more until the next press. Letting go early empties the bar
// and brings the dirt back at full strength. The desktop keys hold it through Press/Release.

#include "levels/hold_fill_button.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace levels {

class Cleaner;

class CleanButton : public HoldFillButton {
 public:
  platform::ComponentRef<Cleaner> cleaner;

  void Press() override;
  void Release() override;

  void OnDisabled() override;
  void OnPhysicsStep() override;

  static void Describe(platform::TypeBuilder<CleanButton>& t) {
    t.Field("cleaner", &CleanButton::cleaner);
    DescribeBase(t);
  }
};

}  // namespace levels
