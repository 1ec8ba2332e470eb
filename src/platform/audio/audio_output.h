#pragma once

// Where sound goes. The audio system decides what plays, when and how loud (the playheads are
// simulated, so the headless game and the tests behave exactly like the desktop); an output
// only makes it audible. The headless runner and the tests use the silent output; the desktop
// runner switches the device output on before it makes its world.

#include <cstdint>
#include <memory>

namespace platform {

struct AudioClip;

using AudioVoiceId = uint64_t;
inline constexpr AudioVoiceId kNoVoice = 0;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` from its beginning; kNoVoice when it cannot be sounded.
  virtual AudioVoiceId Start(const AudioClip& clip, bool loop, float gain) = 0;
  virtual void SetGain(AudioVoiceId voice, float gain) = 0;
  virtual void SetPaused(AudioVoiceId voice, bool paused) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
};

// Plays nothing.
class NullAudioOutput final : public AudioOutput {
 public:
  AudioVoiceId Start(const AudioClip&, bool, float) override { return kNoVoice; }
  void SetGain(AudioVoiceId, float) override {}
  void SetPaused(AudioVoiceId, bool) override {}
  void Stop(AudioVoiceId) override {}
};

// Whether worlds made from now on sound through the audio device (off by default). Without a
// usable device the silent output is used anyway.
void SetAudioOutputEnabled(bool enabled);
bool AudioOutputEnabled();

// The output a new world uses: the device when enabled and it opens, else the silent one.
std::unique_ptr<AudioOutput> MakeAudioOutput();

}  // namespace platform
