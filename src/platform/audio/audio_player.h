#pragma once

// A sound player on an object: one clip at a time (music, a voice line, a footstep), plus any
// number of one-shot sounds laid over it (clicks). Its loudness is `volume` (0 … 1) times the
// gain of the mixer group it is routed to; `mute` silences it without stopping it. Switching
// the player off stops it. Playheads follow real time; see audio_system.h.
//
// In a scene:
//   {"type": "AudioPlayer", "clip": "audio/MenuMusic.wav", "loop": true, "volume": 0.6,
//    "mixerGroup": "MainMixer/Music", "playOnStart": false}
// "mixerGroup" is "Mixer/Group", or just "Group" for a group of the main mixer; empty for none.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace platform {

struct AudioClip;

class AudioPlayer : public Component {
 public:
  std::string clip;
  bool loop = false;
  float volume = 1;
  float pitch = 1;  // playback speed; 0 or below holds the playhead (no reverse play)
  bool mute = false;
  bool playOnStart = false;  // play when started, and again whenever switched back on
  std::string mixerGroup;

  // Plays `clip` from its beginning (restarting it when it already plays). A missing or broken
  // clip is logged and nothing plays.
  void Play();
  // Stops the clip and every one-shot; the playhead returns to 0.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clipPath` once over whatever is playing, at `volume` × `volumeScale`.
  void PlayOneShot(const std::string& clipPath, float volumeScale = 1);
  // Replaces the clip; a clip that was playing stops.
  void SetClip(const std::string& clipPath);

  // True while the clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (0 when nothing plays).
  double time() const { return main_.clip ? main_.time : 0; }
  // Moves the playhead of the playing clip, kept inside the clip. The device output is not
  // moved with it.
  void SetTime(double seconds);
  // Length of `clip` in seconds; 0 when it is missing or broken.
  double clipLength() const;
  // What the player is heard at now: volume (0 when muted) × the mixer route's gain.
  float effectiveGain() const;

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The audio system's step: moves the playheads by `realSeconds` × pitch (except for sounds
  // started during `frame`), ends finished sounds and passes the loudness to `output`.
  void Advance(double realSeconds, int64_t frame, AudioOutput& output);

  static void Describe(TypeBuilder<AudioPlayer>& t);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double time = 0;
    bool loop = false;
    float volumeScale = 1;
    int64_t startFrame = 0;
    AudioVoiceId output = kNoVoice;
  };
  const AudioClip* ResolveClip(const std::string& path) const;
  Voice StartVoice(const AudioClip& clip, bool loop, float volumeScale);
  void EndVoice(Voice& voice);
  // False when the sound reached its end.
  bool Step(Voice& voice, double seconds, int64_t frame);

  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  mutable bool routeWarned_ = false;
};

}  // namespace platform
