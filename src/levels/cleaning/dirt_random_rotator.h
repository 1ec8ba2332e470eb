#pragma once

// Turns a dirt picture to a fresh random angle each time it appears, so the same stain never
// looks the same twice.

#include "platform/component.h"
#include "platform/type_registry.h"

namespace levels {

class DirtRandomRotator : public platform::Component {
 public:
  float minRot = 0;    // degrees
  float maxRot = 360;

  void OnEnabled() override;

  static void Describe(platform::TypeBuilder<DirtRandomRotator>& t) {
    t.Field("minRot", &DirtRandomRotator::minRot);
    t.Field("maxRot", &DirtRandomRotator::maxRot);
  }
};

}  // namespace levels
