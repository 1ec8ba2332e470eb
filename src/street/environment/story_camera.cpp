/*
 * Moves a rig toward a wanted place each frame and eases the camera's orthographic size toward the
 * profile's zoom. Wanted builds that place from the target's position, the profile's offset and
 * the current environment's limits; OnFrame eases to it, while FixPos jumps. Width and height stay
 * zero until Measure has found a camera, and both ClampX and IsInCamera depend on them.
 */
#include "street/environment/story_camera.h"

#include <algorithm>
#include <array>

#include "platform/object.h"
#include "platform/world.h"
#include "street/environment/story_env_manager.h"
#include "street/movement/story_character_move.h"

std::span<const char* const> platform::EnumNames<street::Story_Camera::Target>::Get() {
  static constexpr std::array<const char*, 2> kNames{"Sky", "Character"};
  return kNames;
}

namespace street {

KUCHEH_COMPONENT(Story_Camera);

void Story_Camera::OnCreated() {
  StreetParts::Register(&link_);
  world().states().Register("camera.x", [this] { return platform::Json(static_cast<double>(Rig().WorldPosition().x)); },
                            this);
}

// The state's callback captures this and the link refers to it, so both have to go before the
// component does.
void Story_Camera::OnDestroyed() {
  StreetParts::Unregister(&link_);
  world().states().Unregister("camera.x", this);
}

void Story_Camera::OnStarted() { Init(); }

platform::Object& Story_Camera::Rig() const {
  if (platform::Object* rig = Camera.Get()) return *rig;
  return object();
}

// A call that finds no camera leaves measured_ false, so a later one can try again. An
// orthographicSize of 5 at aspect 1.6 gives height 10 and width 16.
void Story_Camera::Measure() {
  if (measured_) return;
  platform::Camera* camera = MyCamera.Get();
  if (!camera) return;
  height = 2 * camera->orthographicSize;
  width = height * camera->aspect();
  measured_ = true;
}

platform::Object* Story_Camera::Character() const {
  if (platform::Object* o = CharacterPos.Get()) return o;
  if (const Story_CharacterMove* move = world().FindComponent<Story_CharacterMove>()) {
    if (const CharacterBase* body = move->MyDriver.Get()) return &body->Body();
  }
  return nullptr;
}

platform::Object* Story_Camera::GetTarget() const {
  platform::Object* target = nullptr;
  switch (_currentTarget) {
    case Target::Character:
      target = Character();
      break;
    case Target::Sky:
      target = SkyPos.Get();
      break;
  }
  // The rig stands in for a missing target, so the result is never null and TargetPosition can use
  // it unchecked.
  return target ? target : &Rig();
}

platform::Vec3 Story_Camera::TargetPosition() const {
  // GetTarget can only return an object, so the point SkyRise above the character has to be worked
  // out here.
  if (_currentTarget == Target::Sky && !SkyPos.Get()) {
    if (const platform::Object* character = Character()) return character->WorldPosition() + platform::Vec3{0, SkyRise, 0};
  }
  return GetTarget()->WorldPosition();
}

Story_Camera::Profile Story_Camera::GetCurrentProfile() const {
  // An index outside the list, as with empty Profiles, gives the default offset and the camera's
  // present size, which leaves the zoom as it is.
  if (CurrentProfile < 0 || static_cast<size_t>(CurrentProfile) >= Profiles.size()) {
    Profile unchanged;
    if (const platform::Camera* camera = MyCamera.Get()) unchanged.Zoom = camera->orthographicSize;
    return unchanged;
  }
  return Profiles[static_cast<size_t>(CurrentProfile)];
}

float Story_Camera::ClampX(float x) const {
  const Story_EnvManager* envs = Story_EnvManager::Instance();
  const Story_Env* env = envs ? envs->GetEnv() : nullptr;
  if (!env) return x;
  // With limits -10 and 10 and a width of 16, a wanted x of 5 would show up to 13, so it becomes
  // 10 - 8 = 2.
  if (x + width / 2 > env->RightLimit) x = env->RightLimit - width / 2;
  // Checked second, so an environment narrower than the view shows from its left edge.
  if (x - width / 2 < env->LeftLimit) x = env->LeftLimit + width / 2;
  return x;
}

platform::Vec3 Story_Camera::Wanted() const {
  platform::Vec3 wanted = TargetPosition() + GetCurrentProfile().Offset;
  // Clamped after the offset is added, so a profile's offset cannot push the view past the limits.
  wanted.x = ClampX(wanted.x);
  return wanted;
}

void Story_Camera::Init() {
  Measure();
  // Read before FixPos, which overwrites the size with the profile's zoom.
  if (const platform::Camera* camera = MyCamera.Get()) currentFOV = camera->orthographicSize;
  FixPos();
}

void Story_Camera::FixPos() {
  Measure();
  Rig().SetWorldPosition(Wanted());
  if (platform::Camera* camera = MyCamera.Get()) camera->orthographicSize = GetCurrentProfile().Zoom;
}

void Story_Camera::Switch() { _currentTarget = _currentTarget == Target::Character ? Target::Sky : Target::Character; }

// Changes only the index, so OnFrame eases to the new profile, whereas SetProfile jumps. Stepping
// past the last profile wraps to 0.
void Story_Camera::ChangePorfile() {
  ++CurrentProfile;
  if (CurrentProfile >= static_cast<int32_t>(Profiles.size())) CurrentProfile = 0;
}

void Story_Camera::SetProfile(int32_t index) {
  CurrentProfile = index;
  FixPos();
}

bool Story_Camera::IsInCamera(platform::Vec3 pos) const {
  const platform::Vec3 at = Rig().WorldPosition();
  return pos.x >= at.x - width / 2 && pos.x <= at.x + width / 2 && pos.y >= at.y - height / 2 &&
         pos.y <= at.y + height / 2;
}

void Story_Camera::OnFrame() {
  const float dt = static_cast<float>(world().clock().frameTime());
  platform::Object& rig = Rig();
  const platform::Vec3 from = rig.WorldPosition();
  const platform::Vec3 to = Wanted();
  // The cap at 1 stops a long frame from overshooting: at FollowSpeed 4, 0.05 s covers 0.2 of the
  // remaining way, and 0.3 s covers all of it.
  const float follow = std::clamp(FollowSpeed * dt, 0.0f, 1.0f);
  rig.SetWorldPosition(from + (to - from) * follow);
  if (platform::Camera* camera = MyCamera.Get()) {
    const float zoom = std::clamp(ZoomSpeed * dt, 0.0f, 1.0f);
    camera->orthographicSize += (GetCurrentProfile().Zoom - camera->orthographicSize) * zoom;
  }
}

}  // namespace street
