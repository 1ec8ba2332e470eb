#pragma once

// The past/present switch of a place that is seen in two times: its button flips between them,
// the titles say which way the button goes (the past's title while the present is shown, the
// future's while the past is), and only the interaction points of the shown time are active.
// isBig is true while the past is shown; the animator's "Big" flag draws the mask.

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace street {

class TimeMask : public platform::Component {
 public:
  platform::ComponentRef<platform::Animator> _animator;
  platform::ObjectRef _pastTitleObj;
  platform::ObjectRef _futureTitleObj;
  platform::ObjectRef _pastIOs;
  platform::ObjectRef _futureIOs;
  platform::ComponentRef<platform::AudioPlayer> _oldSfX;
  platform::ComponentRef<platform::AudioPlayer> _newSfx;
  platform::Signal<bool> OnChange;
  bool isBig = false;

  void Switch();
  void PlaySfx();
  void GoBig();
  void GoSmall();
  bool IsPast() const { return isBig; }

  void OnStarted() override { Refresh(); }

  static void Describe(platform::TypeBuilder<TimeMask>& t) {
    t.Field("_animator", &TimeMask::_animator);
    t.Field("_pastTitleObj", &TimeMask::_pastTitleObj);
    t.Field("_futureTitleObj", &TimeMask::_futureTitleObj);
    t.Field("_pastIOs", &TimeMask::_pastIOs);
    t.Field("_futureIOs", &TimeMask::_futureIOs);
    t.Field("_oldSfX", &TimeMask::_oldSfX);
    t.Field("_newSfx", &TimeMask::_newSfx);
    t.Field("isBig", &TimeMask::isBig);
    t.Operation("Switch", &TimeMask::Switch);
    t.Operation("PlaySfx", &TimeMask::PlaySfx);
    t.Operation("GoBig", &TimeMask::GoBig);
    t.Operation("GoSmall", &TimeMask::GoSmall);
  }

 private:
  void Refresh();
};

}  // namespace street
