/*
 * Drives the active players once a frame and turns names into clips, mixers and gains. Clips and
 * mixers are made on demand and kept by the system, so callers get plain pointers they do not own.
 * A route is split into mixer and group, and the group's gain is then asked of the mixer found by
 * name. The mixer references at the end hold only a name and go through the current world to the
 * same lookup.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_player.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace platform {

KUCHEH_ENGINE_SYSTEM(AudioSystem, 60);

AudioSystem::AudioSystem() : output_(MakeAudioOutput()) {}

// Players are gone by now (the world removes its objects before its systems), so the output
// can close.
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  // A null argument becomes a silent output, so output_ can be dereferenced without a check in
  // Present and output().
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::Present(World& world) {
  const double seconds = world.clock().unscaledFrameTime();
  const int64_t frame = world.clock().frameCount();
  for (AudioPlayer* player : world.FindComponents<AudioPlayer>()) {
    if (!player->activeAndEnabled()) continue;
    player->Advance(seconds, frame, *output_);
  }
}

const AudioClip* AudioSystem::Clip(World& world, std::string_view assetPath, std::string* error) {
  // The library is built from the resources of the world in the first call; later calls reuse it
  // whatever world they pass.
  if (!clips_) clips_ = std::make_unique<AudioClipLibrary>(world.resources());
  return clips_->Get(assetPath, error);
}

const AudioClip* AudioSystem::AddClipFile(World& world, const std::string& name, const std::filesystem::path& file,
                                         std::string* error) {
  if (!clips_) clips_ = std::make_unique<AudioClipLibrary>(world.resources());
  return clips_->AddFile(name, file, error);
}

AudioMixer* AudioSystem::Mixer(World& world, std::string_view name, std::string* error) {
  if (auto it = mixers_.find(name); it != mixers_.end()) return it->second.get();
  // A name that failed once stays failed for the life of the system: the stored reason is returned
  // without another load or log line.
  if (auto it = mixerFailures_.find(name); it != mixerFailures_.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  std::string why;
  std::unique_ptr<AudioMixer> mixer;
  // The name becomes part of a resource path, so it is checked before any load. A slash is refused
  // because routes use it as the separator.
  if (name.empty() || name.find('/') != std::string_view::npos || !IsSafeRelativePath(name)) {
    why = "\"" + std::string(name) + "\" is not a mixer name";
  } else if (const Json* data = world.resources().Data("audio/" + std::string(name), &why)) {
    mixer = AudioMixer::FromJson(std::string(name), *data, &why);
  }
  if (!mixer) {
    Log("Audio mixer \"" + std::string(name) + "\" cannot be used: " + why);
    mixerFailures_.emplace(std::string(name), why);
    if (error) *error = why;
    return nullptr;
  }
  // Taken before the move, which leaves `mixer` null. Entries are not erased, so the pointer holds
  // as long as the system.
  AudioMixer* out = mixer.get();
  mixers_.emplace(std::string(name), std::move(mixer));
  return out;
}

std::optional<float> AudioSystem::RouteGain(World& world, std::string_view route, std::string* error) {
  if (route.empty()) return 1.0f;
  std::string_view mixerName = kMainMixerName;
  std::string_view group = route;
  // The first slash splits: "Street/Voices" asks mixer "Street" for "Voices", while "Voices" alone
  // asks the main mixer. "A/B/C" gives group "B/C".
  if (auto slash = route.find('/'); slash != std::string_view::npos) {
    mixerName = route.substr(0, slash);
    group = route.substr(slash + 1);
  }
  AudioMixer* mixer = Mixer(world, mixerName, error);
  if (!mixer) return std::nullopt;
  auto gain = mixer->ChainGain(group);
  if (!gain && error) *error = "the mixer \"" + std::string(mixerName) + "\" has no group \"" + std::string(group) + "\"";
  return gain;
}

AudioMixer* FindAudioMixer(World& world, std::string_view name) {
  auto* system = world.FindSystem<AudioSystem>();
  return system ? system->Mixer(world, name) : nullptr;
}

AudioMixer* AudioMixerRef::Get() const {
  World* world = World::Current();
  // Looked up on each call rather than cached. An empty name stops here, so an unset reference
  // records no failure.
  return world && !name_.empty() ? FindAudioMixer(*world, name_) : nullptr;
}

bool AudioMixerRef::SetFloat(std::string_view parameter, float decibels) const {
  AudioMixer* mixer = Get();
  return mixer && mixer->SetFloat(parameter, decibels);
}

bool AudioMixerRef::GetFloat(std::string_view parameter, float* decibels) const {
  AudioMixer* mixer = Get();
  return mixer && mixer->GetFloat(parameter, decibels);
}

bool FieldCodec<AudioMixerRef>::Read(const Json& j, AudioMixerRef& out, LoadContext& ctx) {
  if (j.IsNull() || (j.IsString() && j.AsString().empty())) {
    out = AudioMixerRef();
    return true;
  }
  // Only the form of the name is checked at load; whether the mixer exists shows at the first Get.
  if (!j.IsString() || j.AsString().find('/') != std::string::npos || !IsSafeRelativePath(j.AsString())) {
    ctx.Fail("expected a mixer name such as \"MainMixer\"");
    return false;
  }
  out = AudioMixerRef(j.AsString());
  return true;
}

}  // namespace platform
