#pragma once

// The street's ambient loop of a kind (Story_AmbientSfx), for the scenes on top that set their
// own sound; nothing without a street.

#include "street/controller/story_ambient_sfx.h"

namespace beats {

void PlayAmbient(street::Story_AmbientSfx::OtherType type);

}  // namespace beats
