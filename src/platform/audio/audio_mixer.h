#pragma once

// An audio mixer: a tree of groups, each with a level in decibels, some of whose levels are
// exposed under a parameter name so that game code can set them (the main mixer's "Music",
// "Dialogue" and "Car", the street mixer's "Environment"). A player routed to a group is heard
// at the sum of the levels from its group up to the root; a group at −80 dB or below silences
// everything routed through it.
//
// Mixers are data assets, assets/audio/<Name>.json:
//   {"master": {"name": "Master", "volume": 0, "children": [
//       {"name": "Music", "volume": 0, "exposedAs": "Music"},
//       {"name": "Sfx"} ]}}
// "volume" is the group's level in dB (0 when absent); "exposedAs" names the parameter that
// sets it. The asset is read through the field codecs, as scenes are.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace platform {

class LoadContext;
struct MixerGroupData;

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// Linear gain of a level: 10^(dB/20), and 0 at or below −80 dB.
float DecibelsToGain(float decibels);

class AudioMixer {
 public:
  // Builds a mixer from its data asset; null with `error` set (naming the mixer) when the data
  // is malformed: unknown keys, duplicate group or parameter names, levels that are not numbers.
  static std::unique_ptr<AudioMixer> FromJson(std::string name, const Json& data, std::string* error);

  const std::string& name() const { return name_; }

  // Sets an exposed parameter, clamped to −80 … 20 dB. False when the mixer has no such
  // parameter.
  bool SetFloat(std::string_view parameter, float decibels);
  // False (and `decibels` untouched) when the mixer has no such parameter.
  bool GetFloat(std::string_view parameter, float* decibels) const;

  bool HasGroup(std::string_view group) const { return FindGroup(group) >= 0; }
  // The level a player routed to `group` is heard at, in dB (−80 when a group on the way is
  // silent); nothing when the group does not exist.
  std::optional<float> ChainDecibels(std::string_view group) const;
  // The linear gain of the same chain; nothing when the group does not exist.
  std::optional<float> ChainGain(std::string_view group) const;

  std::vector<std::string> ParameterNames() const;

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float volume = 0;
  };
  // Adds an authored group and its children below `parent`; problems go to `ctx`.
  void AddGroup(const MixerGroupData& data, int parent, LoadContext& ctx);
  int FindGroup(std::string_view group) const;

  std::string name_;
  std::vector<Group> groups_;
  std::map<std::string, int, std::less<>> parameters_;  // parameter name -> group index
};

}  // namespace platform
