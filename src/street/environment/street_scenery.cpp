/*
 * Turns trigger contacts and rain news into animator flags and object visibility. The trigger
 * handlers first filter with IsPlayer, then go through SetFlag, so other colliders change nothing.
 * Story_SideWalk instead listens to the story controller's signal between being enabled and
 * disabled.
 */
#include "street/environment/street_scenery.h"

#include <cmath>
#include <string>

#include "core/rounding.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "street/controller/story_gameplay.h"

namespace street {

KUCHEH_COMPONENT(Story_SideWalk);
KUCHEH_COMPONENT(Story_FrontObjects);
KUCHEH_COMPONENT(DesignHelper);
KUCHEH_COMPONENT(Story_Doorway);
KUCHEH_COMPONENT(Story_Stature);

bool IsPlayer(const platform::Collider& other) { return other.object().tag() == kPlayerTag; }

namespace {

// An unresolved animator is skipped, so scenery without one still takes trigger events.
// Story::Light reaches this helper as street::SetFlag, which works only inside this source file
// because of the unnamed namespace.
void SetFlag(const platform::ComponentRef<platform::Animator>& animator, const char* name, bool value) {
  if (platform::Animator* a = animator.Get()) a->SetBool(name, value);
}
}  // namespace

void Story_SideWalk::OnEnabled() {
  // Any earlier connection is dropped first, so if no story controller exists now, no old
  // subscription lingers.
  rain_.Disconnect();
  if (Story_GamePlay* story = Story_GamePlay::Instance()) {
    rain_ = story->OnChangeRain.Connect(*this, [this](bool raining) { SetRain(raining); });
  }
}

void Story_SideWalk::SetRain(bool raining) {
  if (platform::Object* drops = _rainDrops.Get()) drops->SetActive(raining);
}

void Story_FrontObjects::OnTriggerEntered(platform::Collider& other) {
  if (IsPlayer(other)) SetFlag(_animator, "Fade", true);
}

void Story_FrontObjects::OnTriggerExited(platform::Collider& other) {
  if (IsPlayer(other)) SetFlag(_animator, "Fade", false);
}

void DesignHelper::Make() {
  for (int p = 1; p <= 73; ++p) {
    // Each step grows by 4.2 percent: p = 1 gives 6.252, logged as 6, and p = 73 gives about
    // 120.9, logged as 121.
    const double value = 6 * std::pow(1.042, p);
    platform::Log(std::to_string(core::RoundHalfToEven(value)));
  }
}

}  // namespace street

namespace Story {

KUCHEH_COMPONENT_NAMED(Light, "Light");

void Light::OnTriggerEntered(platform::Collider& other) {
  // The flag runs opposite to Story_FrontObjects: entering clears it and leaving sets it.
  if (street::IsPlayer(other)) street::SetFlag(_animator, "Show", false);
}

void Light::OnTriggerExited(platform::Collider& other) {
  if (street::IsPlayer(other)) street::SetFlag(_animator, "Show", true);
}

}  // namespace Story
