#pragma once

// One environment's limits, in world x: the camera's view stays within LeftLimit … RightLimit,
// the character walks within PlayerLeftLimit … PlayerRightLimit (before blocks narrow it).

#include "platform/component.h"
#include "platform/type_registry.h"

namespace street {

class Story_Env : public platform::Component {
 public:
  float LeftLimit = -10;
  float RightLimit = 10;
  float PlayerLeftLimit = -8;
  float PlayerRightLimit = 8;

  static void Describe(platform::TypeBuilder<Story_Env>& t) {
    t.Field("LeftLimit", &Story_Env::LeftLimit);
    t.Field("RightLimit", &Story_Env::RightLimit);
    t.Field("PlayerLeftLimit", &Story_Env::PlayerLeftLimit);
    t.Field("PlayerRightLimit", &Story_Env::PlayerRightLimit);
  }
};

}  // namespace street
