#pragma once

// The boxing match with the bully: button 0 is the punch (Attack), button 1 the guard (Defend);
// a miss is a punch taken (GetHit). Each reaction sets its trigger on the two boxers' animators
// and on the stage's (which shakes the view), in that order, with its sound. Won: the boxers'
// "Win", normal speed, and four seconds later the match reports true (with its rewards). Lost:
// "Dead" and the defeat panel, whose continue button reports false.

#include <vector>

#include "minigames/mg_duel.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"

namespace minigames {

class MG_Boxing : public MG_Duel {
 public:
  static constexpr double kWinDelay = 4;

  platform::ComponentRef<platform::Animator> _hoshangAnimator;
  platform::ComponentRef<platform::Animator> _guyAnimator;
  platform::ComponentRef<platform::Animator> _camAnimator;
  std::vector<platform::ComponentRef<platform::AudioPlayer>> _punchSfx;
  platform::ComponentRef<platform::AudioPlayer> _defendSfx;

  void Attack();
  void Defend();
  void GetHit();
  void Win() override;
  void Lose() override;
  void OnContinueClick() override;

  static void Describe(platform::TypeBuilder<MG_Boxing>& t);

 protected:
  void OnMoveDone(int move) override;
  void OnMiss() override { GetHit(); }

 private:
  void Triggers(const char* boxers, const char* camera);
  void PlayPunch();
};

}  // namespace minigames
