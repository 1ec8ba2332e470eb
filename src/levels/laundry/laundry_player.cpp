/*
 * Registers LaundryPlayer with the component macro; its behaviour all comes from Player.
 */
#include "levels/laundry/laundry_player.h"

namespace levels {

KUCHEH_COMPONENT(LaundryPlayer);

}  // namespace levels
