#pragma once

// Something in the runner's way: jumped over (`Jump`) or ducked under (`Cooky`). Its picture and
// both zones are below `_obj`, so a hidden obstacle has no zones. Coming to the warning zone
// asks for the prompt; the impact zone, met while the hero is still solid, ends the run. Once
// its far end (`_end`) has gone behind the deactivation point it is hidden and the runner
// places the next one.

#include <span>

#include "minigames/minigame_dog_trigger.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace minigames {

class Minigame_Dog_Obstacle : public platform::Component {
 public:
  enum class Type : int32_t { Jump = 0, Cooky = 1 };

  platform::ObjectRef _obj;
  platform::ObjectRef _transform;
  platform::ComponentRef<Minigame_Dog_Trigger> _trigger;
  platform::ComponentRef<Minigame_Dog_Trigger> _startTrigger;
  platform::ObjectRef _deactivePointTransform;
  platform::ObjectRef _end;
  Type MyType = Type::Jump;

  void Active(platform::Vec3 pos);
  void Deactive();
  bool IsOut() const;

  void OnStarted() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Minigame_Dog_Obstacle>& t);
};

}  // namespace minigames

namespace platform {
template <>
struct EnumNames<minigames::Minigame_Dog_Obstacle::Type> {
  static std::span<const char* const> Get();
};
}  // namespace platform
