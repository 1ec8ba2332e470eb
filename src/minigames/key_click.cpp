/*
 * Two independent components that poll once a frame: one turns key presses into a button click,
 * the other matches a sign to the clock's time scale.
 */
#include "minigames/key_click.h"

#include "platform/input.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/ui/button.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(KeyClick);
KUCHEH_COMPONENT(SlowMotionSign);

void KeyClick::OnFrame() {
  platform::Button* button = object().GetComponent<platform::Button>();
  if (!button || !button->activeAndEnabled() || !button->interactable) return;
  const platform::Input& input = world().input();
  for (const std::string& key : Keys) {
    if (input.WasKeyPressed(key)) {
      button->OnPointerClicked();
      // One click a frame at most, even when several of the keys go down together.
      return;
    }
  }
}

void SlowMotionSign::OnFrame() {
  const double scale = world().clock().timeScaleSetting();
  // A scale of 0 is a stop, not slow motion, so the sign stays hidden then.
  const bool slow = scale > 0 && scale < 1;
  if (platform::Shown(Sign) != slow) platform::SetShown(Sign, slow);
}

}  // namespace minigames
