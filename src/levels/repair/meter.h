#pragma once

// A control cabinet with a row of lights and a big lamp on top: green while it works, red while
// it is broken.

#include <string>

#include "levels/repair/engine.h"
#include "platform/render/sprite_renderer.h"

namespace levels {

class Meter : public Engine {
 public:
  platform::ObjectRef bigGreenLight;
  platform::ObjectRef bigRedLight;
  platform::ComponentRef<platform::SpriteRenderer> lightsSprite;
  std::string greenLights;
  std::string redLights;

  void GetBroken() override;
  void GetRepaired() override;

  static void Describe(platform::TypeBuilder<Meter>& t);

 private:
  void ShowLights(bool broken);
};

}  // namespace levels
