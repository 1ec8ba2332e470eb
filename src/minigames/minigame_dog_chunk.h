#pragma once

// A piece of the runner's endless street. Two chunks leapfrog: when a chunk's far end (`_end`)
// has gone behind the deactivation point (which runs with the rig, behind the hero), the chunk
// is put at the far end of its friend. A chunk's own position is its near end.

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace minigames {

class Minigame_Dog_Chunk : public platform::Component {
 public:
  platform::ObjectRef _transform;
  platform::ObjectRef _end;
  platform::ComponentRef<Minigame_Dog_Chunk> _friend;
  platform::ObjectRef _deactivePointTransform;
  float _speed = 0;

  platform::Vec3 GetEnd() const;
  void GoBack();

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Minigame_Dog_Chunk>& t);
};

}  // namespace minigames
