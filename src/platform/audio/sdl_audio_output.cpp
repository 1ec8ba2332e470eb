/*
 * Plays sounds through SDL_mixer, handing out rising voice ids that map to a channel and a decoded
 * sample. Channels are reused, so calls on a voice first go through ChannelOf, and one that has
 * ended or is unknown is quietly ignored. Samples stay cached until the output is destroyed, since
 * voices and channels point into them.
 */
#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/log.h"

namespace platform {

// Owns one decoded chunk; a null chunk records that decoding failed.
struct SdlAudioOutput::Sample {
  Mix_Chunk* chunk = nullptr;
  ~Sample() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {
constexpr int kChannels = 32;

// Gain 0.5 becomes 64 of SDL_mixer's 128 steps. Gains above 1 play at full volume, so mixer levels
// that boost a sound past that are not heard as louder.
int MixVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log(std::string("Audio: the sound device cannot be opened (") + Mix_GetError() + "); playing silently");
    // Balances the SDL_InitSubSystem above, as no output object will exist to do it in its
    // destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);
  voices_.clear();
  samples_.clear();  // chunks must go before the device closes
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::ChannelOf(AudioVoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  const int channel = it->second.channel;
  // A channel that finished is handed to later sounds; it is ours only while it plays our chunk.
  if (!Mix_Playing(channel) || Mix_GetChunk(channel) != it->second.sample->chunk) return -1;
  return channel;
}

AudioVoiceId SdlAudioOutput::Start(const AudioClip& clip, bool loop, float gain) {
  auto& sample = samples_[clip.file.string()];
  // The entry is kept even when decoding fails, so a broken file is tried and logged once and
  // later starts return kNoVoice.
  if (!sample) {
    sample = std::make_unique<Sample>();
    sample->chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!sample->chunk) Log("Audio: cannot decode \"" + clip.assetPath + "\": " + Mix_GetError());
  }
  if (!sample->chunk) return kNoVoice;
  // Forget voices whose sound has ended so the table stays small.
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = ChannelOf(it->first) < 0 ? voices_.erase(it) : std::next(it);
  }
  // The first −1 asks for any free channel; a loop count of −1 repeats until halted, and 0 plays
  // once.
  const int channel = Mix_PlayChannel(-1, sample->chunk, loop ? -1 : 0);
  if (channel < 0) return kNoVoice;  // every channel busy: this sound is dropped
  // A channel keeps its volume from the sound before, so it has to be set at each start.
  Mix_Volume(channel, MixVolume(gain));
  const AudioVoiceId id = nextVoice_++;
  voices_[id] = Voice{channel, sample.get()};
  return id;
}

void SdlAudioOutput::SetGain(AudioVoiceId voice, float gain) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(gain));
}

void SdlAudioOutput::SetPaused(AudioVoiceId voice, bool paused) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    if (paused) {
      Mix_Pause(channel);
    } else {
      Mix_Resume(channel);
    }
  }
}

void SdlAudioOutput::Stop(AudioVoiceId voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  voices_.erase(voice);
}

}  // namespace platform
