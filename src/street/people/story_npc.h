#pragma once

// A person of the story standing in the street: Javad behind his counter, Farid at the
// cafe-net's door, the boys by the bench... Each is a named body (`Name`, the same as the
// template it comes from, Person_<Name>) whose sprite plays animators/StreetPerson:
//   "Walk"  bool   walking (set by whatever moves the body: the steppers, the follower, an actor)
//   "Run"   bool   running (the follower, when the one it follows runs)
//   "Talk"  bool   while a conversation shows a line of this person's (its cast name `Speaker`)
//   "Ratio" float  an actor's pace
// Its facing is the sign of its body's x scale (positive: facing right).
//
// Turning: LookAtPlayer(x) faces the person towards x, LookNormal() turns it back to the way it
// faced before. Zones turn their job's person (`Npc`, by name) towards Reza for a conversation
// or a purchase and back when the job ends. With InUpdate it faces Reza every frame.
//
// Scenes move people by name (the operations below, from action lists and animation events, or
// `FindPerson` from code): Show, Hide, WalkTo, Face. A walk goes at `WalkSpeed` world units per
// second straight to its x; `WalkTo(x, arrived)` calls back on arrival. See
// docs/architecture.md, "People in the street".
//
// States for scripts: person.<Name>.x, .right, .walking, .talking, .looking, .shown of the person
// of that name that FindPerson finds (the one in the environment shown), null when none.

#include <functional>
#include <string>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace platform {
class World;
}

namespace street {

class Story_NPC : public platform::Component {
 public:
  platform::ObjectRef MyTransform;  // the body; this object when not set
  float Normal = 1;                 // the x scale that faces right
  bool InUpdate = false;
  platform::Vec3 normalLook;
  std::string Name;
  std::string Speaker;  // the conversation cast name of this person; Name when empty
  platform::ComponentRef<platform::Animator> _animator;
  float WalkSpeed = 1.6f;

  platform::Object& Body() const;
  void LookAtPlayer(float x);
  void LookNormal();
  bool looking() const { return looking_; }
  bool facingRight() const;
  void Face(bool right);
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  void SetShown(bool shown);
  // Walks straight to x; `arrived` runs once there (not when the walk is cut short by another).
  void WalkTo(float x, std::function<void()> arrived);
  void WalkToX(float x) { WalkTo(x, {}); }
  void StopWalking();
  bool walking() const { return walking_; }
  bool talking() const { return talking_; }

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<Story_NPC>& t) {
    t.Field("MyTransform", &Story_NPC::MyTransform);
    t.Field("Normal", &Story_NPC::Normal);
    t.Field("InUpdate", &Story_NPC::InUpdate);
    t.Field("Name", &Story_NPC::Name);
    t.Field("Speaker", &Story_NPC::Speaker);
    t.Field("_animator", &Story_NPC::_animator);
    t.Field("WalkSpeed", &Story_NPC::WalkSpeed);
    t.Operation("LookAtPlayer", &Story_NPC::LookAtPlayer);
    t.Operation("LookNormal", &Story_NPC::LookNormal);
    t.Operation("Face", &Story_NPC::Face);
    t.Operation("Show", &Story_NPC::Show);
    t.Operation("Hide", &Story_NPC::Hide);
    t.Operation("WalkTo", &Story_NPC::WalkToX);
    t.Operation("StopWalking", &Story_NPC::StopWalking);
  }

 private:
  void SetTalk(bool talk);
  bool looking_ = false;
  bool walking_ = false;
  bool talking_ = false;
  float walkStart_ = 0, walkEnd_ = 0, walkT_ = 0, walkD_ = 0;
  std::function<void()> arrived_;
};

// The person named `name` (Story_NPC::Name, matched exactly): one on an active object first,
// else one switched off; null when there is none.
Story_NPC* FindPerson(const platform::World& world, std::string_view name);

// A new body of the person `name` (the template Person_<name>) under `parent`, at `local`; null
// (and a log line) when there is no such template.
platform::Object* PlacePerson(platform::World& world, std::string_view name, platform::Object* parent,
                              platform::Vec3 local);

// Turns the body to face right (positive x scale) or left, keeping its size.
void FaceBody(platform::Object& body, bool right);

// Moves the body to world x, leaving its y and z.
void SetWorldX(platform::Object& body, float x);

// The current x of the story character; false when the street has none.
bool StoryCharacterX(float& x);

}  // namespace street
