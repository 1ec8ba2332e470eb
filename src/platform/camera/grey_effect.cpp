/*
 * Clamps the blend on reading, since the public field bypasses SetBlend.
 */
#include "platform/camera/grey_effect.h"

namespace platform {

KUCHEH_COMPONENT(GreyEffect);

float GreyEffect::EffectiveBlend() const {
  if (!activeAndEnabled()) return 0;
  return blend < 0 ? 0 : (blend > 1 ? 1 : blend);
}

}  // namespace platform
