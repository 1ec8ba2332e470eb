#pragma once

// The repair button: held down at a broken machine, it fills the bar over the machine and the
// ring of the button itself, `fillSpeed` of the way each second, and mends the machine when the
// bar is full (0.99 of the way: a second at the default speed). Letting go early empties the bar
// and leaves the machine broken. With the wrong tool a press only flashes the machine's error
// sign, once a press. A finger, the mouse or a held key (Space) holds it; being hidden (the
// worker walked off, a panel came up) lets go.

#include "levels/hold_fill_button.h"
#include "levels/repair/repair_man.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace levels {

class RepairButton : public HoldFillButton {
 public:
  platform::ComponentRef<RepairMan> repairMan;

  void Press() override;
  void Release() override;

  void OnDisabled() override;
  void OnPhysicsStep() override;

  static void Describe(platform::TypeBuilder<RepairButton>& t) {
    t.Field("repairMan", &RepairButton::repairMan);
    DescribeBase(t);
  }

 private:
  void ShowBarOverMachine(bool shown);
};

}  // namespace levels
