/*
 * Keeps the avatars interchangeable by writing parameters to the animators of all of them, while
 * MyAnimator gives just the one at CurrentAvatar. Placement goes through Body, which falls back to
 * this object when MyTransform gives none.
 */
#include "street/movement/character_base.h"

#include "platform/object.h"
#include "platform/world.h"

namespace street {

KUCHEH_COMPONENT(CharacterBase);

platform::Object& CharacterBase::Body() const {
  if (platform::Object* body = MyTransform.Get()) return *body;
  return object();
}

platform::Animator* CharacterBase::MyAnimator() const {
  if (CurrentAvatar < 0 || static_cast<size_t>(CurrentAvatar) >= Avatars.size()) return nullptr;
  return Avatars[static_cast<size_t>(CurrentAvatar)].Animator.Get();
}

void CharacterBase::SetAvatar(int32_t index) {
  // Stored unchecked: an index outside the list hides every avatar, and MyAnimator then returns
  // null.
  CurrentAvatar = index;
  for (size_t i = 0; i < Avatars.size(); ++i) {
    if (platform::Object* o = Avatars[i].Obj.Get()) o->SetActive(static_cast<int32_t>(i) == index);
  }
  // A freshly shown animator starts over: give it the states the body is in.
  SetBoolAll("Sad", isSad);
}

void CharacterBase::SetSad(bool sad) {
  isSad = sad;
  SetBoolAll("Sad", sad);
}

void CharacterBase::Spawn(platform::Vec3 pos) {
  // Placed before it is activated, so whatever runs on activation finds the new position.
  Body().SetWorldPosition(pos);
  if (platform::Object* root = MyObject.Get()) {
    root->SetActive(true);
  } else {
    object().SetActive(true);
  }
}

void CharacterBase::SetParent(platform::Object* parent) {
  platform::Object& body = Body();
  body.SetParent(parent);
  // Zeroed after the attachment, so the values count from the new parent. Scale is not reset here;
  // its x sign carries the facing.
  body.transform().position = {};
  body.transform().rotation = {};
}

void CharacterBase::SetBoolAll(std::string_view name, bool value) {
  for (const Avatar& a : Avatars) {
    if (platform::Animator* animator = a.Animator.Get()) animator->SetBool(name, value);
  }
}

void CharacterBase::SetFloatAll(std::string_view name, float value) {
  for (const Avatar& a : Avatars) {
    if (platform::Animator* animator = a.Animator.Get()) animator->SetFloat(name, value);
  }
}

}  // namespace street
