#include "text/language_system.h"

namespace text {

KUCHEH_COMPONENT(LanguageSystem);

}  // namespace text
