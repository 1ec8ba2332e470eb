/*
 * Referees the run: it places an obstacle, opens a prompt at its warning zone, and counts the
 * press or ends the run at the impact. When an obstacle has been left behind, OnExitObstacle
 * places the next or declares the win, so obstacles follow one another through that call.
 * CurrentStateGame says which move is awaited, and the won and lost flags close the run to further
 * contacts and clicks. A win is reported at once, a loss only from the continue button.
 */
#include "minigames/minigame_dog_system.h"

#include <array>
#include <cmath>

#include "minigames/minigame_dog.h"
#include "minigames/minigame_report.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace platform {
std::span<const char* const> EnumNames<minigames::Minigame_Dog_System::GameState>::Get() {
  // Static, because the returned span only points at the array.
  static constexpr std::array<const char*, 3> kNames{"Normal", "WaitForJump", "WaitForCooky"};
  return kNames;
}
}  // namespace platform

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog_System);

void Minigame_Dog_System::Describe(platform::TypeBuilder<Minigame_Dog_System>& t) {
  t.Field("_gameOverObj", &Minigame_Dog_System::_gameOverObj);
  t.Field("_spawnPoint", &Minigame_Dog_System::_spawnPoint);
  t.Field("_base", &Minigame_Dog_System::_base);
  t.Field("_obstacles", &Minigame_Dog_System::_obstacles);
  t.Field("_jumpButton", &Minigame_Dog_System::_jumpButton);
  t.Field("_cookyButton", &Minigame_Dog_System::_cookyButton);
  t.Field("_winCount", &Minigame_Dog_System::_winCount);
  t.Operation("OnContinueClick", &Minigame_Dog_System::OnContinueClick);
}

void Minigame_Dog_System::OnStarted() {
  platform::SetShown(_gameOverObj, false);
  if (Minigame_Dog_Button* jump = _jumpButton.Get()) {
    jump->OnClickEvent.Connect(*this, [this] { OnJumpClick(); });
    jump->Deactive();
  }
  if (Minigame_Dog_Button* cooky = _cookyButton.Get()) {
    cooky->OnClickEvent.Connect(*this, [this] { OnCookyClick(); });
    cooky->Deactive();
  }
  RegisterMinigameStates(*this, "Minigame_Dog", [this] {
    MinigameStatus status;
    const Minigame_Dog_Button* jump = _jumpButton.Get();
    const Minigame_Dog_Button* cooky = _cookyButton.Get();
    // Only a prompt still counting down is reported, the jump button first if both are lit.
    const Minigame_Dog_Button* lit = jump && jump->isTiming ? jump : cooky && cooky->isTiming ? cooky : nullptr;
    if (lit) status.prompt = lit->object().name();
    status.state = _won ? "won" : _lost ? "lost" : lit ? "prompt" : "running";
    status.wins = _obstacleReached;
    status.losses = _lost ? 1 : 0;
    return status;
  });
  // Starts the chain: with no obstacle reached yet this places the first one, or wins at once if
  // _winCount is 0 or less.
  OnExitObstacle();
}

void Minigame_Dog_System::OnDestroyed() {
  UnregisterMinigameStates(*this);
  // The time scale belongs to the whole world, so it is put back only if this run had slowed it.
  if (_state == TimeState::SlowMotion) world().clock().SetTimeScale(1);
}

// Stores the state and sets the clock together, so OnDestroyed can trust the stored state.
void Minigame_Dog_System::SetState(TimeState state) {
  _state = state;
  world().clock().SetTimeScale(state == TimeState::SlowMotion ? kSlowMotion : 1);
}

void Minigame_Dog_System::WaitForJump(float time) {
  // OnJumpClick accepts a click only in this state, so a click on the other prompt's button counts
  // nothing.
  CurrentStateGame = GameState::WaitForJump;
  if (Minigame_Dog_Button* button = _jumpButton.Get()) button->Active(time);
}

void Minigame_Dog_System::WaitForCooky(float time) {
  CurrentStateGame = GameState::WaitForCooky;
  if (Minigame_Dog_Button* button = _cookyButton.Get()) button->Active(time);
}

// Deactive raises no click event, so clearing the prompts adds nothing to the count.
void Minigame_Dog_System::BackToNormal() {
  if (Minigame_Dog_Button* button = _jumpButton.Get()) button->Deactive();
  if (Minigame_Dog_Button* button = _cookyButton.Get()) button->Deactive();
  CurrentStateGame = GameState::Normal;
}

// Gives the game seconds left before the hero touches the impact zone, used as the prompt's time.
// With the hero's box ending at x 10, the zone starting at 13 and a speed of 6, that is 0.5 s.
float Minigame_Dog_System::TimeToImpact(const Minigame_Dog_Obstacle& obstacle) const {
  const Minigame_Dog_Base* base = _base.Get();
  const float speed = base ? base->GetSpeed() : 0;
  // A missing rig has speed 0 and leaves here too, so base is not null below, and the division has
  // a positive speed.
  if (speed <= 0) return 0;
  // The hero meets the zone when the boxes touch, not when the centres do: the gap between
  // them is what is left to run, so the prompt goes out at the impact itself.
  const platform::BoxCollider3D* hero = base->_playerCollider.Get();
  const Minigame_Dog_Trigger* zone = obstacle._trigger.Get();
  const platform::BoxCollider3D* impact = zone ? zone->object().GetComponent<platform::BoxCollider3D>() : nullptr;
  float gap = 0;
  if (hero && impact) {
    gap = impact->WorldBox().min.x - hero->WorldBox().max.x;
  } else if (const platform::Object* o = obstacle._transform.Get()) {
    // Without both boxes the distance between the centres stands in, which ignores their widths
    // and so comes out longer.
    gap = std::abs(base->GetPlayerPos().x - o->WorldPosition().x);
  }
  // Boxes that already overlap along x give a negative gap, taken as 0: such a prompt goes out on
  // its next frame unless a key is pressed in it.
  return std::max(gap, 0.0f) / speed;
}

void Minigame_Dog_System::OnWarning(const Minigame_Dog_Obstacle& obstacle) {
  if (_won || _lost) return;
  SlowMotion();
  const float time = TimeToImpact(obstacle);
  if (obstacle.MyType == Minigame_Dog_Obstacle::Type::Cooky) {
    WaitForCooky(time);
  } else {
    WaitForJump(time);
  }
}

void Minigame_Dog_System::OnImpact(const Minigame_Dog_Obstacle&) {
  if (_won || _lost) return;
  // The prompt is cleared first, so it cannot be pressed under the defeat panel. Lose comes last
  // and sets the flag that makes later contacts return above.
  BackToNormal();
  if (Minigame_Dog_Base* base = _base.Get()) base->GameOver();
  StopSlowMotion();
  Lose();
}

void Minigame_Dog_System::OnJumpClick() {
  if (CurrentStateGame != GameState::WaitForJump || _won || _lost) return;
  // Counted at the press, not when the obstacle is behind; the win waits for OnExitObstacle, after
  // the hero has run past it.
  _obstacleReached += 1;
  StopSlowMotion();
  if (Minigame_Dog_Base* base = _base.Get()) base->Jump();
}

void Minigame_Dog_System::OnCookyClick() {
  if (CurrentStateGame != GameState::WaitForCooky || _won || _lost) return;
  _obstacleReached += 1;
  StopSlowMotion();
  if (Minigame_Dog_Base* base = _base.Get()) base->Cooky();
}

// Places a random obstacle where the hero will be after the given seconds at the present speed:
// from x 20 at speed 6, 4 seconds give x 44. Height and depth come from the spawn point, or from
// the hero if there is none.
void Minigame_Dog_System::Make(float second) {
  const Minigame_Dog_Base* base = _base.Get();
  if (!base || _obstacles.empty()) return;
  platform::Vec3 pos = base->GetPlayerPos();
  pos.x += base->GetSpeed() * second;
  if (const platform::Object* spawn = _spawnPoint.Get()) {
    pos.y = spawn->WorldPosition().y;
    pos.z = spawn->WorldPosition().z;
  }
  const int pick = world().random().Range(0, static_cast<int>(_obstacles.size()));
  // An empty slot places nothing; an obstacle already out is moved to the new place.
  if (Minigame_Dog_Obstacle* obstacle = _obstacles[pick].Get()) obstacle->Active(pos);
}

void Minigame_Dog_System::OnExitObstacle() {
  if (_won || _lost) return;
  if (_obstacleReached < _winCount) {
    // The upper bound is left out, as the index drawn in Make also requires, so this is 3 or 4
    // seconds: 18 or 24 units at speed 6.
    Make(static_cast<float>(world().random().Range(3, 5)));
  } else {
    Win();
  }
}

void Minigame_Dog_System::Win() {
  // Set before the report, so contacts during the scene's end no longer count.
  _won = true;
  if (Minigame_Dog* dog = Minigame_Dog::Instance()) dog->OnEnd(true);
}

void Minigame_Dog_System::Lose() {
  _lost = true;
  platform::SetShown(_gameOverObj, true);
}

void Minigame_Dog_System::OnContinueClick() {
  // Minigame_Dog keeps only the first result, so a second click, or one after a win, changes
  // nothing.
  if (Minigame_Dog* dog = Minigame_Dog::Instance()) dog->OnEnd(false);
}

// A key on a lit prompt goes through OnClick, the same path as a tap, and is counted there. With
// no lit prompt, debug builds make the move freely, without counting it, until the run is lost;
// release builds ignore the key.
void Minigame_Dog_System::Press(Minigame_Dog_Button* button, void (Minigame_Dog_Base::*freeMove)()) {
  if (button && button->isTiming) {
    button->OnClick();
    return;
  }
#ifndef NDEBUG
  if (Minigame_Dog_Base* base = _base.Get(); base && !_lost) (base->*freeMove)();
#else
  (void)freeMove;
#endif
}

void Minigame_Dog_System::OnFrame() {
  const platform::Input& input = world().input();
  if (input.WasKeyPressed("Up")) Press(_jumpButton.Get(), &Minigame_Dog_Base::Jump);
  if (input.WasKeyPressed("Down")) Press(_cookyButton.Get(), &Minigame_Dog_Base::Cooky);
#ifndef NDEBUG
  // Debug builds only: places an obstacle outside the usual chain. It leaves the count alone, but
  // once passed it calls OnExitObstacle like the others.
  if (input.WasKeyPressed("Space") && !_won && !_lost) {
    const int s = world().random().Range(1, 10);
    platform::Log("Minigame_Dog_System: an extra obstacle " + std::to_string(s) + " s ahead");
    Make(static_cast<float>(s));
  }
#endif
}

}  // namespace minigames
