#pragma once

// A body that the physics steps move: the workplace worker walks by setting its velocity each
// step. The physics system moves every active body by velocity × step after all components'
// physics steps and before contacts are found, so a velocity set in a physics step takes effect
// in that same step. Colliders on the body's object or below it belong to the body and never
// meet each other.

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace platform {

class Body2D final : public Component {
 public:
  Vec2 velocity;  // world units per second of game time
  bool useGravity = false;
  Vec2 gravity{0, -9.81f};

  // One physics step of `seconds`.
  void Step(float seconds);

  static void Describe(TypeBuilder<Body2D>& t) {
    t.Field("velocity", &Body2D::velocity);
    t.Field("useGravity", &Body2D::useGravity);
    t.Field("gravity", &Body2D::gravity);
  }
};

}  // namespace platform
