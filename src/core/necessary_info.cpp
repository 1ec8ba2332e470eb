#include "core/necessary_info.h"

namespace core {

KUCHEH_COMPONENT(NecessaryInfo);


}  // namespace core
