#pragma once

// The content check of sound assets: every sound file under assets/audio must be readable, and
// every data asset there must be a well-formed mixer. Joins `kucheh validate` as a content kind.

#include "platform/content_check.h"

namespace platform {

// Adds a problem for every broken file (each named) to `check`.
void CheckAudioAssets(ContentCheck& check);

}  // namespace platform
