/*
 * Keeps one main sound and a list of one-shots, each a record that pairs a simulated playhead with
 * the voice id the output gave it. Play and PlayOneShot turn a path into a clip through the
 * world's AudioSystem, start it on the output and store the record. Advance then moves the
 * playheads and decides when a sound is over. The output never reports back, so isPlaying and time
 * rest on these records and the pause flag, which the main sound and the one-shots share.
 */
#include "platform/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(AudioPlayer);

void AudioPlayer::Describe(TypeBuilder<AudioPlayer>& t) {
  t.AssetField("clip", &AudioPlayer::clip, {"", ".wav", ".ogg"});
  t.Field("loop", &AudioPlayer::loop);
  t.Field("volume", &AudioPlayer::volume);
  t.Field("pitch", &AudioPlayer::pitch);
  t.Field("mute", &AudioPlayer::mute);
  t.Field("playOnStart", &AudioPlayer::playOnStart);
  t.Field("mixerGroup", &AudioPlayer::mixerGroup);
  t.Operation("Play", &AudioPlayer::Play);
  t.Operation("Stop", &AudioPlayer::Stop);
  t.Operation("Pause", &AudioPlayer::Pause);
  t.Operation("UnPause", &AudioPlayer::UnPause);
  t.Operation("PlayOneShot", [](AudioPlayer& p, const Json& clipPath) {
    if (clipPath.IsString()) {
      p.PlayOneShot(clipPath.AsString());
    } else {
      Log("AudioPlayer.PlayOneShot on \"" + p.object().Path() + "\" needs a clip path");
    }
  });
}

const AudioClip* AudioPlayer::ResolveClip(const std::string& path) const {
  if (path.empty()) {
    Log("AudioPlayer on \"" + object().Path() + "\" has no clip to play");
    return nullptr;
  }
  auto* system = world().FindSystem<AudioSystem>();
  return system ? system->Clip(world(), path) : nullptr;
}

// The record is filled in even when the output answers kNoVoice, so a sound that cannot be heard
// still runs its course and ends on time.
AudioPlayer::Voice AudioPlayer::StartVoice(const AudioClip& c, bool loops, float volumeScale) {
  Voice v;
  v.clip = &c;
  v.loop = loops;
  v.volumeScale = volumeScale;
  v.startFrame = world().clock().frameCount();
  if (auto* system = world().FindSystem<AudioSystem>()) {
    v.output = system->output().Start(c, loops, effectiveGain() * volumeScale);
  }
  return v;
}

void AudioPlayer::EndVoice(Voice& v) {
  if (v.output != kNoVoice) {
    if (auto* system = world().FindSystem<AudioSystem>()) system->output().Stop(v.output);
  }
  // A null clip is what marks the main sound as idle, and the cleared id turns a second call into
  // a no-op.
  v = Voice{};
}

void AudioPlayer::Play() {
  // The old sound ends before the new clip is looked up, so a clip that fails to load leaves the
  // main sound silent.
  EndVoice(main_);
  paused_ = false;
  if (const AudioClip* c = ResolveClip(clip)) main_ = StartVoice(*c, loop, 1);
}

void AudioPlayer::Stop() {
  EndVoice(main_);
  for (Voice& v : oneShots_) EndVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioPlayer::Pause() {
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  if (auto* system = world().FindSystem<AudioSystem>()) {
    system->output().SetPaused(main_.output, true);
    for (const Voice& v : oneShots_) system->output().SetPaused(v.output, true);
  }
}

void AudioPlayer::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (auto* system = world().FindSystem<AudioSystem>()) {
    system->output().SetPaused(main_.output, false);
    for (const Voice& v : oneShots_) system->output().SetPaused(v.output, false);
  }
}

void AudioPlayer::PlayOneShot(const std::string& clipPath, float volumeScale) {
  if (const AudioClip* c = ResolveClip(clipPath)) {
    oneShots_.push_back(StartVoice(*c, false, std::clamp(volumeScale, 0.0f, 1.0f)));
  }
}

void AudioPlayer::SetClip(const std::string& clipPath) {
  if (clipPath == clip) return;
  EndVoice(main_);
  paused_ = false;
  clip = clipPath;
}

bool AudioPlayer::isPlaying() const { return !paused_ && (main_.clip != nullptr || !oneShots_.empty()); }

void AudioPlayer::SetTime(double seconds) {
  if (!main_.clip || !std::isfinite(seconds)) return;
  const double length = main_.clip->length();
  // The upper bound is the largest double below the length, so a seek to the end or past it still
  // leaves the playhead inside the clip. For a clip of length 0 both bounds are 0.
  main_.time = std::clamp(seconds, 0.0, std::max(0.0, std::nextafter(length, 0.0)));
}

double AudioPlayer::clipLength() const {
  // The clip field is public and can be changed while an earlier clip still plays, so the playing
  // clip answers only when its path matches.
  if (main_.clip && main_.clip->assetPath == clip) return main_.clip->length();
  if (clip.empty()) return 0;
  auto* system = world().FindSystem<AudioSystem>();
  const AudioClip* c = system ? system->Clip(world(), clip) : nullptr;
  return c ? c->length() : 0;
}

// The route is looked up on each call, so a changed mixer level is heard at the next Advance.
// Volume 0.5 through a group at −20 dB (gain 0.1) gives 0.05.
float AudioPlayer::effectiveGain() const {
  if (mute) return 0;
  const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  auto* system = world().FindSystem<AudioSystem>();
  if (!system) return level;
  std::string why;
  auto route = system->RouteGain(world(), mixerGroup, &why);
  if (!route) {
    // The flag is never reset, so a player logs a bad route once rather than on every frame.
    if (!routeWarned_) Log("AudioPlayer on \"" + object().Path() + "\": mixer group \"" + mixerGroup + "\" not found (" + why + "); heard unmixed");
    routeWarned_ = true;
    return level;
  }
  return level * *route;
}

bool AudioPlayer::Step(Voice& v, double seconds, int64_t frame) {
  if (v.startFrame == frame) return true;
  // A negative or non-finite pitch counts as 0: the playhead holds, and a playing sound does not
  // end by itself.
  const double speed = std::isfinite(pitch) ? std::max(0.0f, pitch) : 0.0;
  const double length = v.clip->length();
  v.time += seconds * speed;
  if (v.time < length) return true;
  if (v.loop && length > 0) {
    // The remainder keeps the overshoot: a 2 s loop at 1.9 s that moves by 0.5 s lands at 0.4 s. A
    // step longer than the clip also lands inside it.
    v.time = std::fmod(v.time, length);
    return true;
  }
  return false;
}

void AudioPlayer::Advance(double realSeconds, int64_t frame, AudioOutput& output) {
  if (paused_) return;
  const float gain = effectiveGain();
  if (main_.clip) {
    if (Step(main_, realSeconds, frame)) {
      output.SetGain(main_.output, gain);
    } else {
      EndVoice(main_);
    }
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (Step(*it, realSeconds, frame)) {
      output.SetGain(it->output, gain * it->volumeScale);
      ++it;
    } else {
      EndVoice(*it);
      it = oneShots_.erase(it);
    }
  }
}

void AudioPlayer::OnStarted() {
  if (playOnStart) Play();
}

void AudioPlayer::OnEnabled() {
  // While started() is still false the first play is left to OnStarted.
  if (started() && playOnStart) Play();
}

void AudioPlayer::OnDisabled() { Stop(); }

}  // namespace platform
