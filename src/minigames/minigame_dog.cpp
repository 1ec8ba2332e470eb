/*
 * Turns the end of a run into one report to the base class, followed by the rewards if it was won.
 */
#include "minigames/minigame_dog.h"

#include "minigames/minigame_win.h"
#include "platform/log.h"

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog);

void Minigame_Dog::Describe(platform::TypeBuilder<Minigame_Dog>& t) {
  DescribeBase(t);
  t.Field("SuccesEvent", &Minigame_Dog::SuccesEvent);
  t.Field("ReachCheckPoint", &Minigame_Dog::ReachCheckPoint);
  t.Field("RefreshEnv", &Minigame_Dog::RefreshEnv);
  t.Operation("OnEnd", &Minigame_Dog::OnEnd);
}

void Minigame_Dog::OnEnd(bool result) {
  if (_ended) return;
  // The first result stands, whichever it is; later calls neither report nor reward. The 0 passed
  // to GiveWin means no prize.
  _ended = true;
  platform::Log(std::string("OnEnd: ") + (result ? "True" : "False"));
  EndAdditive(result);
  if (result) GiveWin({SuccesEvent, ReachCheckPoint, RefreshEnv, 0});
}

}  // namespace minigames
