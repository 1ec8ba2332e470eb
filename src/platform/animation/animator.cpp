/*
 * Steps one object through the states of its controller. Calls that need the controller first go
 * through Ready, which loads it on first use or when its path changes; values_ then runs parallel
 * to the controller's parameters, and state_ is an index into its states, or -1 before one is
 * entered. Advance takes at most one transition, moves the time, sets the tracks and last calls
 * the events it crossed. Entering a state or reloading the controller raises generation_, which is
 * how Advance learns that an event changed what is playing.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animator_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/visual_interfaces.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(Animator);

namespace {
// A frame longer than this many loops of a looping state is cut short; nobody sees the rest.
constexpr int kMaxLoopsPerAdvance = 64;
}  // namespace

// The whole message is the key and is kept for the animator's lifetime, so switching controllers
// away and back does not log it again.
void Animator::Report(const std::string& what) {
  if (!reported_.insert(what).second) return;
  Log("animator on \"" + object().Path() + "\" (controller \"" + controller + ".json\"): " + what);
}

// The path of the last attempt is remembered along with its failure: a controller that did not
// load is not tried again until `controller` names another one.
bool Animator::Ready() {
  if (loadTried_ && loadedPath_ == controller) return data_ != nullptr;
  loadTried_ = true;
  loadedPath_ = controller;
  data_.reset();
  state_ = -1;
  ++generation_;
  if (controller.empty()) {
    Report("no controller is set");
    return false;
  }
  std::string error;
  data_ = LoadAnimatorController(world(), controller, &error);
  if (!data_) {
    Report(error);
    return false;
  }
  ResetParameters();
  return true;
}

const AnimatorController* Animator::controllerData() { return Ready() ? data_.get() : nullptr; }

void Animator::ResetParameters() {
  values_.clear();
  for (const auto& p : data_->parameters) values_.push_back(p.defaultValue);
}

int Animator::Parameter(std::string_view name, ParameterKind kind, bool numeric) {
  if (!Ready()) return -1;
  const int index = data_->FindParameter(name);
  if (index < 0) {
    Report("no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  const ParameterKind actual = data_->parameters[index].kind;
  const bool fits = actual == kind || (numeric && (actual == ParameterKind::Float || actual == ParameterKind::Int));
  if (!fits) {
    Report("parameter \"" + std::string(name) + "\" is a " + ParameterKindName(actual) + ", used as a " +
           ParameterKindName(kind));
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  // Numbers, bools and triggers share one vector of doubles, so ConditionsHold compares them all
  // alike; an int passes through unchanged.
  if (int i = Parameter(name, ParameterKind::Bool); i >= 0) values_[i] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) {
  const int i = Parameter(name, ParameterKind::Bool);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParameterKind::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) {
  const int i = Parameter(name, ParameterKind::Float);
  return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, ParameterKind::Int); i >= 0) values_[i] = value;
}
int Animator::GetInteger(std::string_view name) {
  const int i = Parameter(name, ParameterKind::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterKind::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterKind::Trigger); i >= 0) values_[i] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) {
  const int i = Parameter(name, ParameterKind::Trigger);
  return i >= 0 && values_[i] != 0;
}

void Animator::Play(std::string_view stateName) {
  if (!Ready()) return;
  const int state = data_->FindState(stateName);
  if (state < 0) {
    Report("no state \"" + std::string(stateName) + "\" to play");
    return;
  }
  Enter(state);
}

std::string Animator::currentStateName() {
  if (!Ready()) return "";
  // Asking before the first Advance enters the default state, so a loaded controller has a name to
  // give.
  if (state_ < 0) Enter(data_->defaultState);
  return data_->states[state_].name;
}

double Animator::normalizedTime() {
  if (!Ready() || state_ < 0) return 0;
  const double duration = data_->states[state_].duration;
  // Uses elapsed_, which is not wrapped: 5 s into a looping state of 2 s reads 2.5.
  return duration > 0 ? elapsed_ / duration : 1.0;
}

// Entering the current state again restarts it and still counts as a jump. Parameter values stay
// as they are.
void Animator::Enter(int state) {
  state_ = state;
  clipTime_ = 0;
  elapsed_ = 0;
  fresh_ = true;
  ++generation_;
}

void Animator::OnEnabled() {
  // An animator made in code gets its controller after it is added; it starts on first use then.
  if (controller.empty()) return;
  // Parameters are not reset here, and a state chosen by Play while off is kept.
  if (Ready() && state_ < 0) Enter(data_->defaultState);
}

void Animator::OnDisabled() {
  if (!data_) return;
  ResetParameters();
  state_ = -1;
}

// Every condition must hold; an empty list holds, leaving the exit time alone to decide.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const double v = values_[c.parameter];
    bool holds = false;
    switch (c.test) {
      case ConditionTest::Equals: holds = v == c.value; break;
      case ConditionTest::NotEquals: holds = v != c.value; break;
      case ConditionTest::Greater: holds = v > c.value; break;
      case ConditionTest::Less: holds = v < c.value; break;
      case ConditionTest::TriggerSet: holds = v != 0; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TryTransition() {
  // Transitions from any state come first, then the current state's own, each in file order.
  for (const bool fromAny : {true, false}) {
    for (const auto& t : data_->transitions) {
      if (fromAny != (t.from == AnimatorTransition::kAnyState)) continue;
      if (!fromAny && t.from != state_) continue;
      // Without this, a condition that stays true would restart its own target on every advance.
      if (fromAny && t.to == state_ && !t.toSelf) continue;
      // Loops count: an exit time of 1.5 on a looping state of 2 s is due at 3 s.
      if (t.exitTime && normalizedTime() < *t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only once the whole transition is taken; one waiting on another
      // condition stays set.
      for (const auto& c : t.conditions) {
        if (c.test == ConditionTest::TriggerSet) values_[c.parameter] = 0;
      }
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::CollectEvents(const AnimatorState& state, double from, double to, bool includeFrom,
                             std::vector<const AnimationEvent*>& out) const {
  for (const auto& e : state.events) {
    // The span is open at `from`, so an event on the border of two frames is due in one of them
    // only.
    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) out.push_back(&e);
  }
}

void Animator::ApplyTracks(const AnimatorState& state, double time) {
  for (const auto& track : state.tracks) {
    Object* target = track.target.empty() ? &object() : object().Find(track.target);
    if (!target) {
      Report("state \"" + state.name + "\" animates \"" + track.target + "\", which is not below the animator");
      continue;
    }
    const auto v = track.Sample(time);
    Transform& tr = target->transform();
    switch (track.property) {
      case TrackProperty::Position:
        // With two values z keeps what it had. The `continue` goes on to the next track, past the
        // visual lookup below.
        tr.position = {v[0], v[1], track.width == 3 ? v[2] : tr.position.z};
        continue;
      case TrackProperty::Scale:
        tr.scale = {v[0], v[1], track.width == 3 ? v[2] : tr.scale.z};
        continue;
      case TrackProperty::Rotation:
        if (track.width == 3) tr.rotation = {v[0], v[1], v[2]};
        else tr.rotation.z = v[2];
        continue;
      default:
        break;
    }
    auto* visual = target->GetComponent<AnimatedVisual>();
    if (!visual) {
      Report("state \"" + state.name + "\" animates the picture of \"" + target->Path() + "\", which has none");
      continue;
    }
    if (track.property == TrackProperty::Alpha) visual->SetAlpha(v[0]);
    else if (track.property == TrackProperty::Color) visual->SetColor({v[0], v[1], v[2], v[3]});
    else visual->SetFrame(static_cast<int>(std::lround(v[0])));
  }
}

void Animator::Advance(double seconds) {
  if (!Ready()) return;
  if (state_ < 0) Enter(data_->defaultState);
  // Tested before time moves, so a state entered here already plays this frame's seconds.
  TryTransition();

  // Held so that an event switching this animator to another controller leaves `state` valid.
  const std::shared_ptr<const AnimatorController> keep = data_;
  const AnimatorState& state = data_->states[state_];
  const double step = std::max(0.0, seconds) * state.speed;
  double from = clipTime_;
  bool includeFrom = fresh_;
  fresh_ = false;
  elapsed_ += step;
  std::vector<const AnimationEvent*> due;
  if (state.loop) {
    double t = clipTime_ + step;
    // With a duration of 1, a position of 0.8 and a step of 0.5, t is 1.3: the first pass collects
    // events after 0.8 up to 1, then t becomes 0.3 and the last call collects 0 to 0.3.
    for (int loops = 0; t >= state.duration && loops < kMaxLoopsPerAdvance; ++loops) {
      CollectEvents(state, from, state.duration, includeFrom, due);
      t -= state.duration;
      from = 0;
      includeFrom = true;  // the next loop starts at 0, so its first events are due again
    }
    // Past the loop limit only the position is brought back into range; the events of the skipped
    // loops are not collected.
    if (t >= state.duration) t = std::fmod(t, state.duration);
    CollectEvents(state, from, t, includeFrom, due);
    clipTime_ = t;
  } else {
    // Held at the end: an event at the very end is crossed once, on the frame that reaches it.
    const double t = std::min(clipTime_ + step, state.duration);
    CollectEvents(state, from, t, includeFrom, due);
    clipTime_ = t;
  }
  // The pose is set before the events, so what they call sees it in place.
  ApplyTracks(state, clipTime_);

  // An event may jump to another state or switch this animator off; the rest of this frame's
  // events belonged to what was playing before, so they are dropped.
  const uint64_t generation = generation_;
  for (const AnimationEvent* e : due) {
    std::string error;
    if (!world().Invoke(object(), e->component, e->operation, e->argument, &error)) {
      Report("state \"" + state.name + "\" event at " + Json(e->time).Dump() + " s: " + error);
    }
    if (generation_ != generation || !activeAndEnabled()) break;
  }
}

}  // namespace platform
