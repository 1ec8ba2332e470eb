/*
 * Registers Story_Env, a component of plain limits without own logic.
 */
#include "street/environment/story_env.h"

namespace street {

KUCHEH_COMPONENT(Story_Env);

}  // namespace street
