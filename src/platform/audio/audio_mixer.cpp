#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(std::string name, const Json& data, std::string* error) {
  auto mixer = std::unique_ptr<AudioMixer>(new AudioMixer());
  mixer->name_ = std::move(name);
  auto fail = [&](const std::string& why) {
    if (error) *error = "audio mixer \"" + mixer->name_ + "\": " + why;
    return nullptr;
  };
  if (!data.IsObject()) return fail("expected an object with a \"master\" group");
  for (const auto& [key, value] : data.AsObject()) {
    if (key != "master") return fail("unknown key \"" + key + "\"");
  }
  const Json* master = data.Find("master");
  if (!master) return fail("has no \"master\" group");
  std::string why;
  if (!mixer->ReadGroup(*master, -1, &why)) return fail(why);
  return mixer;
}

bool AudioMixer::ReadGroup(const Json& j, int parent, std::string* error) {
  if (!j.IsObject()) {
    *error = "a group must be an object, found " + std::string(Json::KindName(j.kind()));
    return false;
  }
  Group group;
  group.parent = parent;
  const Json* children = nullptr;
  std::string exposedAs;
  for (const auto& [key, value] : j.AsObject()) {
    if (key == "name") {
      if (!value.IsString() || value.AsString().empty()) {
        *error = "a group's \"name\" must be a non-empty string";
        return false;
      }
      group.name = value.AsString();
    } else if (key == "volume") {
      if (!value.IsNumber() || !std::isfinite(value.AsNumber())) {
        *error = "a group's \"volume\" must be a number of decibels";
        return false;
      }
      group.volume = std::clamp(static_cast<float>(value.AsNumber()), kSilentDecibels, kMaxDecibels);
    } else if (key == "exposedAs") {
      if (!value.IsString() || value.AsString().empty()) {
        *error = "a group's \"exposedAs\" must be a non-empty parameter name";
        return false;
      }
      exposedAs = value.AsString();
    } else if (key == "children") {
      if (!value.IsArray()) {
        *error = "a group's \"children\" must be a list of groups";
        return false;
      }
      children = &value;
    } else {
      *error = "unknown group key \"" + key + "\"";
      return false;
    }
  }
  if (group.name.empty()) {
    *error = "every group needs a \"name\"";
    return false;
  }
  if (FindGroup(group.name) >= 0) {
    *error = "two groups are named \"" + group.name + "\"";
    return false;
  }
  const int index = static_cast<int>(groups_.size());
  groups_.push_back(group);
  if (!exposedAs.empty()) {
    if (!parameters_.emplace(exposedAs, index).second) {
      *error = "two groups expose the parameter \"" + exposedAs + "\"";
      return false;
    }
  }
  if (children) {
    for (const Json& child : children->AsArray()) {
      if (!ReadGroup(child, index, error)) return false;
    }
  }
  return true;
}

int AudioMixer::FindGroup(std::string_view group) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == group) return static_cast<int>(i);
  }
  return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end() || !std::isfinite(decibels)) return false;
  groups_[it->second].volume = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float* decibels) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  if (decibels) *decibels = groups_[it->second].volume;
  return true;
}

std::optional<float> AudioMixer::ChainDecibels(std::string_view group) const {
  int index = FindGroup(group);
  if (index < 0) return std::nullopt;
  float sum = 0;
  for (; index >= 0; index = groups_[index].parent) {
    if (groups_[index].volume <= kSilentDecibels) return kSilentDecibels;
    sum += groups_[index].volume;
  }
  return std::max(sum, kSilentDecibels);
}

std::optional<float> AudioMixer::ChainGain(std::string_view group) const {
  auto decibels = ChainDecibels(group);
  if (!decibels) return std::nullopt;
  return DecibelsToGain(*decibels);
}

std::vector<std::string> AudioMixer::ParameterNames() const {
  std::vector<std::string> out;
  for (const auto& [name, index] : parameters_) out.push_back(name);
  return out;
}

}  // namespace platform
