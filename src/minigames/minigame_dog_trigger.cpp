/*
 * Passes a trigger contact on as the zone's own signal, for the hero alone; other colliders are
 * logged and go no further.
 */
#include "minigames/minigame_dog_trigger.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog_Trigger);

void Minigame_Dog_Trigger::OnTriggerEntered(platform::Collider& other) {
  const std::string& tag = other.object().tag();
  platform::Log("OnTriggerEnter: " + tag);
  if (tag == "Player") OnEnter.Raise();
}

}  // namespace minigames
