/*
 * Gives the duel its boxing look: each move or result becomes a sound, a trigger sent to both
 * boxers and one for the camera. OnMoveDone picks between Attack and Defend, while Win and Lose
 * report the result through Ended. A win then closes by itself, but a loss stays on the game-over
 * screen until OnContinueClick.
 */
#include "minigames/mg_boxing.h"

#include "platform/shown.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(MG_Boxing);

void MG_Boxing::Describe(platform::TypeBuilder<MG_Boxing>& t) {
  DescribeDuel(t);
  t.Field("_hoshangAnimator", &MG_Boxing::_hoshangAnimator);
  t.Field("_guyAnimator", &MG_Boxing::_guyAnimator);
  t.Field("_camAnimator", &MG_Boxing::_camAnimator);
  t.Field("_punchSfx", &MG_Boxing::_punchSfx);
  t.Field("_defendSfx", &MG_Boxing::_defendSfx);
}

void MG_Boxing::Triggers(const char* boxers, const char* camera) {
  if (platform::Animator* a = _hoshangAnimator.Get()) a->SetTrigger(boxers);
  if (platform::Animator* a = _guyAnimator.Get()) a->SetTrigger(boxers);
  if (platform::Animator* a = _camAnimator.Get()) a->SetTrigger(camera);
}

void MG_Boxing::PlayPunch() {
  // An empty list has no index to draw, so it leaves before the random pick.
  if (_punchSfx.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(_punchSfx.size()));
  if (platform::AudioPlayer* sfx = _punchSfx[pick].Get()) sfx->Play();
}

void MG_Boxing::Attack() {
  PlayPunch();
  Triggers("Attack", "Attack");
}

void MG_Boxing::Defend() {
  if (platform::AudioPlayer* sfx = _defendSfx.Get()) sfx->Play();
  Triggers("Defend", "GetHit");
}

void MG_Boxing::GetHit() {
  PlayPunch();
  Triggers("GetHit", "GetHit");
}

void MG_Boxing::OnMoveDone(int move) {
  // Move 0 attacks; every other number defends.
  if (move == 0) {
    Attack();
  } else {
    Defend();
  }
}

void MG_Boxing::Win() {
  Triggers("Win", "GetHit");
  Ended(true);
  // The result is already reported; only the closing waits kWinDelay, which leaves the win
  // animation time on screen.
  After(kWinDelay, [this] { EndAdditive(true); });
}

void MG_Boxing::Lose() {
  Triggers("Dead", "GetHit");
  Ended(false);
  platform::SetShown(_gameOver, true);
}

void MG_Boxing::OnContinueClick() { EndAdditive(false); }

}  // namespace minigames
