/*
 * Builds a tree of volume groups from JSON and answers how loud a group is once its parents are
 * counted in. FromJson reads into plain data structs, which AddGroup flattens into groups_, where
 * a child names its parent by index and the root has -1. parameters_ maps exposed names to the
 * same indices, so a SetFloat shows in the next ChainDecibels or ChainGain of that group and those
 * below it. Volumes are clamped to the range from kSilentDecibels to kMaxDecibels, whose lower end
 * counts as silence.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/load_context.h"
#include "platform/type_registry.h"

namespace platform {

float DecibelsToGain(float decibels) {
  // The negated test sends NaN to silence as well. Above that, 0 dB gives a gain of 1 and each 20
  // dB more multiplies it by ten.
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

// A group as authored; the codecs read it, so unknown keys and wrong kinds are reported the way a
// scene's are, naming the mixer and the place ("master.children[1].volume").
struct MixerGroupData {
  std::string name;
  float volume = 0;
  std::string exposedAs;
  std::vector<MixerGroupData> children;

  static void Describe(FieldList<MixerGroupData>& list) {
    list.Field("name", &MixerGroupData::name);
    list.Field("volume", &MixerGroupData::volume);
    list.Field("exposedAs", &MixerGroupData::exposedAs);
    list.Field("children", &MixerGroupData::children);
  }
};

struct MixerAssetData {
  MixerGroupData master;
  static void Describe(FieldList<MixerAssetData>& list) { list.Field("master", &MixerAssetData::master); }
};

std::unique_ptr<AudioMixer> AudioMixer::FromJson(std::string name, const Json& data, std::string* error) {
  auto mixer = std::unique_ptr<AudioMixer>(new AudioMixer());
  mixer->name_ = std::move(name);
  LoadContext ctx("audio mixer \"" + mixer->name_ + "\"");
  MixerAssetData read;
  if (FieldCodec<MixerAssetData>::Read(data, read, ctx)) {
    // Without the key, read.master is still a default group with an empty name, and AddGroup would
    // complain about the name instead.
    if (!data.Find("master")) {
      ctx.Fail("has no \"master\" group");
    } else {
      ctx.Push(".master");
      mixer->AddGroup(read.master, -1, ctx);
      ctx.Pop();
    }
  }
  if (!ctx.failed()) return mixer;
  if (error) *error = ctx.JoinedErrors();
  return nullptr;
}

void AudioMixer::AddGroup(const MixerGroupData& data, int parent, LoadContext& ctx) {
  if (data.name.empty()) {
    ctx.Fail("every group needs a \"name\"");
    return;
  }
  // Names must be unique in the whole tree, not just among siblings, because lookups go by name
  // alone.
  if (FindGroup(data.name) >= 0) {
    ctx.Fail("two groups are named \"" + data.name + "\"");
    return;
  }
  const int index = static_cast<int>(groups_.size());
  // A parent is added before its children, so its index is lower than theirs and the climb in
  // ChainDecibels must end at the root.
  groups_.push_back(Group{data.name, parent, std::clamp(data.volume, kSilentDecibels, kMaxDecibels)});
  // A repeated parameter keeps its first group. The children are still read, so their errors join
  // the same report.
  if (!data.exposedAs.empty() && !parameters_.emplace(data.exposedAs, index).second) {
    ctx.Fail("two groups expose the parameter \"" + data.exposedAs + "\"");
  }
  for (size_t i = 0; i < data.children.size(); ++i) {
    ctx.Push(".children[" + std::to_string(i) + "]");
    AddGroup(data.children[i], index, ctx);
    ctx.Pop();
  }
}

int AudioMixer::FindGroup(std::string_view group) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == group) return static_cast<int>(i);
  }
  return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  // NaN has to be refused here, as clamp would let it through into the stored volume.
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
    // One silent group silences the chain. Summing on could let a positive volume elsewhere lift
    // the result above silence.
    if (groups_[index].volume <= kSilentDecibels) return kSilentDecibels;
    sum += groups_[index].volume;
  }
  // Decibels add where gains multiply: -6 under a parent at -4 makes -10. Several quiet groups can
  // sum to less than silence, so the result is held at that floor.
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
