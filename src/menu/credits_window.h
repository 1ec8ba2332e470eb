#pragma once

// The scrolling credits of the options page. Each time it opens the text starts again at
// startY and rises by `speed` units a second; when it reaches endY it starts over. While the
// player drags it, it follows the finger (within startY..endY) instead of scrolling on its own.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/ui_rect.h"

namespace menu {

class CreditsWindow : public platform::Component {
 public:
  platform::ObjectRef myObject;
  platform::ComponentRef<platform::UiRect> contentTransform;
  float startY = 0;
  float endY = 0;
  float speed = 40;
  bool isDragging = false;
  // The area the player drags; its start and end set isDragging.
  platform::ComponentRef<platform::DragArea> dragArea;

  void Activate();
  void Deactivate();
  void DragStarted() { isDragging = true; }
  void DragEnded() { isDragging = false; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<CreditsWindow>& t) {
    t.Field("myObject", &CreditsWindow::myObject);
    t.Field("contentTransform", &CreditsWindow::contentTransform);
    t.Field("startY", &CreditsWindow::startY);
    t.Field("endY", &CreditsWindow::endY);
    t.Field("speed", &CreditsWindow::speed);
    t.Field("isDragging", &CreditsWindow::isDragging);
    t.Field("dragArea", &CreditsWindow::dragArea);
    t.Operation("Activate", &CreditsWindow::Activate);
    t.Operation("Deactivate", &CreditsWindow::Deactivate);
    t.Operation("DragStarted", &CreditsWindow::DragStarted);
    t.Operation("DragEnded", &CreditsWindow::DragEnded);
  }

 private:
  void MoveTo(float y);
  std::vector<platform::Connection> drags_;
};

}  // namespace menu
