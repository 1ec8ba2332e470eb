/*
 * Keeps one process-wide switch, off at first, which is read whenever an output is made, so
 * flipping it leaves existing outputs as they are.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/sdl_audio_output.h"

namespace platform {
namespace {
bool g_outputEnabled = false;
}

void SetAudioOutputEnabled(bool enabled) { g_outputEnabled = enabled; }
bool AudioOutputEnabled() { return g_outputEnabled; }

std::unique_ptr<AudioOutput> MakeAudioOutput() {
  if (g_outputEnabled) {
    if (auto device = SdlAudioOutput::Open()) return device;
  }
  return std::make_unique<NullAudioOutput>();
}

}  // namespace platform
