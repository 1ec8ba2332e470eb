#pragma once

// A guide arrow on a control (the use button, the arrows): shown whenever the control appears
// while the level's tutorial is unfinished; its second child, a "hold it down" hint, too when
// the control must be held.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace tutorial {

class ButtonGuideArrowActivator : public platform::Component {
 public:
  platform::ObjectRef buttonGuideArrow;
  bool shouldHoldButton = false;

  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<ButtonGuideArrowActivator>& t) {
    t.Field("buttonGuideArrow", &ButtonGuideArrowActivator::buttonGuideArrow);
    t.Field("shouldHoldButton", &ButtonGuideArrowActivator::shouldHoldButton);
  }

 private:
  void Show(bool shown, bool hint);
};

}  // namespace tutorial
