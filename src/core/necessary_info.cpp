#include "core/necessary_info.h"

namespace core {

KUCHEH_COMPONENT(NecessaryInfo);

NecessaryInfo* NecessaryInfo::_refrence = nullptr;

}  // namespace core
