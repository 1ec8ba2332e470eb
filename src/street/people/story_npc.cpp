/*
 * Turns a person of the street, walks it along x, keeps its Walk and Talk flags in step and
 * answers scripts about its state. WalkTo only records a start, an end and a duration; OnFrame
 * then carries the walk on, turns the person to the story character when InUpdate is set, and
 * settles the talk pose, in that order. Movement and facing go to Body(), which may be another
 * object than the one holding the component. A look saves the scale it replaces; Face and WalkTo
 * drop that save.
 */
#include "street/people/story_npc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "conversation/conversation_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/controller/street_parts.h"

namespace street {

KUCHEH_COMPONENT(Story_NPC);

void FaceBody(platform::Object& body, bool right) {
  float& sx = body.transform().scale.x;
  // The absolute value comes first, so a repeated call changes nothing: -0.3 becomes 0.3 for right
  // and stays -0.3 for left.
  sx = right ? std::abs(sx) : -std::abs(sx);
}

void SetWorldX(platform::Object& body, float x) {
  platform::Vec3 p = body.WorldPosition();
  p.x = x;
  body.SetWorldPosition(p);
}

bool StoryCharacterX(float& x) {
  StoryCharacter* character = StreetParts::Character();
  if (!character) return false;
  x = character->Body().WorldPosition().x;
  return true;
}

platform::Object& Story_NPC::Body() const {
  if (platform::Object* body = MyTransform.Get()) return *body;
  return object();
}

bool Story_NPC::facingRight() const { return Body().transform().scale.x > 0; }

// Turning twice before turning back keeps the first way it faced: a purchase whose seller turns
// for the page and again for its talk still ends facing as before.
void Story_NPC::LookAtPlayer(float x) {
  platform::Object& body = Body();
  if (!looking_) normalLook = body.transform().scale;
  looking_ = true;
  // Sets plus or minus Normal whatever the present size, and counts an equal x as left: with
  // Normal 0.5, a body at 3 gets 0.5 for x 5 and -0.5 for x 3.
  body.transform().scale.x = body.WorldPosition().x < x ? Normal : -Normal;
}

void Story_NPC::LookNormal() {
  if (!looking_) return;
  looking_ = false;
  Body().transform().scale = normalLook;
}

void Story_NPC::Face(bool right) {
  // Forgets the saved look, so a later LookNormal leaves this facing alone.
  looking_ = false;
  FaceBody(Body(), right);
}

void Story_NPC::SetShown(bool shown) { Body().SetActive(shown); }

void Story_NPC::WalkTo(float x, std::function<void()> arrived) {
  platform::Object& body = Body();
  walkStart_ = body.WorldPosition().x;
  walkEnd_ = x;
  walkT_ = 0;
  // 4 units at 1.6 a second take 2.5 s. A speed of zero or less, or a walk to the present x, gives
  // 0, and the next frame arrives.
  walkD_ = WalkSpeed > 0 ? std::abs(walkEnd_ - walkStart_) / WalkSpeed : 0;
  arrived_ = std::move(arrived);
  walking_ = true;
  looking_ = false;
  if (walkEnd_ != walkStart_) FaceBody(body, walkEnd_ > walkStart_);
  if (platform::Animator* a = _animator.Get()) a->SetBool("Walk", true);
}

void Story_NPC::StopWalking() {
  if (!walking_) return;
  walking_ = false;
  // The body stays where it stands, and the arrival callback is dropped without being run.
  arrived_ = nullptr;
  if (platform::Animator* a = _animator.Get()) a->SetBool("Walk", false);
}

void Story_NPC::SetTalk(bool talk) {
  if (talk == talking_) return;
  talking_ = talk;
  if (platform::Animator* a = _animator.Get()) a->SetBool("Talk", talk);
}

void Story_NPC::OnCreated() {
  if (Name.empty()) return;
  // One reader per name and value, whichever body registers it: it reads the body shown now.
  const std::string name = Name;
  platform::World& w = world();
  using Read = platform::Json (*)(Story_NPC&);
  const std::pair<const char*, Read> values[] = {
      {"x", [](Story_NPC& n) { return platform::Json(static_cast<double>(n.Body().WorldPosition().x)); }},
      {"right", [](Story_NPC& n) { return platform::Json(n.facingRight()); }},
      // Whatever walks it: a scene, a stepper, a follower, an actor.
      {"walking", [](Story_NPC& n) {
         platform::Animator* a = n._animator.Get();
         return platform::Json(n.walking() || (a && a->GetBool("Walk")));
       }},
      {"talking", [](Story_NPC& n) { return platform::Json(n.talking()); }},
      {"looking", [](Story_NPC& n) { return platform::Json(n.looking()); }},
      {"shown", [](Story_NPC& n) { return platform::Json(n.Body().activeInHierarchy()); }},
  };
  for (const auto& [key, read] : values) {
    w.states().Register("person." + name + "." + key, [&w, name, read = read]() -> platform::Json {
      Story_NPC* npc = FindPerson(w, name);
      return npc ? read(*npc) : platform::Json();
    });
  }
}

void Story_NPC::OnFrame() {
  if (walking_) {
    walkT_ += static_cast<float>(world().clock().frameTime());
    // The cap makes the last step land on the end, and the test avoids a division by zero. From 2
    // to 6 in 2.5 s, 1 s gives f 0.4 and x 3.6.
    const float f = walkD_ > 0 ? std::min(walkT_ / walkD_, 1.0f) : 1.0f;
    SetWorldX(Body(), walkStart_ + f * (walkEnd_ - walkStart_));
    if (f >= 1) {
      walking_ = false;
      if (platform::Animator* a = _animator.Get()) a->SetBool("Walk", false);
      // Taken out and cleared before the call, so that a callback which starts another WalkTo
      // keeps the new walk and its own callback.
      auto arrived = std::move(arrived_);
      arrived_ = nullptr;
      if (arrived) arrived();
    }
  }
  if (InUpdate) {
    float x = 0;
    // Comes after the walk, so with InUpdate a walking person faces the story character and not
    // the way it goes.
    if (StoryCharacterX(x)) LookAtPlayer(x);
  }
  // The talk pose while the conversation shows one of this person's lines.
  const std::string& speaker = Speaker.empty() ? Name : Speaker;
  bool talk = false;
  if (!speaker.empty()) {
    if (conversation::ConversationSystem* system = conversation::ConversationSystem::Instance()) {
      talk = system->IsPlaying && system->currentSpeaker() == speaker;
    }
  }
  SetTalk(talk);
}

void Story_NPC::OnDisabled() {
  // A body switched off stands where it was when it comes back; the pose starts over.
  walking_ = false;
  arrived_ = nullptr;
  // SetTalk ignores an unchanged value; cleared here, it sets Talk again if a line is showing on
  // return.
  talking_ = false;
}

Story_NPC* FindPerson(const platform::World& world, std::string_view name) {
  for (Story_NPC* npc : world.FindComponents<Story_NPC>()) {
    if (npc->Name == name) return npc;
  }
  for (Story_NPC* npc : world.FindComponents<Story_NPC>(true)) {
    if (npc->Name == name) return npc;
  }
  return nullptr;
}

platform::Object* PlacePerson(platform::World& world, std::string_view name, platform::Object* parent,
                              platform::Vec3 local) {
  const std::string templateName = "Person_" + std::string(name);
  platform::Object* body = world.Instantiate(templateName, parent);
  if (!body) {
    platform::Log("street: no person template " + templateName);
    return nullptr;
  }
  body->transform().position = local;
  return body;
}

}  // namespace street
