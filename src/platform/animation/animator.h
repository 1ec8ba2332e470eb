#pragma once

// Plays an animator controller (assets/animators/<controller>.json) on its object: keeps the
// parameter values, the current state and its time, moves the property tracks and calls the
// state's events on this object. The animator system advances every active animator once a
// frame, in the animate phase, by game time (or real time with `updateInUnscaledTime`).
//
// Switching the animator off forgets where it was: its parameters go back to their defaults
// and it starts again in the default state when it is switched on (objects replay their
// appearance by being switched off and on). Values set while it is off are kept for the next
// start.
//
// Broken content (a missing or wrong controller, an unknown parameter or state) is logged once,
// naming the controller file, and the animator then does nothing about it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace platform {

// Arguments of the parameter operations scene data calls ({"name": "Show", "value": true}).
struct AnimatorBoolArgument {
  std::string name;
  bool value = false;
  static void Describe(FieldList<AnimatorBoolArgument>& f) {
    f.Field("name", &AnimatorBoolArgument::name);
    f.Field("value", &AnimatorBoolArgument::value);
  }
};
struct AnimatorFloatArgument {
  std::string name;
  float value = 0;
  static void Describe(FieldList<AnimatorFloatArgument>& f) {
    f.Field("name", &AnimatorFloatArgument::name);
    f.Field("value", &AnimatorFloatArgument::value);
  }
};
struct AnimatorIntArgument {
  std::string name;
  int value = 0;
  static void Describe(FieldList<AnimatorIntArgument>& f) {
    f.Field("name", &AnimatorIntArgument::name);
    f.Field("value", &AnimatorIntArgument::value);
  }
};

class Animator : public Component {
 public:
  std::string controller;  // data asset path, "animators/BlackPage"
  bool updateInUnscaledTime = false;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether a trigger is set and not yet used by a transition.
  bool IsTriggerSet(std::string_view name);

  // Jumps to the state at its start; the next advance plays it from there.
  void Play(std::string_view stateName);
  // "" while there is no usable controller.
  std::string currentStateName();
  bool IsInState(std::string_view stateName) { return currentStateName() == stateName; }
  // Seconds played in the current state divided by its duration; counts on past 1 for states
  // that have ended or looped (a state of no length reads 1).
  double normalizedTime();

  // One step of the state machine: a transition if one is due, then `seconds` of play (scaled by
  // the state's speed), the tracks set and the events crossed called.
  void Advance(double seconds);

  // The controller in use; null when it could not be loaded.
  const AnimatorController* controllerData();

  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(TypeBuilder<Animator>& t) {
    t.AssetField("controller", &Animator::controller, {".json"});
    t.Field("updateInUnscaledTime", &Animator::updateInUnscaledTime);
    t.Operation("SetBool", &Animator::SetBoolOperation);
    t.Operation("SetFloat", &Animator::SetFloatOperation);
    t.Operation("SetInteger", &Animator::SetIntegerOperation);
    t.Operation("SetTrigger", &Animator::SetTriggerOperation);
    t.Operation("ResetTrigger", &Animator::ResetTriggerOperation);
    t.Operation("Play", &Animator::PlayOperation);
  }

 private:
  void SetBoolOperation(const AnimatorBoolArgument& a) { SetBool(a.name, a.value); }
  void SetFloatOperation(const AnimatorFloatArgument& a) { SetFloat(a.name, a.value); }
  void SetIntegerOperation(const AnimatorIntArgument& a) { SetInteger(a.name, a.value); }
  void SetTriggerOperation(const std::string& name) { SetTrigger(name); }
  void ResetTriggerOperation(const std::string& name) { ResetTrigger(name); }
  void PlayOperation(const std::string& state) { Play(state); }

  bool Ready();
  // The parameter's index when it exists with the wanted kind; -1 (reported once) otherwise.
  int Parameter(std::string_view name, ParameterKind kind, bool numeric = false);
  void ResetParameters();
  void Enter(int state);
  bool TryTransition();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ApplyTracks(const AnimatorState& state, double time);
  void CollectEvents(const AnimatorState& state, double from, double to, bool includeFrom,
                     std::vector<const AnimationEvent*>& out) const;
  // Logs a content problem once per animator and message.
  void Report(const std::string& what);

  std::string loadedPath_;
  bool loadTried_ = false;
  std::shared_ptr<const AnimatorController> data_;
  std::vector<double> values_;
  int state_ = -1;
  double clipTime_ = 0;  // position inside the state's clip
  double elapsed_ = 0;   // played since the state was entered
  bool fresh_ = false;   // entered and not advanced yet: events at its very start are still due
  uint64_t generation_ = 0;  // counts state entries, so events notice a jump made from inside them
  std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
