#pragma once

// The dog runner's rules. The first obstacle is placed at the start, each next one 3 or 4
// seconds of running ahead of the hero once the last one has gone behind. At an obstacle's
// warning zone the game drops to a tenth of its speed and lights the matching prompt (jump or
// duck) for the game time left until the hero meets its impact zone, so the prompt goes out
// just as the hero gets there. Pressing the lit prompt in time (a tap, or Up for the jump and
// Down for the duck) clears the obstacle at normal speed; meeting the impact zone while solid is
// game over, whose continue button reports false. `_winCount` obstacles cleared, the win is
// decided when the last of them has gone behind, and the runner reports true.
//
// Development builds only (without NDEBUG): Up and Down with no prompt lit jump and duck freely
// (not counted), and Space places an extra obstacle 1 to 9 seconds ahead. With those free keys
// taking Up and Down in a player's build, a keyboard player could never clear an obstacle.

#include <vector>

#include "minigames/minigame_dog_base.h"
#include "minigames/minigame_dog_button.h"
#include "minigames/minigame_dog_obstacle.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace minigames {

class Minigame_Dog_System : public platform::Component, public platform::Singleton<Minigame_Dog_System> {
 public:
  enum class GameState : int32_t { Normal = 0, WaitForJump = 1, WaitForCooky = 2 };
  enum class TimeState : int32_t { Normal = 0, SlowMotion = 1 };

  static constexpr double kSlowMotion = 0.1;

  platform::ObjectRef _gameOverObj;
  platform::ObjectRef _spawnPoint;
  platform::ComponentRef<Minigame_Dog_Base> _base;
  std::vector<platform::ComponentRef<Minigame_Dog_Obstacle>> _obstacles;
  platform::ComponentRef<Minigame_Dog_Button> _jumpButton;
  platform::ComponentRef<Minigame_Dog_Button> _cookyButton;
  int _winCount = 5;
  int _obstacleReached = 0;
  GameState CurrentStateGame = GameState::Normal;

  static Minigame_Dog_System* Instnace() { return Instance(); }

  TimeState State() const { return _state; }
  void SetState(TimeState state);
  void SlowMotion() { SetState(TimeState::SlowMotion); }
  void StopSlowMotion() { SetState(TimeState::Normal); }
  void WaitForJump(float time);
  void WaitForCooky(float time);
  void BackToNormal();
  void Make(float second);
  void OnExitObstacle();
  void Win();
  void Lose();
  void OnContinueClick();

  // The obstacle's zones, reached by the hero.
  void OnWarning(const Minigame_Dog_Obstacle& obstacle);
  void OnImpact(const Minigame_Dog_Obstacle& obstacle);
  // Game time until the hero meets the obstacle's impact zone at the rig's speed.
  float TimeToImpact(const Minigame_Dog_Obstacle& obstacle) const;

  bool won() const { return _won; }
  bool lost() const { return _lost; }

  void OnCreated() override { Claim(); }
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Minigame_Dog_System>& t);

 private:
  void OnJumpClick();
  void OnCookyClick();
  void Press(Minigame_Dog_Button* button, void (Minigame_Dog_Base::*freeMove)());

  TimeState _state = TimeState::Normal;
  bool _won = false;
  bool _lost = false;
};

}  // namespace minigames

namespace platform {
template <>
struct EnumNames<minigames::Minigame_Dog_System::GameState> {
  static std::span<const char* const> Get();
};
}  // namespace platform
