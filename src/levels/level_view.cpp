#include "levels/level_view.h"

#include <algorithm>

namespace levels {

KUCHEH_COMPONENT(LevelView);

void LevelView::OnStarted() { Fit(); }

// Every frame, since the window can change its shape at any time.
void LevelView::OnLateFrame() { Fit(); }

void LevelView::Fit() {
  platform::Camera* view = camera.Get();
  if (!view || height <= 0) return;
  const float aspect = view->aspect();
  const float half = aspect > 0 ? std::max(height / 2, width / (2 * aspect)) : height / 2;
  view->orthographicSize = half;
}

}  // namespace levels
