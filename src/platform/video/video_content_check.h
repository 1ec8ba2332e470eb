#pragma once

// The content check of video clips: every clip under assets/video must be well formed, and the
// sound it names must be one the game can play. Joins `kucheh validate` as a content kind.

#include "platform/content_check.h"

namespace platform {

// Adds a problem for every broken clip (each named) to `check`.
void CheckVideoAssets(ContentCheck& check);

}  // namespace platform
