#pragma once

// The rules the two reaction duels share (the boxing match, MG_Boxing, and the cafe-net,
// MG_Cafenet): three seconds after the start one of the two moves' prompts is lit for a random
// t in [_minTime, _maxTime] seconds of game time while the game runs at a tenth of its speed
// (so about 10 t real seconds). A tap on the lit prompt (or one of its keys) counts a success,
// letting it run out counts a miss; the miss timer is a routine the tap cancels, so one move
// never counts both ways. After each move: `_winCount` successes win (tested first), `_loseCount`
// misses lose, otherwise the next move comes 0.5 to 1 s later at normal speed. The two sliders
// show the successes (filling) and the misses left (emptying).
//
// What each duel shows for a move, a hit, a miss, a win and a loss is its own (the virtual
// hooks). A win's rewards (minigame_win.h) are given when the duel reports true, once.

#include <cstdint>
#include <string>
#include <vector>

#include "cinema/additive_base.h"
#include "minigames/minigame_dog_button.h"
#include "minigames/minigame_win.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/scheduler.h"
#include "platform/type_registry.h"
#include "platform/ui/slider.h"

namespace minigames {

class MG_Duel : public cinema::AdditiveBase {
 public:
  struct Move {
    platform::ComponentRef<Minigame_Dog_Button> Button;
    static void Describe(platform::FieldList<Move>& f) { f.Field("Button", &Move::Button); }
  };
  enum class Phase { Starting, Prompt, Pause, Won, Lost };

  static constexpr double kStartDelay = 3;
  static constexpr double kSlowMotion = 0.1;

  float _minTime = 0.4f;
  float _maxTime = 0.8f;
  int _winCount = 3;
  int _loseCount = 3;
  int _successMove = 0;
  int _wrongMove = 0;
  platform::ObjectRef _gameOver;
  platform::ComponentRef<platform::Slider> _winSlider;
  platform::ComponentRef<platform::Slider> _loseSlider;
  std::vector<Move> Moves;
  int _currentMove = -1;
  // What a win gives the story (minigame_win.h), given when the duel reports true.
  std::string SuccesEvent;
  bool ReachCheckPoint = false;
  bool RefreshEnv = false;
  int32_t Prize = 0;

  void Init() override;
  void StartMove();
  void CheckForNext();
  void RefreshSlider();
  virtual void Win() = 0;
  virtual void Lose() = 0;
  virtual void OnContinueClick() {}
  void EndAdditive(bool isDone) override;
  using cinema::AdditiveBase::EndAdditive;

  Phase phase() const { return _phase; }
  bool missTimerRunning() const { return _missTimer.running(); }

  void OnDestroyed() override;

  template <typename T>
  static void DescribeDuel(platform::TypeBuilder<T>& t) {
    DescribeBase(t);
    t.Field("_minTime", &MG_Duel::_minTime);
    t.Field("_maxTime", &MG_Duel::_maxTime);
    t.Field("_winCount", &MG_Duel::_winCount);
    t.Field("_loseCount", &MG_Duel::_loseCount);
    t.Field("_gameOver", &MG_Duel::_gameOver);
    t.Field("_winSlider", &MG_Duel::_winSlider);
    t.Field("_loseSlider", &MG_Duel::_loseSlider);
    t.Field("Moves", &MG_Duel::Moves);
    t.Field("SuccesEvent", &MG_Duel::SuccesEvent);
    t.Field("ReachCheckPoint", &MG_Duel::ReachCheckPoint);
    t.Field("RefreshEnv", &MG_Duel::RefreshEnv);
    t.Field("Prize", &MG_Duel::Prize);
    t.Operation("OnContinueClick", &MG_Duel::OnContinueClick);
    t.Operation("StartMove", &MG_Duel::StartMove);
  }

 protected:
  // The move's prompt is lit.
  virtual void OnMoveLit(int /*move*/) {}
  // The lit prompt was pressed in time.
  virtual void OnMoveDone(int move) = 0;
  // The lit prompt ran out.
  virtual void OnMiss() = 0;
  // Won or lost: the phase for the report, normal speed.
  void Ended(bool won);
  Minigame_Dog_Button* LitButton() const;

 private:
  void OnPressed(int move);
  platform::Routine MissTimer(float t);

  Phase _phase = Phase::Starting;
  platform::RoutineHandle _missTimer;
  bool _ended = false;
};

}  // namespace minigames
