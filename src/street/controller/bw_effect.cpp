/*
 * Eases the grey blend toward its target frame by frame, and ties a second effect's on/off state
 * to its own component.
 */
#include "street/controller/bw_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace street {

KUCHEH_COMPONENT(BWEffect);
KUCHEH_COMPONENT(AddImageEffectToCamera);

void BWEffect::OnFrame() {
  if (!IsDebug && std::abs(intensity - _target) > 0.01f) {
    // The clamp matters on long frames: 0.5 s would give 1.5 and carry the blend past its target.
    const float step = std::clamp(static_cast<float>(world().clock().frameTime()) * 3, 0.0f, 1.0f);
    intensity += (_target - intensity) * step;
  }
  if (platform::GreyEffect* effect = material.Get()) effect->SetBlend(intensity);
}

void AddImageEffectToCamera::OnStarted() {
  if (!material.Get()) SetEnabled(false);
}

void AddImageEffectToCamera::OnEnabled() {
  if (platform::GreyEffect* effect = material.Get()) effect->SetEnabled(true);
}

void AddImageEffectToCamera::OnDisabled() {
  if (platform::GreyEffect* effect = material.Get()) effect->SetEnabled(false);
}

}  // namespace street
