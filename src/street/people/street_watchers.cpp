/*
 * Lets three street components react to what happens around them. CCam and SadArea wait for
 * collider enter and exit calls and act only on the player's. CCam keeps the result as state and
 * eases its head by it each frame, while SadArea passes it straight to the story controller's
 * effect and to the character. StreetMatches is told nothing and looks through its list again each
 * frame.
 */
#include "street/people/street_watchers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/world.h"
#include "street/controller/bw_effect.h"
#include "street/controller/story_gameplay.h"
#include "street/controller/street_parts.h"
#include "street/environment/street_scenery.h"
#include "street/movement/character_base.h"

namespace street {

KUCHEH_COMPONENT(CCam);
KUCHEH_COMPONENT(SadArea);
KUCHEH_COMPONENT(StreetMatches);

namespace {
constexpr float kTurnRate = 3;

// The shortest way from one angle to another, in degrees.
float AngleBetween(float from, float to) {
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
  // is enough: from 350 to 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// The registered character comes first; the search through the world covers a street where none is
// registered.
CharacterBase* TheCharacter(const platform::World& world) {
  StoryCharacter* character = StreetParts::Character();
  if (!character) return world.FindComponent<CharacterBase>();
  return character->Body().GetComponent<CharacterBase>();
}
}  // namespace

float CCam::AimAngle() const {
  const platform::Object* target = isLook ? _target.Get() : nullptr;
  if (!target) {
    const platform::Object* org = _org.Get();
    return org ? org->transform().rotation.z : 0;
  }
  const platform::Object* from = _fake.Get() ? _fake.Get() : _cam.Get();
  if (!from) return 0;
  const platform::Vec3 d = target->WorldPosition() + _offset - from->WorldPosition();
  return std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
}

void CCam::OnFrame() {
  platform::Object* head = _cam.Get();
  if (!head) return;
  float& z = head->transform().rotation.z;
  // At 1/60 s a frame f is 0.05, so a gap of 40 degrees closes by 2; above a third of a second the
  // clamp stops the head at the aim instead of past it.
  const float f = std::clamp(kTurnRate * static_cast<float>(world().clock().frameTime()), 0.0f, 1.0f);
  z += AngleBetween(z, AimAngle()) * f;
}

void CCam::OnTriggerEntered(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  _target = platform::ObjectRef(&other.object());
  isLook = true;
  if (platform::Animator* a = _light.Get()) a->SetBool("Active", true);
}

void CCam::OnTriggerExited(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  isLook = false;
  _target = platform::ObjectRef();
  if (platform::Animator* a = _light.Get()) a->SetBool("Active", false);
}

void SadArea::OnTriggerEntered(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  if (Story_GamePlay* story = Story_GamePlay::Instance()) {
    if (BWEffect* effect = story->BEffect.Get()) effect->SetValue(1);
  }
  if (CharacterBase* character = TheCharacter(world())) character->SetSad(true);
  if (!isPlayed) {
    isPlayed = true;
    if (platform::AudioPlayer* music = _music.Get()) music->Play();
  }
}

void SadArea::OnTriggerExited(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  if (Story_GamePlay* story = Story_GamePlay::Instance()) {
    if (BWEffect* effect = story->BEffect.Get()) effect->SetValue(0);
  }
  if (CharacterBase* character = TheCharacter(world())) character->SetSad(false);
}

void StreetMatches::OnFrame() {
  // An empty list, or references that no longer lead to an object, count as no match shown.
  const bool any = std::any_of(Childs.begin(), Childs.end(), [](const platform::ObjectRef& r) {
    const platform::Object* o = r.Get();
    return o && o->activeSelf();
  });
  if (platform::Object* placeholder = NoMatchObj.Get()) placeholder->SetActive(!any);
}

}  // namespace street
