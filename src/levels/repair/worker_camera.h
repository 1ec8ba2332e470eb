#pragma once

// The plant is wider than the screen: the camera keeps the worker in the middle of the view,
// stopping where the view would show past either end of the hall (`minX`, `maxX`). A hall
// narrower than the view is shown centred.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class WorkerCamera : public platform::Component {
 public:
  platform::ObjectRef target;
  float minX = -10;
  float maxX = 10;

  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<WorkerCamera>& t) {
    t.Field("target", &WorkerCamera::target);
    t.Field("minX", &WorkerCamera::minX);
    t.Field("maxX", &WorkerCamera::maxX);
  }
};

}  // namespace levels
