/*
 * Applies the component macro to LayoutAllowance, whose fields the header describes.
 */
#include "platform/ui/layout_allowance.h"

namespace platform {

KUCHEH_COMPONENT(LayoutAllowance);

}  // namespace platform
