/*
 * Hides a scene's steps and choices, then shows them in order from a routine.
 */
#include "cinema/scripted_additive.h"

#include <cmath>

#include "platform/object.h"

namespace cinema {

KUCHEH_COMPONENT(ScriptedAdditive);

namespace {

void Show(platform::ObjectRef& ref, bool shown) {
  if (platform::Object* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

void ScriptedAdditive::Init() {
  AdditiveBase::Init();
  for (platform::ObjectRef& step : Steps) Show(step, false);
  Show(Choices, false);
  StartRoutine(Reveal());
}

platform::Routine ScriptedAdditive::Reveal() {
  // A negative, NaN or infinite StepSeconds counts as no pause. The wait also follows the last
  // step, before the choices.
  const double pause = std::isfinite(StepSeconds) && StepSeconds > 0 ? StepSeconds : 0;
  for (platform::ObjectRef& step : Steps) {
    Show(step, true);
    co_await platform::Wait(pause);
  }
  Show(Choices, true);
}

}  // namespace cinema
