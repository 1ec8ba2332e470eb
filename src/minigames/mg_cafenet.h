#pragma once

// The duel with Farid at the cafe-net: the room's light (`_light`) tells how it goes, normal
// while a prompt is lit, the win colour for a press in time, the wrong colour for a miss. Won:
// the win colour and the room's "Win" animation; lost: the lose colour, "Lose", and two seconds
// later the defeat panel.
//
// How it reports (the duel's own choice): the room's animator ends its "Win" animation with
// the event EndAdditive(true), and the defeat panel's continue button calls EndAdditive (false),
// so a win is reported when the player has seen it and a loss when the player lets go of it;
// OnContinueClick does nothing. Like the boxing match, a reported win gives the scene's
// rewards: here Farid's prize, with the event and the checkpoint, in one stored change.

#include "minigames/mg_duel.h"
#include "platform/animation/animator.h"
#include "platform/math_types.h"
#include "platform/ui/image.h"

namespace minigames {

class MG_Cafenet : public MG_Duel {
 public:
  static constexpr double kGameOverDelay = 2;

  platform::ComponentRef<platform::Image> _light;
  platform::ComponentRef<platform::Animator> _animator;
  platform::Color _loseColor{0.91f, 0.44f, 0.32f, 1};
  platform::Color _normalColor{0.62f, 0.72f, 0.77f, 1};
  platform::Color _winColor{0.95f, 0.65f, 0.25f, 1};
  platform::Color _wrongColor{0.48f, 0.23f, 0.2f, 1};

  void Init() override;
  void SetLightColor(platform::Color c);
  void Win() override;
  void Lose() override;

  static void Describe(platform::TypeBuilder<MG_Cafenet>& t);

 protected:
  void OnMoveLit(int) override { SetLightColor(_normalColor); }
  void OnMoveDone(int) override { SetLightColor(_winColor); }
  void OnMiss() override { SetLightColor(_wrongColor); }
};

}  // namespace minigames
