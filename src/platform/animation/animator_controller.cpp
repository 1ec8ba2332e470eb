#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/field_codec.h"
#include "platform/load_context.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace platform {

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

std::array<float, 4> PropertyTrack::Sample(double time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (property == TrackProperty::Frame) return a.value;
  const double span = b.time - a.time;
  const float f = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
  std::array<float, 4> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  return out;
}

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

// Reads one controller file, remembering where it is for messages ("state \"FadeIn\" track 1").
class ControllerReader {
 public:
  explicit ControllerReader(std::string* error) : error_(error) {}

  std::shared_ptr<AnimatorController> Read(const Json& json) {
    auto out = std::make_shared<AnimatorController>();
    if (!json.IsObject()) {
      Fail("a controller is an object, found " + std::string(Json::KindName(json.kind())));
      return nullptr;
    }
    if (!OnlyKeys(json, {"parameters", "states", "transitions", "defaultState"})) return nullptr;
    if (const Json* params = json.Find("parameters")) {
      if (!params->IsArray()) {
        Fail("\"parameters\" must be a list");
        return nullptr;
      }
      for (size_t i = 0; i < params->AsArray().size(); ++i) {
        where_ = "parameter " + std::to_string(i);
        if (!ReadParameter(params->AsArray()[i], *out)) return nullptr;
      }
    }
    const Json* states = json.Find("states");
    where_.clear();
    if (!states || !states->IsArray() || states->AsArray().empty()) {
      Fail("needs a non-empty \"states\" list");
      return nullptr;
    }
    // Names first, so that nothing depends on the order states are listed in.
    for (size_t i = 0; i < states->AsArray().size(); ++i) {
      const Json& s = states->AsArray()[i];
      const Json* name = s.Find("name");
      where_ = "state " + std::to_string(i);
      if (!name || !name->IsString() || name->AsString().empty()) {
        Fail("needs a \"name\"");
        return nullptr;
      }
      if (out->FindState(name->AsString()) >= 0) {
        Fail("the state name \"" + name->AsString() + "\" is used twice");
        return nullptr;
      }
      AnimatorState state;
      state.name = name->AsString();
      out->states.push_back(std::move(state));
    }
    for (size_t i = 0; i < states->AsArray().size(); ++i) {
      where_ = "state \"" + out->states[i].name + "\"";
      if (!ReadState(states->AsArray()[i], out->states[i])) return nullptr;
    }
    where_.clear();
    if (const Json* def = json.Find("defaultState")) {
      if (!def->IsString()) {
        Fail("\"defaultState\" must be a state name");
        return nullptr;
      }
      out->defaultState = out->FindState(def->AsString());
      if (out->defaultState < 0) {
        Fail("\"defaultState\" names \"" + def->AsString() + "\", which is no state");
        return nullptr;
      }
    }
    if (const Json* transitions = json.Find("transitions")) {
      if (!transitions->IsArray()) {
        Fail("\"transitions\" must be a list");
        return nullptr;
      }
      for (size_t i = 0; i < transitions->AsArray().size(); ++i) {
        where_ = "transition " + std::to_string(i);
        if (!ReadTransition(transitions->AsArray()[i], *out)) return nullptr;
      }
    }
    return out;
  }

 private:
  bool Fail(const std::string& why) {
    if (error_) *error_ = where_.empty() ? why : where_ + ": " + why;
    return false;
  }

  bool OnlyKeys(const Json& j, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : j.AsObject()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        Fail("unknown key \"" + key + "\"");
        return false;
      }
    }
    return true;
  }

  bool Number(const Json& j, const char* key, double& out, bool required, double min = -HUGE_VAL) {
    const Json* v = j.Find(key);
    if (!v) {
      if (required) Fail(std::string("needs \"") + key + "\"");
      return !required;
    }
    if (!v->IsNumber() || !std::isfinite(v->AsNumber()) || v->AsNumber() < min) {
      Fail(std::string("\"") + key + "\" must be a number" +
           (min > -HUGE_VAL ? " of at least " + Json(min).Dump() : ""));
      return false;
    }
    out = v->AsNumber();
    return true;
  }

  bool Bool(const Json& j, const char* key, bool& out) {
    const Json* v = j.Find(key);
    if (!v) return true;
    if (!v->IsBool()) {
      Fail(std::string("\"") + key + "\" must be true or false");
      return false;
    }
    out = v->AsBool();
    return true;
  }

  bool ReadParameter(const Json& j, AnimatorController& c) {
    if (!j.IsObject()) return Fail("a parameter is an object");
    if (!OnlyKeys(j, {"name", "type", "default"})) return false;
    const Json* name = j.Find("name");
    const Json* type = j.Find("type");
    if (!name || !name->IsString() || name->AsString().empty()) return Fail("needs a \"name\"");
    where_ = "parameter \"" + name->AsString() + "\"";
    if (c.FindParameter(name->AsString()) >= 0) return Fail("is listed twice");
    AnimatorParameter p{name->AsString()};
    const std::string typeName = type && type->IsString() ? type->AsString() : "";
    if (typeName == "bool")
      p.kind = ParameterKind::Bool;
    else if (typeName == "float")
      p.kind = ParameterKind::Float;
    else if (typeName == "int")
      p.kind = ParameterKind::Int;
    else if (typeName == "trigger")
      p.kind = ParameterKind::Trigger;
    else
      return Fail("\"type\" must be \"bool\", \"float\", \"int\" or \"trigger\"");
    if (const Json* def = j.Find("default")) {
      const bool fits = p.kind == ParameterKind::Bool || p.kind == ParameterKind::Trigger ? def->IsBool()
                        : p.kind == ParameterKind::Int                                    ? def->IsInteger()
                                                                                          : def->IsNumber();
      if (!fits) return Fail(std::string("\"default\" does not fit a ") + ParameterKindName(p.kind));
      p.defaultValue = def->IsBool() ? (def->AsBool() ? 1 : 0) : def->AsNumber();
    }
    c.parameters.push_back(std::move(p));
    return true;
  }

  bool ReadState(const Json& j, AnimatorState& s) {
    if (!OnlyKeys(j, {"name", "duration", "loop", "speed", "tracks", "events"})) return false;
    if (!Bool(j, "loop", s.loop) || !Number(j, "speed", s.speed, false, 0)) return false;
    const std::string stateWhere = where_;
    if (const Json* tracks = j.Find("tracks")) {
      if (!tracks->IsArray()) return Fail("\"tracks\" must be a list");
      for (size_t i = 0; i < tracks->AsArray().size(); ++i) {
        where_ = stateWhere + " track " + std::to_string(i);
        PropertyTrack t;
        if (!ReadTrack(tracks->AsArray()[i], t)) return false;
        s.tracks.push_back(std::move(t));
      }
    }
    if (const Json* events = j.Find("events")) {
      if (!events->IsArray()) {
        where_ = stateWhere;
        return Fail("\"events\" must be a list");
      }
      for (size_t i = 0; i < events->AsArray().size(); ++i) {
        where_ = stateWhere + " event " + std::to_string(i);
        AnimationEvent e;
        if (!ReadEvent(events->AsArray()[i], e)) return false;
        s.events.push_back(std::move(e));
      }
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    where_ = stateWhere;
    // Without a duration the state lasts until its last key or event.
    double natural = 0;
    for (const auto& t : s.tracks) natural = std::max(natural, t.keys.back().time);
    for (const auto& e : s.events) natural = std::max(natural, e.time);
    s.duration = natural;
    if (!Number(j, "duration", s.duration, false, 0)) return false;
    if (s.loop && s.duration <= 0) return Fail("a looping state needs a duration above 0");
    for (const auto& e : s.events) {
      if (e.time > s.duration) {
        return Fail("an event at " + Json(e.time).Dump() + " s comes after the end (" + Json(s.duration).Dump() +
                    " s)");
      }
    }
    return true;
  }

  bool ReadTrack(const Json& j, PropertyTrack& t) {
    if (!j.IsObject()) return Fail("a track is an object");
    if (!OnlyKeys(j, {"target", "property", "keys"})) return false;
    if (const Json* target = j.Find("target")) {
      if (!target->IsString()) return Fail("\"target\" must be a path below the animator's object");
      t.target = target->AsString() == "." ? "" : target->AsString();
    }
    const Json* property = j.Find("property");
    const std::string name = property && property->IsString() ? property->AsString() : "";
    if (name == "alpha")
      t.property = TrackProperty::Alpha;
    else if (name == "position")
      t.property = TrackProperty::Position;
    else if (name == "scale")
      t.property = TrackProperty::Scale;
    else if (name == "rotation")
      t.property = TrackProperty::Rotation;
    else if (name == "colour" || name == "color")
      t.property = TrackProperty::Color;
    else if (name == "frame")
      t.property = TrackProperty::Frame;
    else
      return Fail("\"property\" must be alpha, position, scale, rotation, colour or frame");
    const Json* keys = j.Find("keys");
    if (!keys || !keys->IsArray() || keys->AsArray().empty()) return Fail("needs a non-empty \"keys\" list");
    const std::string trackWhere = where_;
    for (size_t i = 0; i < keys->AsArray().size(); ++i) {
      where_ = trackWhere + " key " + std::to_string(i);
      const Json& k = keys->AsArray()[i];
      if (!k.IsObject()) return Fail("a key is {\"time\": seconds, \"value\": ...}");
      if (!OnlyKeys(k, {"time", "value"})) return false;
      Keyframe key;
      if (!Number(k, "time", key.time, true, 0)) return false;
      if (!t.keys.empty() && key.time < t.keys.back().time) return Fail("keys must be in time order");
      const Json* value = k.Find("value");
      if (!value) return Fail("needs \"value\"");
      int width = 0;
      if (!ReadValue(*value, t.property, key.value, width)) return false;
      if (i == 0)
        t.width = width;
      else if (width != t.width)
        return Fail("every key of a track must have the same number of values");
      t.keys.push_back(key);
    }
    where_ = trackWhere;
    return true;
  }

  bool ReadValue(const Json& v, TrackProperty property, std::array<float, 4>& out, int& width) {
    LoadContext ctx("value");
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
          out[2] = static_cast<float>(v.AsNumber());
          width = 1;
          return true;
        }
        [[fallthrough]];
      case TrackProperty::Position:
      case TrackProperty::Scale: {
        Vec3 vec;
        if (!FieldCodec<Vec3>::Read(v, vec, ctx)) return Fail(ctx.firstError());
        out = {vec.x, vec.y, vec.z, 0};
        width = static_cast<int>(v.AsArray().size());
        if (property == TrackProperty::Rotation && width != 3) {
          return Fail("a rotation is degrees in the plane or [x, y, z] degrees");
        }
        return true;
      }
      case TrackProperty::Color: {
        Color c;
        if (!FieldCodec<Color>::Read(v, c, ctx)) return Fail(ctx.firstError());
        out = {c.r, c.g, c.b, c.a};
        width = 4;
        return true;
      }
    }
    return false;
  }

  bool ReadEvent(const Json& j, AnimationEvent& e) {
    if (!j.IsObject()) return Fail("an event is an object");
    if (!OnlyKeys(j, {"time", "operation", "component", "argument"})) return false;
    if (!Number(j, "time", e.time, true, 0)) return false;
    const Json* op = j.Find("operation");
    if (!op || !op->IsString() || op->AsString().empty()) return Fail("needs an \"operation\" name");
    e.operation = op->AsString();
    if (const Json* component = j.Find("component")) {
      if (!component->IsString()) return Fail("\"component\" must be a component type name");
      e.component = component->AsString();
    }
    if (const Json* argument = j.Find("argument")) e.argument = *argument;
    return true;
  }

  bool ReadTransition(const Json& j, AnimatorController& c) {
    if (!j.IsObject()) return Fail("a transition is an object");
    if (!OnlyKeys(j, {"from", "to", "conditions", "exitTime", "blend", "toSelf"})) return false;
    AnimatorTransition t;
    const Json* from = j.Find("from");
    const Json* to = j.Find("to");
    if (!from || !from->IsString()) return Fail("needs \"from\": a state name or \"any\"");
    if (!to || !to->IsString()) return Fail("needs \"to\": a state name");
    if (from->AsString() != "any") {
      t.from = c.FindState(from->AsString());
      if (t.from < 0) return Fail("\"from\" names \"" + from->AsString() + "\", which is no state");
    }
    t.to = c.FindState(to->AsString());
    if (t.to < 0) return Fail("\"to\" names \"" + to->AsString() + "\", which is no state");
    where_ = "transition " + from->AsString() + " -> " + to->AsString();
    double exit = 0;
    if (j.Find("exitTime")) {
      if (!Number(j, "exitTime", exit, true, 0)) return false;
      t.exitTime = exit;
    }
    if (!Number(j, "blend", t.blend, false, 0) || !Bool(j, "toSelf", t.toSelf)) return false;
    if (const Json* conditions = j.Find("conditions")) {
      if (!conditions->IsArray()) return Fail("\"conditions\" must be a list");
      for (const Json& cj : conditions->AsArray()) {
        TransitionCondition cond;
        if (!ReadCondition(cj, c, cond)) return false;
        t.conditions.push_back(cond);
      }
    }
    if (t.from == AnimatorTransition::kAnyState && t.conditions.empty() && !t.exitTime) {
      return Fail("a transition from \"any\" needs a condition or an exit time, or it would fire every frame");
    }
    c.transitions.push_back(std::move(t));
    return true;
  }

  bool ReadCondition(const Json& j, const AnimatorController& c, TransitionCondition& out) {
    if (!j.IsObject()) return Fail("a condition is an object");
    if (!OnlyKeys(j, {"parameter", "equals", "notEquals", "greater", "less"})) return false;
    const Json* name = j.Find("parameter");
    if (!name || !name->IsString()) return Fail("a condition needs a \"parameter\" name");
    out.parameter = c.FindParameter(name->AsString());
    if (out.parameter < 0) return Fail("the condition names \"" + name->AsString() + "\", which is no parameter");
    const AnimatorParameter& p = c.parameters[out.parameter];
    const std::string what = "the condition on \"" + p.name + "\" (" + ParameterKindName(p.kind) + ")";
    if (j.AsObject().size() != (p.kind == ParameterKind::Trigger ? 1u : 2u)) {
      return Fail(what + (p.kind == ParameterKind::Trigger ? " takes no comparison" : " needs exactly one comparison"));
    }
    if (p.kind == ParameterKind::Trigger) {
      out.test = ConditionTest::TriggerSet;
      return true;
    }
    const auto& [key, value] = j.AsObject()[0].first == "parameter" ? j.AsObject()[1] : j.AsObject()[0];
    out.test = key == "equals"      ? ConditionTest::Equals
               : key == "notEquals" ? ConditionTest::NotEquals
               : key == "greater"   ? ConditionTest::Greater
                                    : ConditionTest::Less;
    if (p.kind == ParameterKind::Bool) {
      if (out.test != ConditionTest::Equals || !value.IsBool())
        return Fail(what + " is written \"equals\": true or false");
      out.value = value.AsBool() ? 1 : 0;
      return true;
    }
    if (!value.IsNumber() || (p.kind == ParameterKind::Int && !value.IsInteger())) {
      return Fail(what + " compares with " + (p.kind == ParameterKind::Int ? "a whole number" : "a number"));
    }
    out.value = value.AsNumber();
    return true;
  }

  std::string* error_;
  std::string where_;
};

bool EventsNameKnownOperations(const AnimatorController& c, std::string* error) {
  for (const auto& state : c.states) {
    for (const auto& e : state.events) {
      const std::string where = "state \"" + state.name + "\" event \"" + e.operation + "\": ";
      if (!e.component.empty()) {
        const TypeInfo* type = TypeRegistry::Get().Find(e.component);
        if (!type) {
          if (error) *error = where + "no component type \"" + e.component + "\"";
          return false;
        }
        if (!type->FindOperation(e.operation)) {
          if (error) *error = where + e.component + " has no such operation";
          return false;
        }
        continue;
      }
      const auto all = TypeRegistry::Get().All();
      if (std::none_of(all.begin(), all.end(), [&](const TypeInfo* t) { return t->FindOperation(e.operation); })) {
        if (error) *error = where + "no component has such an operation";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const Json& json, std::string* error) {
  ControllerReader reader(error);
  return reader.Read(json);
}

bool CheckAnimatorController(const Json& json, std::string* error) {
  auto controller = ParseAnimatorController(json, error);
  return controller && EventsNameKnownOperations(*controller, error);
}

bool CheckAnimatorControllerFile(const std::filesystem::path& file, std::string* error) {
  auto json = Resources::ReadJsonFile(file, error);
  if (!json) return false;
  std::string why;
  if (CheckAnimatorController(*json, &why)) return true;
  if (error) *error = file.string() + ": " + why;
  return false;
}

}  // namespace platform
