#include "platform/ui/text.h"

namespace platform {
KUCHEH_COMPONENT(Text);
}
