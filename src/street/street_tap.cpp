#include "street/street_tap.h"

namespace street {

KUCHEH_COMPONENT(StreetTap);

}  // namespace street
