#pragma once

// One coin icon of the flying coins: from its start it moves in a straight line to its target's
// current place on the HUD (following it if it moves), in real time, then tells its flight it
// has arrived and switches itself off.

#include <functional>
#include <string>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_rect.h"

namespace economy {

class CoinVisualizer_Coin : public platform::Component {
 public:
  platform::ComponentRef<platform::UiRect> MyRect;
  platform::ComponentRef<platform::AudioPlayer> Sound;
  std::string id;
  std::function<void(const std::string&)> Active_OnEnd;
  platform::ObjectRef tTransform;
  platform::Vec2 startPosition;
  float lerpD = 0.6f;
  float lerpT = 0;
  float lerpF = 0;
  bool isLerp = false;

  // Starts a flight from `start` (canvas units) to `target`, lasting `duration` seconds.
  void Active(const std::string& flightId, platform::Vec2 start, platform::ObjectRef target, float duration,
              std::function<void(const std::string&)> onEnd);
  bool IsFree() const;
  // Where it is now, in canvas units.
  platform::Vec2 Position() const;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<CoinVisualizer_Coin>& t) {
    t.Field("MyRect", &CoinVisualizer_Coin::MyRect);
    t.Field("Sound", &CoinVisualizer_Coin::Sound);
  }

 private:
  void PlaceAt(platform::Vec2 canvas);
};

// The centre of `object`'s UI rectangle in canvas units; nothing when it has none.
std::optional<platform::Vec2> CanvasCentre(const platform::Object& object);

}  // namespace economy
