/*
 * Moves a tank between its working and broken looks. GetBroken and GetRepaired let the Engine base
 * decide whether the state changes, and on a true answer hand Show the angle range to use, so
 * needle, animator flag and red sprite are switched together.
 */
#include "levels/repair/tank.h"

#include "levels/repair/repair_man.h"

#include "platform/object.h"
#include "platform/world.h"

namespace levels {

// Described here, where the worker's repair behaviour the fields point at is complete.
void Tank::Describe(platform::TypeBuilder<Tank>& t) {
  DescribeBase(t);
  t.Field("tankNeedle", &Tank::tankNeedle);
  t.Field("needleAnimator", &Tank::needleAnimator);
  t.Field("redSprite", &Tank::redSprite);
  t.Field("minGreenRange", &Tank::minGreenRange);
  t.Field("maxGreenRange", &Tank::maxGreenRange);
  t.Field("minRedRange", &Tank::minRedRange);
  t.Field("maxRedRange", &Tank::maxRedRange);
}

KUCHEH_COMPONENT(Tank);

void Tank::Show(bool broken, float minAngle, float maxAngle) {
  if (platform::Object* needle = tankNeedle.Get()) {
    // Only z is written, with a fresh random angle; with the default red range a break lands
    // between 110 and 165.
    needle->transform().rotation.z = world().random().Range(minAngle, maxAngle);
  }
  if (auto* animator = needleAnimator.Get()) animator->SetBool("IsBroken", broken);
  if (platform::Object* red = redSprite.Get()) red->SetActive(broken);
}

void Tank::GetBroken() {
  if (BreakDown()) Show(true, minRedRange, maxRedRange);
}

void Tank::GetRepaired() {
  if (Mend()) Show(false, minGreenRange, maxGreenRange);
}

}  // namespace levels
