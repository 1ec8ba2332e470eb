/*
 * Scrolls a text rect upward frame by frame and lets drag signals take over. OnEnabled resets the
 * position and connects the drag area, and OnDisabled drops those connections. While isDragging is
 * set OnFrame stands aside for the dragged handler; both move the text through MoveTo.
 */
#include "menu/credits_window.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/world.h"

namespace menu {

KUCHEH_COMPONENT(CreditsWindow);

void CreditsWindow::OnCreated() {
  world().states().Register("credits.y", [this] {
    const platform::UiRect* content = contentTransform.Get();
    return content ? platform::Json(static_cast<double>(content->anchoredPosition.y)) : platform::Json();
  }, this);
  world().states().Register("credits.dragging", [this] { return platform::Json(isDragging); }, this);
}

void CreditsWindow::OnDestroyed() {
  world().states().Unregister("credits.y", this);
  world().states().Unregister("credits.dragging", this);
}

void CreditsWindow::Activate() {
  if (platform::Object* root = myObject.Get()) root->SetActive(true);
}

void CreditsWindow::Deactivate() {
  if (platform::Object* root = myObject.Get()) root->SetActive(false);
}

void CreditsWindow::OnEnabled() {
  // A window closed in mid-drag has lost its dragEnded connection; without this reset OnFrame
  // would stay idle after reopening.
  isDragging = false;
  MoveTo(startY);
  if (platform::DragArea* area = dragArea.Get()) {
    drags_.push_back(area->dragStarted.Connect(*this, [this] { DragStarted(); }));
    drags_.push_back(area->dragEnded.Connect(*this, [this] { DragEnded(); }));
    drags_.push_back(area->dragged.Connect(*this, [this](platform::Vec2 delta) {
      if (platform::UiRect* content = contentTransform.Get()) {
        // std::clamp needs its lower bound first, so min and max sort startY and endY.
        MoveTo(std::clamp(content->anchoredPosition.y + delta.y, std::min(startY, endY), std::max(startY, endY)));
      }
    }));
  }
}

void CreditsWindow::OnDisabled() {
  // Connections left over would add up with those of the next OnEnabled, and one drag would be
  // applied twice.
  for (platform::Connection& c : drags_) c.Disconnect();
  drags_.clear();
}

void CreditsWindow::OnFrame() {
  platform::UiRect* content = contentTransform.Get();
  if (!content || isDragging) return;
  const float y = content->anchoredPosition.y + speed * static_cast<float>(world().clock().frameTime());
  // At speed 40 a frame of 0.05 s adds 2 units.
  MoveTo(y >= endY ? startY : y);
}

void CreditsWindow::MoveTo(float y) {
  if (platform::UiRect* content = contentTransform.Get()) content->SetAnchoredPosition({0, y});
}

}  // namespace menu
