#pragma once

// The ambient loops of the street (the street itself, an office, home, the prison's rooms):
// PlayOther fades the loop of the chosen kind up to its volume over one second and the others
// down to silence, stopping those that end below 0.05.

#include <span>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/type_registry.h"

namespace street {

class Story_AmbientSfx : public platform::Component {
 public:
  enum class OtherType { Street, BossOffice, Home, PrisonBossOffice, PrisonRoom };

  struct OA {
    platform::ComponentRef<platform::AudioPlayer> Source;
    OtherType Type = OtherType::Street;
    float TargetVolume = 0.4f;
    bool isLerp = false;
    float lerpT = 0, lerpD = 1, lerpF = 0, startLerp = 0, targetLerp = 0;
    static void Describe(platform::FieldList<OA>& f) {
      f.Field("Source", &OA::Source);
      f.Field("Type", &OA::Type);
      f.Field("TargetVolume", &OA::TargetVolume);
    }
  };

  std::vector<OA> Others;

  void PlayOther(OtherType type);

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Story_AmbientSfx>& t);
};

}  // namespace street

template <>
struct platform::EnumNames<street::Story_AmbientSfx::OtherType> {
  static std::span<const char* const> Get();
};

inline void street::Story_AmbientSfx::Describe(platform::TypeBuilder<Story_AmbientSfx>& t) {
  t.Field("Others", &Story_AmbientSfx::Others);
  t.Operation("PlayOther", &Story_AmbientSfx::PlayOther);
}
