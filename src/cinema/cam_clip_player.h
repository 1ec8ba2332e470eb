#pragma once

// Plays a camera clip and hands the view back with a callback. The character is frozen from
// Play to the finish. A clip may enter and leave through a cut to black: the black image covers
// the screen at once, the flight starts under it 0.18 s later and the image goes at 0.5 s, so
// the player sees the clip's first view appear out of black (the same at the exit, where the
// street's view comes back under the black). The flight follows the cubic in-out ease over its
// whole length, so it speeds up at its start and slows down at its end, not at each shot.
// A second Play while a clip plays replaces the first clip and its callback (the first callback
// is dropped, the freeze of the first stays matched by the one finish).

#include <functional>

#include "cinema/cam_clip.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"

namespace cinema {

class CamClipPlayer : public platform::Component, public platform::Singleton<CamClipPlayer> {
 public:
  static constexpr double kBlackLead = 0.18;  // from the black cut to the switch of view
  static constexpr double kBlackHold = 0.5;   // from the black cut to the black going

  platform::ObjectRef _blackPageObj;
  platform::ComponentRef<platform::Image> _blackPageImg;

  void Play(CamClip* cam, std::function<void()> onEnd);

  bool isPlaying() const { return _isPlaying; }
  // Between Play and the finish (black entry and exit included).
  bool busy() const { return _busy; }
  float flow() const { return _flow; }
  float durationT() const { return _durationT; }
  float t() const { return _t; }

  void OnCreated() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<CamClipPlayer>& t);

 private:
  void StartFlight();
  void EndFlight();
  void Finish();
  void ShowBlack(bool shown);

  platform::ComponentRef<CamClip> _currentClip;
  std::function<void()> _onEnd;
  float _durationT = 0;
  float _t = 0;
  float _flow = 0;
  bool _isPlaying = false;
  bool _busy = false;
  platform::TimerHandle _step, _blackOff;
};

}  // namespace cinema
