#pragma once

// People who wander: an Actor walks where it is told, a little off the mark and at a pace of its
// own each time (so a crowd of them never walks in step), and a Patrol keeps it busy for ever
// with a list of states: walk to a place then wait there (`Loc`), or just wait (`Wait`).
//
// Actor::MoveTo(x, end): the pace is `_speed` × a ratio drawn from 0.8 to 1.5 (the animator's
// "Ratio"), the goal x plus a whole offset from -2 to 1; it faces the goal, walks in a straight
// line with "Walk" on, and calls `end` on arrival. Stop() ends the walk without the call. When
// the actor is created its size is drawn once between MinScale and MaxScale, so two guards of
// one template are not twins.

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/scheduler.h"
#include "platform/type_registry.h"

namespace street {

class Actor : public platform::Component {
 public:
  platform::ObjectRef _transform;  // the body; this object when not set
  float _speed = 1.2f;
  platform::ComponentRef<platform::Animator> _animator;
  float ratio = 1;
  float lt = 0, ld = 0, lf = 0;
  platform::Vec3 start, end;
  bool isMoving = false;
  std::function<void()> _endAction;
  float MinScale = 0.35f;
  float MaxScale = 0.36f;

  void MoveTo(float worldX, std::function<void()> endAction);
  void MoveToX(float worldX) { MoveTo(worldX, {}); }
  void Stop();

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<Actor>& t) {
    t.Field("_transform", &Actor::_transform);
    t.Field("_speed", &Actor::_speed);
    t.Field("_animator", &Actor::_animator);
    t.Field("MinScale", &Actor::MinScale);
    t.Field("MaxScale", &Actor::MaxScale);
    t.Operation("MoveTo", &Actor::MoveToX);
    t.Operation("Stop", &Actor::Stop);
  }

 private:
  platform::Object& Body() const;
};

class Patrol : public platform::Component {
 public:
  struct State {
    enum class Type : int32_t { Wait = 0, Loc = 1 };
    std::string Name;
    Type CurrentType = Type::Wait;
    platform::ObjectRef Loc;
    float WaitTime = 1;
    static void Describe(platform::FieldList<State>& f) {
      f.Field("Name", &State::Name);
      f.Field("CurrentType", &State::CurrentType);
      f.Field("Loc", &State::Loc);
      f.Field("WaitTime", &State::WaitTime);
    }
  };

  platform::ComponentRef<Actor> _actor;
  std::vector<State> States;

  void SetState(const State& state);
  // The state playing now (its name), for tests and scripts.
  const std::string& currentState() const { return current_; }
  bool waiting() const { return wait_.pending(); }

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<Patrol>& t) {
    t.Field("_actor", &Patrol::_actor);
    t.Field("States", &Patrol::States);
  }

 private:
  void Next();
  void Wait(float seconds);
  platform::TimerHandle wait_;
  std::string current_;
  bool started_ = false;
};

}  // namespace street

template <>
struct platform::EnumNames<street::Patrol::State::Type> {
  static std::span<const char* const> Get();
};
