/*
 * Crossfades the ambient loops: PlayOther sets up a fade for each loop that has a player, and
 * OnFrame carries the fades out by frame time.
 */
#include "street/controller/story_ambient_sfx.h"

#include <algorithm>
#include <array>

#include "platform/world.h"

namespace platform {
std::span<const char* const> EnumNames<street::Story_AmbientSfx::OtherType>::Get() {
  static constexpr std::array<const char*, 5> kNames{"Street", "BossOffice", "Home", "PrisonBossOffice", "PrisonRoom"};
  return kNames;
}
}  // namespace platform

namespace street {

KUCHEH_COMPONENT(Story_AmbientSfx);

namespace {
constexpr float kFadeSeconds = 1;
constexpr float kSilentBelow = 0.05f;
}  // namespace

void Story_AmbientSfx::PlayOther(OtherType type) {
  for (OA& loop : Others) {
    platform::AudioPlayer* source = loop.Source.Get();
    if (!source) continue;
    source->loop = true;
    source->Play();
    loop.isLerp = true;
    loop.lerpT = 0;
    loop.lerpD = kFadeSeconds;
    // Starting from the present volume lets a new choice in the middle of a fade go on without a
    // jump.
    loop.startLerp = source->volume;
    loop.targetLerp = loop.Type == type ? loop.TargetVolume : 0;
  }
}

void Story_AmbientSfx::OnFrame() {
  const float dt = static_cast<float>(world().clock().frameTime());
  for (OA& loop : Others) {
    if (!loop.isLerp) continue;
    platform::AudioPlayer* source = loop.Source.Get();
    loop.lerpT += dt;
    loop.lerpF = loop.lerpT / loop.lerpD;
    const float f = std::clamp(loop.lerpF, 0.0f, 1.0f);
    // A loop fading from 0.4 to 0 stands at 0.3 after a quarter of a second.
    if (source) source->volume = loop.startLerp + f * (loop.targetLerp - loop.startLerp);
    // Tested after the volume is set, so the last step of the fade is applied before it is closed.
    if (loop.lerpF >= 1) {
      loop.isLerp = false;
      if (source && loop.targetLerp < kSilentBelow) source->Stop();
    }
  }
}

}  // namespace street
