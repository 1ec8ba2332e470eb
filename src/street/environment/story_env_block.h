#pragma once

// A movable wall of the street: while it is active, a Right block caps the character's right
// walk limit at Pos and a Left block raises the left limit to it (a closed door, a crowd, a
// parked van). The character is pulled inside at once when it appears.

#include <span>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/type_registry.h"

namespace street {

class Story_EnvBlock : public platform::Component {
 public:
  enum class Direction { Right = 0, Left = 1 };

  Direction BlockDirection = Direction::Right;
  float Pos = 0;

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<Story_EnvBlock>& t) {
    t.Field("BlockDirection", &Story_EnvBlock::BlockDirection);
    t.Field("Pos", &Story_EnvBlock::Pos);
  }

 private:
  void Join();
};

}  // namespace street

template <>
struct platform::EnumNames<street::Story_EnvBlock::Direction> {
  static std::span<const char* const> Get();
};
