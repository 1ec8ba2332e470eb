/*
 * Shows and hides the pause page's object and hands its two buttons to the controller. Whether the
 * page is open is read from the object itself, so there is no second flag to keep in step.
 */
#include "street/controller/story_pause.h"

#include "platform/object.h"
#include "street/controller/story_gameplay.h"
#include "ui/main_music.h"

namespace street {

KUCHEH_COMPONENT(Story_Pause);

void Story_Pause::Active() {
  if (platform::Object* o = _object.Get()) o->SetActive(true);
}

void Story_Pause::Deactive() {
  if (platform::Object* o = _object.Get()) o->SetActive(false);
}

bool Story_Pause::IsOpen() const {
  const platform::Object* o = _object.Get();
  return o && o->activeSelf();
}

void Story_Pause::OnContinueClick() {
  if (ui::MainMusic* music = ui::MainMusic::Instance()) music->Click();
  if (Story_GamePlay* story = Story_GamePlay::Instance()) {
    story->UnPause();
  } else {
    // Without a controller there is no UnPause to go through, so the page closes itself.
    Deactive();
  }
}

void Story_Pause::OnMenuClick() {
  if (ui::MainMusic* music = ui::MainMusic::Instance()) music->Click();
  if (Story_GamePlay* story = Story_GamePlay::Instance()) story->LeaveForMenu();
}

}  // namespace street
