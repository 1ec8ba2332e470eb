/*
 * Runs a duel as a loop of timed moves: StartMove lights a random prompt and slows the clock, then
 * OnPressed or MissTimer ends the move, counts it and asks CheckForNext for another move or the
 * end. The phase decides what is accepted: a press counts only in Prompt, and StartMove refuses a
 * lit or finished duel. CheckForNext leaves the final phase to Win and Lose, through Ended.
 */
#include "minigames/mg_duel.h"

#include "minigames/minigame_report.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace minigames {

namespace {

const char* PhaseName(MG_Duel::Phase phase) {
  switch (phase) {
    case MG_Duel::Phase::Starting: return "starting";
    case MG_Duel::Phase::Prompt: return "prompt";
    case MG_Duel::Phase::Pause: return "pause";
    case MG_Duel::Phase::Won: return "won";
    case MG_Duel::Phase::Lost: return "lost";
  }
  return "";
}

}  // namespace

void MG_Duel::Init() {
  AdditiveBase::Init();
  platform::SetShown(_gameOver, false);
  for (size_t i = 0; i < Moves.size(); ++i) {
    Minigame_Dog_Button* button = Moves[i].Button.Get();
    if (!button) continue;
    button->Deactive();
    // Copied into the handler, so that OnPressed can compare the pressed prompt with the current
    // one.
    const int move = static_cast<int>(i);
    button->OnClickEvent.Connect(*this, [this, move] { OnPressed(move); });
  }
  RegisterMinigameStates(*this, type().name, [this] {
    MinigameStatus status;
    status.state = PhaseName(_phase);
    if (const Minigame_Dog_Button* lit = LitButton()) status.prompt = lit->object().name();
    status.wins = _successMove;
    status.losses = _wrongMove;
    return status;
  });
  After(kStartDelay, [this] { StartMove(); });
  RefreshSlider();
}

void MG_Duel::OnDestroyed() {
  UnregisterMinigameStates(*this);
  // A duel taken away while a prompt is lit must not leave the street in slow motion.
  if (_phase == Phase::Prompt) world().clock().SetTimeScale(1);
}

Minigame_Dog_Button* MG_Duel::LitButton() const {
  if (_phase != Phase::Prompt || _currentMove < 0 || _currentMove >= static_cast<int>(Moves.size())) return nullptr;
  Minigame_Dog_Button* button = Moves[_currentMove].Button.Get();
  return button && button->isTiming ? button : nullptr;
}

void MG_Duel::StartMove() {
  if (_phase == Phase::Won || _phase == Phase::Lost || _phase == Phase::Prompt || Moves.empty()) return;
  platform::Random& random = world().random();
  _currentMove = random.Range(0, static_cast<int>(Moves.size()));
  const float t = random.Range(_minTime, _maxTime);
  _phase = Phase::Prompt;
  OnMoveLit(_currentMove);
  if (Minigame_Dog_Button* button = Moves[_currentMove].Button.Get()) button->Active(t);
  world().clock().SetTimeScale(kSlowMotion);
  _missTimer = StartRoutine(MissTimer(t));
}

platform::Routine MG_Duel::MissTimer(float t) {
  co_await platform::Wait(t);
  world().clock().SetTimeScale(1);
  if (Minigame_Dog_Button* button = Moves[_currentMove].Button.Get()) button->Deactive();
  // Pause comes before the hooks and CheckForNext: set later, it would overwrite the Won or Lost
  // that Ended stores.
  _phase = Phase::Pause;
  _wrongMove += 1;
  OnMiss();
  RefreshSlider();
  CheckForNext();
}

void MG_Duel::OnPressed(int move) {
  // Only the lit prompt is on screen; a press of another (a script's call) is not a move.
  if (_phase != Phase::Prompt || move != _currentMove) return;
  world().clock().SetTimeScale(1);
  if (Minigame_Dog_Button* button = Moves[move].Button.Get()) button->Deactive();
  // A timer left running could wake during a later move and put out that move's prompt.
  _missTimer.Cancel();
  _phase = Phase::Pause;
  OnMoveDone(move);
  _successMove += 1;
  RefreshSlider();
  CheckForNext();
}

void MG_Duel::CheckForNext() {
  // With both counts at 3, two successes and two misses still ask for a move, so the fifth always
  // decides.
  if (_successMove >= _winCount) {
    Win();
  } else if (_wrongMove < _loseCount) {
    // The pause also protects the next prompt: Minigame_Dog_Button::OnClick puts its button out
    // after raising the event, so the same button lit at once would go dark again.
    After(world().random().Range(0.5f, 1.0f), [this] { StartMove(); });
  } else {
    Lose();
  }
}

void MG_Duel::RefreshSlider() {
  if (platform::Slider* win = _winSlider.Get()) {
    // Two successes of 3 give 0.67 here, and two misses of 3 leave 0.33 below. A count of 0 or
    // less skips the division and shows the bar as already decided: full for the win, empty for
    // the loss.
    win->SetValue(_winCount > 0 ? static_cast<float>(_successMove) / static_cast<float>(_winCount) : 1);
  }
  if (platform::Slider* lose = _loseSlider.Get()) {
    lose->SetValue(_loseCount > 0 ? 1 - static_cast<float>(_wrongMove) / static_cast<float>(_loseCount) : 0);
  }
}

void MG_Duel::Ended(bool won) {
  _phase = won ? Phase::Won : Phase::Lost;
  world().clock().SetTimeScale(1);
}

void MG_Duel::EndAdditive(bool isDone) {
  if (_ended) return;
  // Set before the base call, so a call made from inside it returns at once. A reported loss uses
  // up the single report too: a later true gives no rewards.
  _ended = true;
  AdditiveBase::EndAdditive(isDone);
  if (isDone) GiveWin({SuccesEvent, ReachCheckPoint, RefreshEnv, Prize});
}

}  // namespace minigames
