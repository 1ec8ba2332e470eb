/*
 * Counts a lit prompt down and ends it by a press or by time. Active restarts the count and
 * OnFrame advances it, while isTiming gates both presses and the countdown. Going out by time or
 * through Deactive raises no event, so owners must notice a miss themselves.
 */
#include "minigames/minigame_dog_button.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog_Button);

void Minigame_Dog_Button::Describe(platform::TypeBuilder<Minigame_Dog_Button>& t) {
  t.Field("_outline", &Minigame_Dog_Button::_outline);
  t.Field("_obj", &Minigame_Dog_Button::_obj);
  t.Field("Keys", &Minigame_Dog_Button::Keys);
  t.Field("_maxTimer", &Minigame_Dog_Button::_maxTimer);
  t.Operation("OnClick", &Minigame_Dog_Button::OnClick);
}

void Minigame_Dog_Button::OnCreated() { platform::SetShown(_obj, isTiming); }

void Minigame_Dog_Button::Active(float time) {
  platform::SetShown(_obj, true);
  isTiming = true;
  _currentTime = 0;
  _maxTimer = time;
  if (platform::Image* ring = _outline.Get()) ring->SetFillAmount(1);
}

void Minigame_Dog_Button::Deactive() {
  platform::SetShown(_obj, false);
  isTiming = false;
}

void Minigame_Dog_Button::OnClick() {
  if (!isTiming) return;
  // Listeners run while isTiming is still true, and whatever they light on this button is put out
  // by the next line.
  OnClickEvent.Raise();
  Deactive();
}

void Minigame_Dog_Button::OnFrame() {
  if (!isTiming) return;
  const platform::Input& input = world().input();
  // Keys are read before the time advances, so a press in the last frame still counts.
  for (const std::string& key : Keys) {
    if (input.WasKeyPressed(key)) {
      OnClick();
      return;
    }
  }
  _currentTime += static_cast<float>(world().clock().frameTime());
  // After 0.2 s of 0.8 the ring is at 0.75. A time of 0 gives an empty ring and puts the prompt
  // out in this same frame.
  const float left = _maxTimer > 0 ? 1 - _currentTime / _maxTimer : 0;
  if (platform::Image* ring = _outline.Get()) ring->SetFillAmount(std::clamp(left, 0.0f, 1.0f));
  if (_currentTime >= _maxTimer) Deactive();
}

}  // namespace minigames
