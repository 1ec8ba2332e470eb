/*
 * Draws a new z rotation from the world's random source on each enable, replacing the old one.
 */
#include "levels/cleaning/dirt_random_rotator.h"

#include "platform/object.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(DirtRandomRotator);

void DirtRandomRotator::OnEnabled() { object().transform().rotation.z = world().random().Range(minRot, maxRot); }

}  // namespace levels
