/*
 * Applies the component macro to DialougePanel, whose members all stand in the header.
 */
#include "levels/laundry/dialouge_panel.h"

namespace levels {

KUCHEH_COMPONENT(DialougePanel);

}  // namespace levels
