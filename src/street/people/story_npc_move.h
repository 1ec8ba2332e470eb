#pragma once

// People who step to new places as the story goes on. Each position is an x in the street and
// the story event that sends the person there:
//   - When the stepper starts or is switched on, 0.1 s later, the person stands at the last
//     position whose event has been raised (a jump, facing the way of the jump). None: it stays
//     where the scene put it. Story_NPC_Move does this once, Story_NPC_Move2 on every activation.
//   - Each new event the story raises moves it on by at most one position: when the next
//     position's event is there, it walks to it (m_speed seconds a world unit) from wherever it
//     stands, facing the way it goes, with "Walk" on.
//   - Story_NPC_Move2 faces its position's way on arrival (FrontIsRight) and raises the
//     position's EndEvent once, when it is not raised yet.
// A stepper hears only new events while it is active; the story's replay of earlier ones at the
// street's start is what the first placement reads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace street {

// What the two steppers share; Position is their position record.
template <typename Position>
class NpcStepper : public platform::Component {
 public:
  platform::ObjectRef m_transform;  // the body; this object when not set
  platform::ComponentRef<platform::Animator> m_animator;
  float m_speed = 0.5f;
  std::vector<Position> Positions;
  int32_t currentPosition = -1;
  bool isInited = false;
  bool isLerp = false;
  float startX = 0, endX = 0, lerpT = 0, lerpD = 0, lerpF = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("m_transform", &T::m_transform);
    t.Field("m_animator", &T::m_animator);
    t.Field("m_speed", &T::m_speed);
    t.Field("Positions", &T::Positions);
  }

 protected:
  platform::Object& Body() const;
  void RequestInit();
  void Init();
  void OnNewEvent();
  void StartWalk(const Position& to);
  void SetWalk(bool walk);
  // Move2's extras; nothing for Move.
  virtual bool InitEveryActivation() const { return false; }
  virtual void Placed(const Position&) {}
  virtual void Walking() {}
  virtual void Arrived(const Position&) {}

  platform::Connection added_, updated_, started_;
  platform::TimerHandle init_;
  bool initRequested_ = false;
};

struct NpcPosition {
  float X = 0;
  std::string Event;
  static void Describe(platform::FieldList<NpcPosition>& f) {
    f.Field("X", &NpcPosition::X);
    f.Field("Event", &NpcPosition::Event);
  }
};

struct NpcPosition2 {
  float X = 0;
  std::string Event;
  std::string EndEvent;
  bool FrontIsRight = true;
  static void Describe(platform::FieldList<NpcPosition2>& f) {
    f.Field("X", &NpcPosition2::X);
    f.Field("Event", &NpcPosition2::Event);
    f.Field("EndEvent", &NpcPosition2::EndEvent);
    f.Field("FrontIsRight", &NpcPosition2::FrontIsRight);
  }
};

class Story_NPC_Move : public NpcStepper<NpcPosition> {
 public:
  using Position = NpcPosition;
  static void Describe(platform::TypeBuilder<Story_NPC_Move>& t) { DescribeBase(t); }
};

class Story_NPC_Move2 : public NpcStepper<NpcPosition2> {
 public:
  using Position = NpcPosition2;
  bool lerpFrontIsRight = true;
  static void Describe(platform::TypeBuilder<Story_NPC_Move2>& t) { DescribeBase(t); }

 protected:
  bool InitEveryActivation() const override { return true; }
  void Placed(const Position& p) override;
  void Walking() override;
  void Arrived(const Position& p) override;
};

}  // namespace street
