/*
 * Turns a controller's JSON into the checked, index-based form the animator plays, and samples its
 * tracks. Reading has two stages that share one LoadContext: field codecs copy the JSON into plain
 * records, then ControllerBuilder checks them against each other and replaces the names of states
 * and parameters by indices. Parameters and states are built before transitions, which refer to
 * both. Problems are gathered with their place in the file, and one is enough for no controller to
 * be returned. Parsing for play stops there; the content check also looks up the events'
 * operations in the type registry.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/field_codec.h"
#include "platform/load_context.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace platform {

// These words are also the file format: ParameterKindNamed finds a kind by comparing with them, so
// changing one changes what controllers may write.
const char* ParameterKindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Bool:
      return "bool";
    case ParameterKind::Float:
      return "float";
    case ParameterKind::Int:
      return "int";
    case ParameterKind::Trigger:
      return "trigger";
  }
  return "?";
}

// Times outside the keys hold the first or last value. In between, the binary search needs the
// keys in time order, which FillTrack enforces.
std::array<float, 4> PropertyTrack::Sample(double time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key later than `time`. Both ends are handled above, so it is neither the first key
  // nor past the last, and the key before it exists. Of two keys at the same time the later one
  // listed becomes `a`, which makes a jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // Frames are whole pictures, so the earlier key's frame shows until the next key is reached.
  if (property == TrackProperty::Frame) return a.value;
  const double span = b.time - a.time;
  // From 0 at 1 s to 10 at 3 s, time 1.5 gives f = 0.25 and the value 2.5.
  const float f = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
  std::array<float, 4> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  return out;
}

// The index is what transitions and the animator store, so the order of `states` must not change
// after building. Names match exactly.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// The controller as authored. The codecs read it, so an unknown key or a wrong kind is reported
// as in a scene, naming the controller and the place (".states[1].tracks[0].keys[2].time");
// what depends on other values (ranges, names, a key's width, references between states) is
// checked afterwards by ControllerBuilder into the same context.
struct ParameterData {
  std::string name;
  std::string type;
  std::optional<Json> defaultValue;  // its kind follows the type
  static void Describe(FieldList<ParameterData>& list) {
    list.Field("name", &ParameterData::name);
    list.Field("type", &ParameterData::type);
    list.Field("default", &ParameterData::defaultValue);
  }
};

struct KeyData {
  // Optional so that a missing time is told apart from 0, which is valid.
  std::optional<double> time;
  std::optional<Json> value;  // its shape follows the track's property
  static void Describe(FieldList<KeyData>& list) {
    list.Field("time", &KeyData::time);
    list.Field("value", &KeyData::value);
  }
};

struct TrackData {
  // Path of the animated object below the animator; empty or "." is the animator's own object.
  std::string target;
  std::string property;
  std::vector<KeyData> keys;
  static void Describe(FieldList<TrackData>& list) {
    list.Field("target", &TrackData::target);
    list.Field("property", &TrackData::property);
    list.Field("keys", &TrackData::keys);
  }
};

struct EventData {
  std::optional<double> time;
  std::string operation;
  // May be empty; the content check then accepts an operation of any component type.
  std::string component;
  Json argument;
  static void Describe(FieldList<EventData>& list) {
    list.Field("time", &EventData::time);
    list.Field("operation", &EventData::operation);
    list.Field("component", &EventData::component);
    list.Field("argument", &EventData::argument);
  }
};

struct StateData {
  std::string name;
  std::optional<double> duration;  // absent: until the last key or event
  bool loop = false;
  double speed = 1;
  std::vector<TrackData> tracks;
  std::vector<EventData> events;
  static void Describe(FieldList<StateData>& list) {
    list.Field("name", &StateData::name);
    list.Field("duration", &StateData::duration);
    list.Field("loop", &StateData::loop);
    list.Field("speed", &StateData::speed);
    list.Field("tracks", &StateData::tracks);
    list.Field("events", &StateData::events);
  }
};

// A condition carries exactly one comparison (none for a trigger); its value's kind follows the
// parameter.
struct ConditionData {
  std::string parameter;
  std::optional<Json> equals, notEquals, greater, less;
  static void Describe(FieldList<ConditionData>& list) {
    list.Field("parameter", &ConditionData::parameter);
    list.Field("equals", &ConditionData::equals);
    list.Field("notEquals", &ConditionData::notEquals);
    list.Field("greater", &ConditionData::greater);
    list.Field("less", &ConditionData::less);
  }
};

struct TransitionData {
  std::string from;
  std::string to;
  std::vector<ConditionData> conditions;
  // In state durations, not seconds: 1 is one full play.
  std::optional<double> exitTime;
  double blend = 0;
  bool toSelf = false;
  static void Describe(FieldList<TransitionData>& list) {
    list.Field("from", &TransitionData::from);
    list.Field("to", &TransitionData::to);
    list.Field("conditions", &TransitionData::conditions);
    list.Field("exitTime", &TransitionData::exitTime);
    list.Field("blend", &TransitionData::blend);
    list.Field("toSelf", &TransitionData::toSelf);
  }
};

struct ControllerData {
  std::vector<ParameterData> parameters;
  std::vector<StateData> states;
  std::vector<TransitionData> transitions;
  std::optional<std::string> defaultState;  // absent: the first state
  static void Describe(FieldList<ControllerData>& list) {
    list.Field("parameters", &ControllerData::parameters);
    list.Field("states", &ControllerData::states);
    list.Field("transitions", &ControllerData::transitions);
    list.Field("defaultState", &ControllerData::defaultState);
  }
};

// Where a check stands below the controller, for as long as it is in scope.
class Place {
 public:
  // Each Place takes off the part it pushed, so places must end in reverse order, as nested scopes
  // do. A copy would pop the same part twice, hence none is allowed.
  Place(LoadContext& ctx, std::string part) : ctx_(ctx) { ctx_.Push(std::move(part)); }
  Place(LoadContext& ctx, const char* list, size_t index)
      : Place(ctx, std::string(".") + list + "[" + std::to_string(index) + "]") {}
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  ~Place() { ctx_.Pop(); }

 private:
  LoadContext& ctx_;
};

std::optional<ParameterKind> ParameterKindNamed(std::string_view name) {
  for (ParameterKind kind : {ParameterKind::Bool, ParameterKind::Float, ParameterKind::Int, ParameterKind::Trigger}) {
    if (name == ParameterKindName(kind)) return kind;
  }
  return std::nullopt;
}

std::optional<TrackProperty> TrackPropertyNamed(std::string_view name) {
  if (name == "alpha") return TrackProperty::Alpha;
  if (name == "position") return TrackProperty::Position;
  if (name == "scale") return TrackProperty::Scale;
  if (name == "rotation") return TrackProperty::Rotation;
  if (name == "colour" || name == "color") return TrackProperty::Color;
  if (name == "frame") return TrackProperty::Frame;
  return std::nullopt;
}

// Turns the authored records into a controller, reporting into `ctx` what the codecs cannot
// state. Every problem is reported, not only the first, so the content check lists them all.
class ControllerBuilder {
 public:
  explicit ControllerBuilder(LoadContext& ctx) : ctx_(ctx) {}

  // The order matters: conditions look up parameters, and states must all exist before the default
  // state and the transitions can name them.
  std::shared_ptr<AnimatorController> Build(const ControllerData& data) {
    auto out = std::make_shared<AnimatorController>();
    controller_ = out.get();
    for (size_t i = 0; i < data.parameters.size(); ++i) {
      Place at(ctx_, "parameters", i);
      AddParameter(data.parameters[i], *out);
    }
    if (data.states.empty()) {
      ctx_.Fail("needs a non-empty \"states\" list");
      return nullptr;
    }
    // Names first, so that nothing depends on the order states are listed in.
    for (size_t i = 0; i < data.states.size(); ++i) {
      Place at(ctx_, "states", i);
      const std::string& name = data.states[i].name;
      if (name.empty()) {
        ctx_.Fail("needs a \"name\"");
      } else if (out->FindState(name) >= 0) {
        Place field(ctx_, ".name");
        ctx_.Fail("the state name \"" + name + "\" is used twice");
      }
      AnimatorState state;
      state.name = name;
      // Added even when the name is missing or repeated, so that out->states[i] stays the state of
      // data.states[i] in the next loop.
      out->states.push_back(std::move(state));
    }
    for (size_t i = 0; i < data.states.size(); ++i) {
      Place at(ctx_, "states", i);
      FillState(data.states[i], out->states[i]);
    }
    if (data.defaultState) {
      out->defaultState = StateNamed(*data.defaultState, ".defaultState");
      // The wrong name is already reported and fails the build; 0 only keeps the index in range.
      if (out->defaultState < 0) out->defaultState = 0;
    }
    for (size_t i = 0; i < data.transitions.size(); ++i) {
      Place at(ctx_, "transitions", i);
      AddTransition(data.transitions[i], *out);
    }
    // Records dropped on the way do not show in `out`, so the context decides: one reported
    // problem and nothing is returned.
    return ctx_.failed() ? nullptr : out;
  }

 private:
  // False (and the field's place named) when `value` is below 0.
  bool AtLeastZero(double value, const char* field) {
    // Written so that NaN, which compares false, is refused too. `field` comes without its dot
    // here, unlike in StateNamed.
    if (value >= 0) return true;
    ctx_.FailAt(ctx_.Where() + "." + field, "must be a number of at least 0");
    return false;
  }

  // The index of the state `name` names, or -1 with the problem reported at `field`.
  int StateNamed(const std::string& name, const char* field) {
    const int index = controller_->FindState(name);
    if (index < 0) ctx_.FailAt(ctx_.Where() + field, "names \"" + name + "\", which is no state");
    return index;
  }

  void AddParameter(const ParameterData& data, AnimatorController& c) {
    if (data.name.empty()) {
      ctx_.Fail("needs a \"name\"");
      return;
    }
    // A repeated name is dropped, since FindParameter would only ever return the first.
    if (c.FindParameter(data.name) >= 0) {
      ctx_.Fail("the parameter \"" + data.name + "\" is listed twice");
      return;
    }
    AnimatorParameter p{data.name};
    const auto kind = ParameterKindNamed(data.type);
    if (kind) {
      p.kind = *kind;
    } else {
      ctx_.FailAt(ctx_.Where() + ".type", "must be \"bool\", \"float\", \"int\" or \"trigger\"");
    }
    // Kept even when its type is wrong, so that the conditions naming it are not reported too.
    if (const auto& def = data.defaultValue; def && kind) {
      // Bools and triggers take true or false, ints a whole number and floats any number, whole
      // ones included.
      const bool fits = p.kind == ParameterKind::Bool || p.kind == ParameterKind::Trigger ? def->IsBool()
                        : p.kind == ParameterKind::Int                                    ? def->IsInteger()
                                                                                          : def->IsNumber();
      if (fits) {
        p.defaultValue = def->IsBool() ? (def->AsBool() ? 1 : 0) : def->AsNumber();
      } else {
        ctx_.FailAt(ctx_.Where() + ".default", std::string("does not fit a ") + ParameterKindName(p.kind));
      }
    }
    c.parameters.push_back(std::move(p));
  }

  void FillState(const StateData& data, AnimatorState& s) {
    s.loop = data.loop;
    if (AtLeastZero(data.speed, "speed")) s.speed = data.speed;
    for (size_t i = 0; i < data.tracks.size(); ++i) {
      Place at(ctx_, "tracks", i);
      PropertyTrack t;
      // A track that passes has at least one key, which `keys.back()` below depends on.
      if (FillTrack(data.tracks[i], t)) s.tracks.push_back(std::move(t));
    }
    // In time order, each with its authored index for the messages about it.
    std::vector<std::pair<AnimationEvent, size_t>> events;
    for (size_t i = 0; i < data.events.size(); ++i) {
      Place at(ctx_, "events", i);
      AnimationEvent e;
      if (FillEvent(data.events[i], e)) events.emplace_back(std::move(e), i);
    }
    // Stable, so events at the same time keep their file order, the order they are called in.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first.time < b.first.time; });
    for (const auto& item : events) s.events.push_back(item.first);
    // Without a duration the state lasts until its last key or event.
    double natural = 0;
    for (const auto& t : s.tracks) natural = std::max(natural, t.keys.back().time);
    for (const auto& e : s.events) natural = std::max(natural, e.time);
    // Also what remains when the authored duration is refused. With a last key at 0.5 and an event
    // at 0.8 this is 0.8; an authored 0.6 would replace it, and the event would then be reported
    // as past the end.
    s.duration = natural;
    if (data.duration && AtLeastZero(*data.duration, "duration")) s.duration = *data.duration;
    // Advance subtracts the duration for each loop and takes a remainder by it, so 0 must not
    // reach it.
    if (s.loop && s.duration <= 0) ctx_.Fail("a looping state needs a duration above 0");
    // The duration is known only now. Keys past it are let through, events are not; `authored`
    // gives the event's place in the file, as sorting may have moved it.
    for (const auto& [e, authored] : events) {
      if (e.time > s.duration) {
        ctx_.FailAt(ctx_.Where() + ".events[" + std::to_string(authored) + "].time",
                    "an event at " + Json(e.time).Dump() + " s comes after the end (" + Json(s.duration).Dump() + " s)");
      }
    }
  }

  // False drops the whole track, but once the property is known the keys are read to the end, so
  // that each one's problems are listed.
  bool FillTrack(const TrackData& data, PropertyTrack& t) {
    t.target = data.target == "." ? "" : data.target;
    const auto property = TrackPropertyNamed(data.property);
    if (!property) {
      ctx_.FailAt(ctx_.Where() + ".property", "must be alpha, position, scale, rotation, colour or frame");
      return false;
    }
    t.property = *property;
    if (data.keys.empty()) {
      ctx_.Fail("needs a non-empty \"keys\" list");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < data.keys.size(); ++i) {
      Place at(ctx_, "keys", i);
      const KeyData& k = data.keys[i];
      Keyframe key;
      if (!k.time) {
        ctx_.Fail("needs \"time\"");
        ok = false;
      } else if (!AtLeastZero(*k.time, "time")) {
        ok = false;
      } else if (!t.keys.empty() && *k.time < t.keys.back().time) {
        // Only an earlier time is refused; two keys at the same time make a jump.
        ctx_.FailAt(ctx_.Where() + ".time", "keys must be in time order");
        ok = false;
      }
      if (!k.value) {
        ctx_.Fail("needs \"value\"");
        ok = false;
        continue;
      }
      Place value(ctx_, ".value");
      int width = 0;
      if (!ReadValue(*k.value, t.property, key.value, width)) {
        ok = false;
        continue;
      }
      if (t.keys.empty()) {
        // The first readable key decides for the rest, so a track cannot mix [x, y] with [x, y,
        // z].
        t.width = width;
      } else if (width != t.width) {
        ctx_.Fail("every key of a track must have the same number of values");
        ok = false;
      }
      key.time = k.time.value_or(0);
      t.keys.push_back(key);
    }
    return ok;
  }

  // Fills the slots Sample interpolates and ApplyTracks reads by number, so the slot of each value
  // is a contract with the animator. `width` says how many were written.
  bool ReadValue(const Json& v, TrackProperty property, std::array<float, 4>& out, int& width) {
    switch (property) {
      case TrackProperty::Alpha:
        if (!v.IsNumber()) return Fail("an alpha is a number");
        out[0] = static_cast<float>(v.AsNumber());
        width = 1;
        return true;
      case TrackProperty::Frame:
        if (!v.IsInteger() || v.AsNumber() < 0) return Fail("a sprite frame is a whole number of at least 0");
        out[0] = static_cast<float>(v.AsNumber());
        width = 1;
        return true;
      case TrackProperty::Rotation:
        if (v.IsNumber()) {
          // A single number turns about z and goes into the z slot, where the same angle of an [x,
          // y, z] key lies.
          out[2] = static_cast<float>(v.AsNumber());
          width = 1;
          return true;
        }
        [[fallthrough]];
      case TrackProperty::Position:
      case TrackProperty::Scale: {
        Vec3 vec;
        if (!FieldCodec<Vec3>::Read(v, vec, ctx_)) return false;
        out = {vec.x, vec.y, vec.z, 0};
        // The length as written, not the filled slots: with [x, y] the third slot is no authored
        // value, and the animator keeps the object's z.
        width = static_cast<int>(v.AsArray().size());
        // With two values ApplyTracks would set z from the third slot, which was not written.
        if (property == TrackProperty::Rotation && width != 3) {
          return Fail("a rotation is degrees in the plane or [x, y, z] degrees");
        }
        return true;
      }
      case TrackProperty::Color: {
        Color c;
        if (!FieldCodec<Color>::Read(v, c, ctx_)) return false;
        out = {c.r, c.g, c.b, c.a};
        width = 4;
        return true;
      }
    }
    return false;
  }

  // Checks only the event's own form. Whether the operation exists is left to
  // CheckEventOperations, so loading for play does not depend on it.
  bool FillEvent(const EventData& data, AnimationEvent& e) {
    bool ok = true;
    if (!data.time) {
      ctx_.Fail("needs \"time\"");
      ok = false;
    } else {
      ok = AtLeastZero(*data.time, "time");
    }
    if (data.operation.empty()) {
      ctx_.Fail("needs an \"operation\" name");
      ok = false;
    }
    e.time = data.time.value_or(0);
    e.operation = data.operation;
    e.component = data.component;
    e.argument = data.argument;
    return ok;
  }

  void AddTransition(const TransitionData& data, AnimatorController& c) {
    AnimatorTransition t;
    bool ok = true;
    if (data.from.empty()) {
      ctx_.Fail("needs \"from\": a state name or \"any\"");
      ok = false;
    } else if (data.from != "any") {
      // "any" skips this lookup and leaves `from` as AnimatorTransition starts it, compared with
      // kAnyState below.
      t.from = StateNamed(data.from, ".from");
      ok = t.from >= 0 && ok;
    }
    if (data.to.empty()) {
      ctx_.Fail("needs \"to\": a state name");
      ok = false;
    } else {
      t.to = StateNamed(data.to, ".to");
      ok = t.to >= 0 && ok;
    }
    if (data.exitTime) {
      // The call comes before `&& ok`: the other way round, an earlier problem would skip it and
      // hide this one.
      ok = AtLeastZero(*data.exitTime, "exitTime") && ok;
      t.exitTime = data.exitTime;
    }
    ok = AtLeastZero(data.blend, "blend") && ok;
    t.blend = data.blend;
    t.toSelf = data.toSelf;
    for (size_t i = 0; i < data.conditions.size(); ++i) {
      Place at(ctx_, "conditions", i);
      TransitionCondition cond;
      if (ReadCondition(data.conditions[i], c, cond)) {
        t.conditions.push_back(cond);
      } else {
        ok = false;
      }
    }
    // Looks at the authored conditions, so that one already reported as wrong is not also reported
    // as missing. TryTransition takes a transition with neither as soon as it meets it.
    if (t.from == AnimatorTransition::kAnyState && data.conditions.empty() && !t.exitTime) {
      ctx_.Fail("a transition from \"any\" needs a condition or an exit time, or it would fire every frame");
      ok = false;
    }
    // File order is kept, because the first transition that is due wins.
    if (ok) c.transitions.push_back(std::move(t));
  }

  // Needs the parameters already added. The kind of the parameter decides which comparisons are
  // allowed: a trigger none, a bool `equals` alone, a number any one of the four.
  bool ReadCondition(const ConditionData& data, const AnimatorController& c, TransitionCondition& out) {
    if (data.parameter.empty()) return Fail("a condition needs a \"parameter\" name");
    out.parameter = c.FindParameter(data.parameter);
    if (out.parameter < 0) {
      ctx_.FailAt(ctx_.Where() + ".parameter", "names \"" + data.parameter + "\", which is no parameter");
      return false;
    }
    const AnimatorParameter& p = c.parameters[out.parameter];
    const std::string what = "the condition on \"" + p.name + "\" (" + ParameterKindName(p.kind) + ")";
    const std::pair<ConditionTest, const std::optional<Json>*> comparisons[] = {
        {ConditionTest::Equals, &data.equals},
        {ConditionTest::NotEquals, &data.notEquals},
        {ConditionTest::Greater, &data.greater},
        {ConditionTest::Less, &data.less}};
    const Json* value = nullptr;
    size_t count = 0;
    for (const auto& [test, written] : comparisons) {
      // Tests whether the key was written, not its value, so "equals": false counts.
      if (!*written) continue;
      ++count;
      out.test = test;
      value = &**written;
    }
    if (p.kind == ParameterKind::Trigger) {
      if (count != 0) return Fail(what + " takes no comparison");
      // The animator tests it as not 0, and taking the transition sets it back to 0.
      out.test = ConditionTest::TriggerSet;
      return true;
    }
    if (count != 1) return Fail(what + " needs exactly one comparison");
    if (p.kind == ParameterKind::Bool) {
      if (out.test != ConditionTest::Equals || !value->IsBool()) return Fail(what + " is written \"equals\": true or false");
      out.value = value->AsBool() ? 1 : 0;
      return true;
    }
    if (!value->IsNumber() || (p.kind == ParameterKind::Int && !value->IsInteger())) {
      return Fail(what + " compares with " + (p.kind == ParameterKind::Int ? "a whole number" : "a number"));
    }
    // An int parameter with "less": 3 ends up as the test Less with the value 3.
    out.value = value->AsNumber();
    return true;
  }

  bool Fail(const std::string& why) {
    ctx_.Fail(why);
    return false;
  }

  LoadContext& ctx_;
  const AnimatorController* controller_ = nullptr;
};

// Reads a controller into `ctx`: the records through the codecs, then what they cannot state.
std::shared_ptr<AnimatorController> ReadController(const Json& json, LoadContext& ctx, ControllerData& data) {
  if (!json.IsObject()) {
    ctx.Fail("a controller is an object, found " + std::string(Json::KindName(json.kind())));
    return nullptr;
  }
  // `data` is the caller's, so CheckController can go on reading it. If the codec fails the
  // builder does not run, as the records may be incomplete.
  if (!FieldCodec<ControllerData>::Read(json, data, ctx)) return nullptr;
  return ControllerBuilder(ctx).Build(data);
}

// The content check's further demand: every event calls an operation some component has.
void CheckEventOperations(const ControllerData& data, LoadContext& ctx) {
  // Walks the authored records and not the controller, whose events are sorted, so the reported
  // indices match the file.
  const auto all = TypeRegistry::Get().All();
  for (size_t s = 0; s < data.states.size(); ++s) {
    Place state(ctx, "states", s);
    for (size_t i = 0; i < data.states[s].events.size(); ++i) {
      Place at(ctx, "events", i);
      const EventData& e = data.states[s].events[i];
      const std::string operation = " (\"" + e.operation + "\")";
      if (!e.component.empty()) {
        // A named component must exist and have the operation itself; without a name, one type
        // having it is enough.
        const TypeInfo* type = TypeRegistry::Get().Find(e.component);
        if (!type) {
          ctx.FailAt(ctx.Where() + ".component", "no component type \"" + e.component + "\"");
        } else if (!type->FindOperation(e.operation)) {
          ctx.FailAt(ctx.Where() + ".operation", e.component + " has no such operation" + operation);
        }
      } else if (std::none_of(all.begin(), all.end(), [&](const TypeInfo* t) { return t->FindOperation(e.operation); })) {
        ctx.FailAt(ctx.Where() + ".operation", "no component has such an operation" + operation);
      }
    }
  }
}

LoadContext ControllerContext(std::string_view asset) {
  return LoadContext(asset.empty() ? "animator controller" : "animator controller \"" + std::string(asset) + "\"");
}

bool CheckController(const Json& json, LoadContext& ctx) {
  ControllerData data;
  if (!ReadController(json, ctx, data)) return false;
  CheckEventOperations(data, ctx);
  return !ctx.failed();
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const Json& json, std::string* error,
                                                                  std::string_view asset) {
  LoadContext ctx = ControllerContext(asset);
  ControllerData data;
  auto controller = ReadController(json, ctx, data);
  if (!controller && error) *error = ctx.JoinedErrors();
  return controller;
}

bool CheckAnimatorController(const Json& json, std::string* error) {
  LoadContext ctx = ControllerContext({});
  if (CheckController(json, ctx)) return true;
  if (error) *error = ctx.JoinedErrors();
  return false;
}

bool CheckAnimatorControllerFile(const std::filesystem::path& file, std::string* error) {
  auto json = Resources::ReadJsonFile(file, error);
  if (!json) return false;
  // Labelled with the file's path, so a problem in a long check can be traced to its file.
  LoadContext ctx(file.string());
  if (CheckController(*json, ctx)) return true;
  if (error) *error = ctx.JoinedErrors();
  return false;
}

}  // namespace platform
