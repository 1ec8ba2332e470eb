/*
 * Switch flips isBig and the rest follows from it, the animator flag first and then the active
 * objects through Refresh. Calling GoBig or GoSmall directly changes the animator alone.
 */
#include "street/environment/time_mask.h"

#include "platform/object.h"

namespace street {

KUCHEH_COMPONENT(TimeMask);

namespace {
void Show(const platform::ObjectRef& ref, bool on) {
  if (platform::Object* o = ref.Get()) o->SetActive(on);
}
}  // namespace

void TimeMask::Refresh() {
  Show(_pastTitleObj, !isBig);
  Show(_futureTitleObj, isBig);
  Show(_futureIOs, !isBig);
  Show(_pastIOs, isBig);
}

void TimeMask::Switch() {
  isBig = !isBig;
  // Listeners run before Refresh, while the old time's objects are still active.
  OnChange.Raise(isBig);
  if (isBig) {
    GoBig();
  } else {
    GoSmall();
  }
  Refresh();
}

void TimeMask::PlaySfx() {
  // Reads isBig at the call, so calling before or after Switch picks a different sound.
  if (platform::AudioPlayer* player = isBig ? _newSfx.Get() : _oldSfX.Get()) player->Play();
}

void TimeMask::GoBig() {
  if (platform::Animator* a = _animator.Get()) a->SetBool("Big", true);
}

void TimeMask::GoSmall() {
  if (platform::Animator* a = _animator.Get()) a->SetBool("Big", false);
}

}  // namespace street
