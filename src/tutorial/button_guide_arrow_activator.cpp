/*
 * Shows or hides a guide arrow as its component is enabled or disabled, asking whether the
 * tutorial is pending only at the moment of enabling.
 */
#include "tutorial/button_guide_arrow_activator.h"

#include "tutorial/tutorial_pending.h"
#include "platform/object.h"
#include "platform/world.h"

namespace tutorial {

KUCHEH_COMPONENT(ButtonGuideArrowActivator);

void ButtonGuideArrowActivator::Show(bool shown, bool hint) {
  platform::Object* arrow = buttonGuideArrow.Get();
  if (!arrow) return;
  arrow->SetActive(shown);
  const auto children = arrow->children();
  // An arrow with fewer than two children simply has no hint to show.
  if (children.size() > 1) children[1]->SetActive(shown && hint);
}

void ButtonGuideArrowActivator::OnEnabled() {
  if (tutorial::IsTutorialPending(world())) Show(true, shouldHoldButton);
}

void ButtonGuideArrowActivator::OnDisabled() { Show(false, false); }

}  // namespace tutorial
