#pragma once

// The camera of a level longer than the screen (the hospital's hall): it follows the worker
// sideways, easing after it at `followSpeed` per second, and never shows past `minX` or `maxX`,
// the ends of the level, whatever the screen's shape (a view wider than the level stays in its
// middle). It jumps to its place when the level starts. Stations out of view are what the long
// levels play on (dirt appears and machines break behind the worker's back).
// States for scripts: level.cameraX.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class LevelCamera : public platform::Component {
 public:
  platform::ObjectRef target;  // what it follows; the camera stays where it is without one
  float minX = 0;
  float maxX = 0;
  float followSpeed = 6;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<LevelCamera>& t) {
    t.Field("target", &LevelCamera::target);
    t.Field("minX", &LevelCamera::minX);
    t.Field("maxX", &LevelCamera::maxX);
    t.Field("followSpeed", &LevelCamera::followSpeed);
  }

 private:
  float Wanted() const;
};

}  // namespace levels
