#pragma once

// The voice of a security station or a passer-by: a chance out of 100 of saying anything, then
// one of its clips, never the one it said last while another exists (a set of one clip says it
// again). The clip is logged as "Played <clip>".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/object_ref.h"
#include "platform/random.h"

namespace levels {

// Returns whether a clip was played; `lastClip` is updated when one was.
bool PlayStationClip(platform::Random& random, platform::AudioPlayer* source, const std::vector<std::string>& clips,
                     int32_t chance, std::string& lastClip);

}  // namespace levels
