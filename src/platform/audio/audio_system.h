#pragma once

// The audio part of the engine. Every frame, at the present step, it moves the playhead of each
// playing AudioPlayer and hands the players' loudness to the output.
//
// Time: sound follows real time, not game time. A playhead advances by the frame's unscaled
// time multiplied by the player's pitch, so music and voices carry on through pause (time scale
// 0) and slow motion (0.1), as they do on the phone. A clip begins sounding at the present step
// of the frame in which it was started and advances from the next frame on, so after n frames
// of t seconds its playhead stands at n × t × pitch; a clip that does not loop stops by itself
// once the playhead reaches its length. The game's own "wait the clip's length" steps are
// game-time timers of their callers; at time scale 1 they end together with the sound.
//
// Mixers are found by name ("MainMixer" is assets/audio/MainMixer.json), are loaded on first use
// and keep the values set on them for the life of the world. Game code keeps one in an
// AudioMixerRef field (the main manager's mixer, the story's street mixer).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/field_codec.h"
#include "platform/world.h"

namespace platform {

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  void Present(World& world) override;

  // The clip at an asset path; null (logged once) when it is missing or unreadable.
  const AudioClip* Clip(World& world, std::string_view assetPath, std::string* error = nullptr);
  // A sound file the game made, playable from now on under `name` (AudioClipLibrary::AddFile).
  const AudioClip* AddClipFile(World& world, const std::string& name, const std::filesystem::path& file,
                               std::string* error = nullptr);
  // The mixer named `name`; null (logged once) when it has no asset or the asset is malformed.
  AudioMixer* Mixer(World& world, std::string_view name, std::string* error = nullptr);
  // The gain of a route "Mixer/Group", or of "Group" in the main mixer; nothing (with `error`)
  // when the mixer or the group does not exist. An empty route is heard unchanged.
  std::optional<float> RouteGain(World& world, std::string_view route, std::string* error = nullptr);

  AudioOutput& output() { return *output_; }
  // Replaces the output (tests listen to what the system sends).
  void SetOutput(std::unique_ptr<AudioOutput> output);

 private:
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<AudioClipLibrary> clips_;
  std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> mixers_;
  std::map<std::string, std::string, std::less<>> mixerFailures_;
};

inline constexpr std::string_view kMainMixerName = "MainMixer";

// The mixer named `name` in `world`; null when the world has no audio system or no such mixer.
AudioMixer* FindAudioMixer(World& world, std::string_view name);

// A mixer named in authored data ("MainMixer"). Reads and writes go to the mixer of the current
// world, so every holder of the same name sees the same values.
class AudioMixerRef {
 public:
  AudioMixerRef() = default;
  explicit AudioMixerRef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  AudioMixer* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  // False when there is no such mixer or parameter.
  bool SetFloat(std::string_view parameter, float decibels) const;
  bool GetFloat(std::string_view parameter, float* decibels) const;

 private:
  std::string name_;
};

template <>
struct FieldCodec<AudioMixerRef> {
  static bool Read(const Json& j, AudioMixerRef& out, LoadContext& ctx);
  static Json Write(const AudioMixerRef& v, WriteContext&) { return Json(v.name()); }
};

}  // namespace platform
