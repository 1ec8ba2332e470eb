/*
 * Passes the wanted kind of sound to the street's ambient player, looking up both street and
 * player on each call.
 */
#include "beats/play_ambient.h"

#include "street/controller/story_gameplay.h"

namespace beats {

void PlayAmbient(street::Story_AmbientSfx::OtherType type) {
  street::Story_GamePlay* story = street::Story_GamePlay::Instance();
  if (!story) return;
  if (street::Story_AmbientSfx* ambient = story->Ambient.Get()) ambient->PlayOther(type);
}

}  // namespace beats
