#pragma once

// An animator controller as authored in assets/animators/*.json: parameters, states with their
// property tracks and events, and the transitions between states. The file format is described
// in README.md beside this header. A parsed controller is read-only and shared by every animator
// that uses the same file.
//
// The file is read through the field codecs, as scenes, mixers and video clips are: an unknown key
// or a value of the wrong kind is reported with the controller and the place
// (".states[1].tracks[0].keys[2].time"). What depends on other values (ranges, the width of a
// key's value, a condition's one comparison, names used twice, states and parameters that
// transitions name) is checked after the read, into the same list of errors.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace platform {

enum class ParameterKind { Bool, Float, Int, Trigger };
const char* ParameterKindName(ParameterKind kind);

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class TrackProperty { Alpha, Position, Scale, Rotation, Color, Frame };

struct Keyframe {
  double time = 0;
  std::array<float, 4> value{};
};

struct PropertyTrack {
  std::string target;  // path below the animator's object; "" is the object itself
  TrackProperty property = TrackProperty::Alpha;
  // How many numbers each key carries: alpha and frame 1, position/scale 2 or 3 (a missing z is
  // left as it is), rotation 1 (the turn in the plane) or 3, colour 4.
  int width = 1;
  std::vector<Keyframe> keys;  // ascending time, at least one

  // The track's value at `time` (linear between keys, the last key at or before `time` for
  // sprite frames, held before the first and after the last key).
  std::array<float, 4> Sample(double time) const;
};

struct AnimationEvent {
  double time = 0;
  std::string component;  // registered type name; empty: the first component with the operation
  std::string operation;
  Json argument;
};

struct AnimatorState {
  std::string name;
  double duration = 0;
  bool loop = false;
  double speed = 1;
  std::vector<PropertyTrack> tracks;
  std::vector<AnimationEvent> events;  // ascending time
};

enum class ConditionTest { Equals, NotEquals, Greater, Less, TriggerSet };

struct TransitionCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionTest test = ConditionTest::Equals;
  double value = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index
  int to = 0;
  std::vector<TransitionCondition> conditions;
  std::optional<double> exitTime;  // normalized time of the current state
  double blend = 0;                // accepted but not used: states switch at once
  bool toSelf = false;             // lets an "any" transition restart the state it is in
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in file order, which is their priority
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

// Reads a controller; nothing with `error` listing where and why when the data is wrong. `asset`
// (its path, "animators/BlackPage") names the controller in the messages.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const Json& json, std::string* error,
                                                                  std::string_view asset = {});

// The content check: true when `json` is a usable controller and every event names an
// operation some registered component has.
bool CheckAnimatorController(const Json& json, std::string* error);
// The same for a file; errors start with the file name.
bool CheckAnimatorControllerFile(const std::filesystem::path& file, std::string* error);

}  // namespace platform
