#pragma once

// Keeps the whole floor of a one-screen level in view at every shape of the screen: its camera
// shows `height` world units top to bottom (twice the authored orthographic size) as long as
// that is `width` wide or wider, and on a narrower screen (4:3) it draws back until `width`
// fits, so neither the counter at one end nor the carts at the other fall off the screen. The
// level's backdrop is drawn to cover the widest view (21:9) and the tallest one (4:3).

#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class LevelView : public platform::Component {
 public:
  platform::ComponentRef<platform::Camera> camera;
  float width = 17.8f;  // world units that always show across
  float height = 10;    // world units shown top to bottom while the screen is wide enough

  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<LevelView>& t) {
    t.Field("camera", &LevelView::camera);
    t.Field("width", &LevelView::width);
    t.Field("height", &LevelView::height);
  }

 private:
  void Fit();
};

}  // namespace levels
