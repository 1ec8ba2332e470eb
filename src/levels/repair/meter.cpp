/*
 * Puts a meter's lights on top of the shared breaking and mending: BreakDown and Mend decide
 * whether the state changes, and ShowLights follows only when they return true.
 */
#include "levels/repair/meter.h"

#include "levels/repair/repair_man.h"

#include "platform/object.h"

namespace levels {

// Described here, where the worker's repair behaviour the fields point at is complete.
void Meter::Describe(platform::TypeBuilder<Meter>& t) {
  DescribeBase(t);
  t.Field("bigGreenLight", &Meter::bigGreenLight);
  t.Field("bigRedLight", &Meter::bigRedLight);
  t.Field("lightsSprite", &Meter::lightsSprite);
  t.AssetField("greenLights", &Meter::greenLights, {""});
  t.AssetField("redLights", &Meter::redLights, {""});
}

KUCHEH_COMPONENT(Meter);

void Meter::ShowLights(bool broken) {
  if (auto* lights = lightsSprite.Get()) lights->SetSprite(broken ? redLights : greenLights);
  if (auto* red = bigRedLight.Get()) red->SetActive(broken);
  if (auto* green = bigGreenLight.Get()) green->SetActive(!broken);
}

void Meter::GetBroken() {
  // When the cap is reached BreakDown returns false and the lights stay as they are.
  if (BreakDown()) ShowLights(true);
}

void Meter::GetRepaired() {
  if (Mend()) ShowLights(false);
}

}  // namespace levels
