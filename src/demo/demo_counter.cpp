/*
 * Counts taps, redraws the label after each one and starts the trophy routine at the goal. The
 * count is also published as the state probe "demo.taps" from creation to destruction.
 */
#include "demo/demo_counter.h"

#include "platform/object.h"
#include "platform/world.h"

namespace demo {

KUCHEH_COMPONENT(DemoCounter);

void DemoCounter::OnCreated() {
  world().states().Register("demo.taps", [this] { return platform::Json(taps_); }, this);
}

// The probe's lambda holds `this`, so it must not stay registered once the component is gone.
void DemoCounter::OnDestroyed() { world().states().Unregister("demo.taps", this); }

void DemoCounter::OnStarted() {
  if (auto* t = trophy.Get()) t->SetActive(false);
  ShowCount();
}

void DemoCounter::Increment() {
  ++taps_;
  ShowCount();
  // Equality starts the routine once: with a goal of 3 the third tap starts it and the fourth does
  // not.
  if (taps_ == goal) StartRoutine(Celebrate());
}

void DemoCounter::ShowCount() {
  if (auto* text = label.Get()) {
    // Works on a copy so that labelFormat keeps its star for the next tap. Only the first star is
    // replaced; a format without one is shown as it is.
    std::string shown = labelFormat;
    if (auto star = shown.find('*'); star != std::string::npos) shown.replace(star, 1, std::to_string(taps_));
    text->SetText(shown);
  }
}

platform::Routine DemoCounter::Celebrate() {
  co_await platform::Wait(trophyDelay);
  if (auto* t = trophy.Get()) t->SetActive(true);
}

}  // namespace demo
