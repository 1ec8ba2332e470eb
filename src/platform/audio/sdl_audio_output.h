#pragma once

// Sound through SDL_mixer: each clip is loaded once into memory and every voice plays on a
// mixing channel of its own.

#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace platform {

class SdlAudioOutput final : public AudioOutput {
 public:
  // Opens the audio device; null (with the reason logged) when there is none.
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;

  AudioVoiceId Start(const AudioClip& clip, bool loop, float gain) override;
  void SetGain(AudioVoiceId voice, float gain) override;
  void SetPaused(AudioVoiceId voice, bool paused) override;
  void Stop(AudioVoiceId voice) override;

 private:
  SdlAudioOutput() = default;
  struct Sample;
  struct Voice {
    int channel = -1;
    const Sample* sample = nullptr;
  };
  // The channel of a voice while the channel still plays that voice's sound; -1 otherwise.
  int ChannelOf(AudioVoiceId voice) const;

  std::map<std::string, std::unique_ptr<Sample>> samples_;  // by file path
  std::map<AudioVoiceId, Voice> voices_;
  AudioVoiceId nextVoice_ = 1;
};

}  // namespace platform
