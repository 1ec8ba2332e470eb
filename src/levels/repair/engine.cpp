#include "levels/repair/engine.h"

#include "levels/repair/repair_man.h"
#include "platform/object.h"
#include "platform/world.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

int Engine::totalBrokenEngines = 0;

namespace {

void MoveTo(platform::Object* what, const platform::Object* place) {
  if (what && place) what->SetWorldPosition(place->WorldPosition());
}

}  // namespace

// Every machine of the level is created when the level loads, before any of them starts and
// breaks, so a count left over from the last round (or the level played before) goes here and
// the tutorial's first breakdown is counted.
void Engine::OnCreated() { totalBrokenEngines = 0; }

void Engine::OnStarted() {
  ShowIndicator(false);
  if (auto* error = errorSprite.Get()) error->SetActive(false);
  if (shouldBeFirstBrokenForTut && tutorial::IsTutorialPending(world())) GetBroken();
}

void Engine::ShowIndicator(bool shown) {
  platform::Object* mark = engineIndicator.Get();
  if (!mark) return;
  if (shown) MoveTo(mark, MarkPlace());
  mark->SetActive(shown);
}

void Engine::OnCameIntoView() {
  if (!needRepair) return;
  ShowIndicator(true);
  if (RepairMan* man = repairMan.Get()) man->RemoveBrokenEngine(this);
}

void Engine::OnLeftView() {
  if (needRepair) {
    if (RepairMan* man = repairMan.Get()) man->AddBrokenEngine(this);
    return;
  }
  if (!tutorial::IsTutorialPending(world())) GetBroken();
}

bool Engine::BreakDown() {
  if (needRepair || totalBrokenEngines >= maxTotalBrokenEngines) return false;
  if (RepairMan* man = repairMan.Get()) {
    man->AddBrokenEngine(this);
    man->PlayDialogue(conversation::AudioDialogueType::placeAdded);
  }
  totalBrokenEngines += 1;
  needRepair = true;
  return true;
}

bool Engine::Mend() {
  if (!needRepair) return false;
  ShowIndicator(false);
  if (RepairMan* man = repairMan.Get()) {
    man->RemoveBrokenEngine(this);
    man->PlayDialogue(conversation::AudioDialogueType::placeRemoved);
  }
  needRepair = false;
  totalBrokenEngines -= 1;
  return true;
}

void Engine::GetBroken() { BreakDown(); }

void Engine::GetRepaired() { Mend(); }

void Engine::ActivateErrorSprite() {
  platform::Object* error = errorSprite.Get();
  if (!error || error->activeSelf()) return;
  MoveTo(error, MarkPlace());
  error->SetActive(true);
  hideError_ = After(kErrorSeconds, [ref = errorSprite] {
    if (platform::Object* e = ref.Get()) e->SetActive(false);
  });
}

}  // namespace levels
