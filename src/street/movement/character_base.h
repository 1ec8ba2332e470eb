#pragma once

// The story character's visible body: a set of avatars that can stand in for one another (the
// street clothes, the prison uniform, ...), each with its own animator. One is shown at a time.
// The body's x position is the character's position and its x scale (+1 or -1) the way it faces.
//
// The avatars' animators react to these parameters, which the movement sets:
//   "WalkSpeed" float  the walking speed, when the character is placed
//   "Run"       bool   running, every frame
//   "Walk"      bool   actually moving, every frame
//   "FrontIsLeft" bool false while the right direction is held (current avatar)
//   "Sad"       bool   the sad state
//   "Dig"       bool   the digging pose

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace street {

class CharacterBase : public platform::Component {
 public:
  struct Avatar {
    platform::ObjectRef Obj;
    platform::ComponentRef<platform::Animator> Animator;
    static void Describe(platform::FieldList<Avatar>& f) {
      f.Field("Obj", &Avatar::Obj);
      f.Field("Animator", &Avatar::Animator);
    }
  };

  platform::ObjectRef MyTransform;  // the body; this object when not set
  platform::ObjectRef MyObject;     // the body's root object; this object when not set
  std::vector<Avatar> Avatars;
  int32_t CurrentAvatar = 0;
  float StepValue = 2.5f;
  float RunStepValue = 6;
  bool isSad = false;
  bool isMove = false;
  platform::Vec3 moveDirection;

  platform::Object& Body() const;
  // The animator of the shown avatar; null when the index is outside the list.
  platform::Animator* MyAnimator() const;
  void SetAvatar(int32_t index);
  void SetSad(bool sad);
  void Spawn(platform::Vec3 pos);
  // Puts the body under `parent` at its origin, unturned.
  void SetParent(platform::Object* parent);

  // The same parameter on every avatar.
  void SetBoolAll(std::string_view name, bool value);
  void SetFloatAll(std::string_view name, float value);

  static void Describe(platform::TypeBuilder<CharacterBase>& t) {
    t.Field("MyTransform", &CharacterBase::MyTransform);
    t.Field("MyObject", &CharacterBase::MyObject);
    t.Field("Avatars", &CharacterBase::Avatars);
    t.Field("CurrentAvatar", &CharacterBase::CurrentAvatar);
    t.Field("StepValue", &CharacterBase::StepValue);
    t.Field("RunStepValue", &CharacterBase::RunStepValue);
    t.Field("isSad", &CharacterBase::isSad);
    t.Operation("SetAvatar", &CharacterBase::SetAvatar);
    t.Operation("SetSad", &CharacterBase::SetSad);
  }
};

}  // namespace street
