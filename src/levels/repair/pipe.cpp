/*
 * Adds a leaking valve to the shared breaking and mending. GetBroken picks currentValve, and
 * MarkPlace, ProcessRepairing and GetRepaired then work on that valve until the next breakdown
 * picks again.
 */
#include "levels/repair/pipe.h"

#include "levels/repair/repair_man.h"

#include "platform/object.h"
#include "platform/world.h"

namespace levels {

// Described here, where the worker's repair behaviour the fields point at is complete.
void Pipe::Describe(platform::TypeBuilder<Pipe>& t) {
  DescribeBase(t);
  t.Field("rotateSpeed", &Pipe::rotateSpeed);
  t.Field("valves", &Pipe::valves);
  t.Field("lastValveIndex", &Pipe::lastValveIndex);
}

KUCHEH_COMPONENT(Pipe);

void Pipe::OnStarted() {
  // The smoke goes off before Engine::OnStarted, which may break the pipe at once for the
  // tutorial; the other way round would hide that leak.
  for (const Valve& valve : valves) {
    if (auto* smoke = valve.smoke.Get()) smoke->SetActive(false);
  }
  Engine::OnStarted();
}

const Pipe::Valve* Pipe::Current() const {
  if (currentValve < 0 || currentValve >= static_cast<int32_t>(valves.size())) return nullptr;
  return &valves[currentValve];
}

platform::Object* Pipe::MarkPlace() const {
  const Valve* valve = Current();
  return valve ? valve->indicatorPosition.Get() : nullptr;
}

int32_t Pipe::DrawValve() {
  const int32_t count = static_cast<int32_t>(valves.size());
  if (count < 2) return 0;
  // With three valves and the last leak at 1, a drawn 1 is thrown away and 0 or 2 ends the loop.
  int32_t index = lastValveIndex;
  while (index == lastValveIndex) index = world().random().Range(0, count);
  return index;
}

void Pipe::GetBroken() {
  // Tested before BreakDown, so a pipe without valves is never counted as broken.
  if (valves.empty() || !BreakDown()) return;
  lastValveIndex = DrawValve();
  currentValve = lastValveIndex;
  if (auto* smoke = valves[currentValve].smoke.Get()) smoke->SetActive(true);
}

void Pipe::GetRepaired() {
  if (!Mend()) return;
  if (const Valve* valve = Current()) {
    if (auto* smoke = valve->smoke.Get()) smoke->SetActive(false);
  }
}

void Pipe::ProcessRepairing(float stepSeconds) {
  const Valve* valve = Current();
  platform::Object* wheel = valve ? valve->valveSpriteTransform.Get() : nullptr;
  if (wheel) wheel->transform().rotation.z += rotateSpeed * stepSeconds;
}

}  // namespace levels
