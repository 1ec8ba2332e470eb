/*
 * Shows the course of a duel in the room's light and animator: the base's hooks recolour the
 * light, while Win and Lose also fire a trigger and close the duel through Ended, leaving the
 * report to a later EndAdditive.
 */
#include "minigames/mg_cafenet.h"

#include "platform/shown.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(MG_Cafenet);

void MG_Cafenet::Describe(platform::TypeBuilder<MG_Cafenet>& t) {
  DescribeDuel(t);
  t.Field("_light", &MG_Cafenet::_light);
  t.Field("_animator", &MG_Cafenet::_animator);
  t.Field("_loseColor", &MG_Cafenet::_loseColor);
  t.Field("_normalColor", &MG_Cafenet::_normalColor);
  t.Field("_winColor", &MG_Cafenet::_winColor);
  t.Field("_wrongColor", &MG_Cafenet::_wrongColor);
}

void MG_Cafenet::Init() {
  MG_Duel::Init();
  // OnMoveLit first sets this colour when the start delay is over, so the light needs it here for
  // the wait.
  SetLightColor(_normalColor);
}

void MG_Cafenet::SetLightColor(platform::Color c) {
  if (platform::Image* light = _light.Get()) light->SetColor(c);
}

void MG_Cafenet::Win() {
  SetLightColor(_winColor);
  if (platform::Animator* a = _animator.Get()) a->SetTrigger("Win");
  Ended(true);
}

void MG_Cafenet::Lose() {
  SetLightColor(_loseColor);
  if (platform::Animator* a = _animator.Get()) a->SetTrigger("Lose");
  Ended(false);
  After(kGameOverDelay, [this] { platform::SetShown(_gameOver, true); });
}

}  // namespace minigames
