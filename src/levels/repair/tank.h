#pragma once

// A pressure tank with a needle gauge: the needle rests in the green arc while it works and
// drops into the red one, trembling, while it is broken.

#include "levels/repair/engine.h"
#include "platform/animation/animator.h"

namespace levels {

class Tank : public Engine {
 public:
  platform::ObjectRef tankNeedle;
  platform::ComponentRef<platform::Animator> needleAnimator;
  platform::ObjectRef redSprite;
  float minGreenRange = 240;
  float maxGreenRange = 340;
  float minRedRange = 110;
  float maxRedRange = 165;

  void GetBroken() override;
  void GetRepaired() override;

  static void Describe(platform::TypeBuilder<Tank>& t);

 private:
  void Show(bool broken, float minAngle, float maxAngle);
};

}  // namespace levels
